// The key wait after a calculation: Space for the next correspondent, F1 to
// start over, Esc to end; other keys are ignored or answered with the tone.
#include <set>
#include <string>
#include <utility>

#include "journey.hpp"

namespace quadri_test {
namespace {

using namespace console::keys;
using CellSet = std::set<std::pair<int, int>>;

const std::string keysLine = messageLine(" <Spazio>=Continua   <F1>=Inizio   <Esc>=Fine ", 17);

CellSet changedCells(const TextScreen& before, const TextScreen& after) {
    CellSet cells;
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            if (!(before.cell(row, column) == after.cell(row, column))) cells.insert({row, column});
    return cells;
}

void addRun(CellSet& cells, int row, int column, int length) {
    for (int c = column; c < column + length; ++c) cells.insert({row, c});
}

class NextAction : public Journey {
public:
    // A whole calculation with altitudes, its verdict read to the end.
    NextAction& calculation() {
        ownStation("jo22aa", "1000").type("io91wm").type("1320").readMessage();
        return *this;
    }
};

TEST_F(NextAction, SpaceClearsTheCorrespondentAndTheResultsOnly) {
    TextScreen results, cleared;
    calculation().snapshot(results).press(space).snapshot(cleared);
    run();

    // Cells that clearResults blanks, then the locator field the next entry
    // blanks and the message line with its prompt.
    CellSet cleaned;
    for (auto [row, column] : {std::pair{5, 24}, {5, 62}, {9, 45}, {9, 62}, {13, 45}, {13, 62}, {19, 34}})
        addRun(cleaned, row, column, 13);
    CellSet allowed = cleaned;
    addRun(allowed, 5, 48, 6);
    addRun(allowed, 23, 5, 72);

    for (const auto& cell : changedCells(results, cleared))
        EXPECT_TRUE(allowed.count(cell)) << "cell " << cell.first << "," << cell.second;
    for (auto [row, column] : cleaned) EXPECT_EQ(textAt(cleared, row, column, 1), " ");
    // The own station is all there.
    EXPECT_EQ(textAt(cleared, 5, 10, 6), "JO22AA");
    EXPECT_EQ(textAt(cleared, 13, 11, 4), "1000");
    EXPECT_EQ(textAt(cleared, 13, 24, 13), "    130      ");
    EXPECT_EQ(textAt(cleared, 23, 5, 72), messageLine("Immetti il WW Locator", 30));
    EXPECT_EQ(cleared.cursorColumn(), 48);
}

TEST_F(NextAction, SecondCorrespondentUsesTheKeptOwnStation) {
    std::string firstVerdict, secondVerdict;
    calculation().press(space).type("io91wm").type("1541").look(
        [&secondVerdict](const TextScreen& screen) { secondVerdict = textAt(screen, 23, 5, 72); });
    readMessage();
    run();
    // The own horizon of 130.29 km still counts: now in sight.
    EXPECT_EQ(secondVerdict, messageLine("Portata Ottica !", 32));
    EXPECT_EQ(tones().size(), 4u);
    EXPECT_EQ(text(13, 49, 4), "1541");
    EXPECT_EQ(text(23, 5, 72), keysLine);
}

TEST_F(NextAction, AfterAZeroAltitudeSpaceAsksNoMoreAltitudes) {
    ownStation("jo22aa", "100\r").type("io91wm").type("0\r");
    press(space).type("jo21aa");
    run();
    EXPECT_EQ(text(19, 39, 3), "111");
    EXPECT_EQ(text(23, 5, 72), keysLine);
    EXPECT_TRUE(tones().empty());
}

TEST_F(NextAction, F1RedrawsTheWholeScreenAndAsksTheOwnStationAgain) {
    TextScreen firstDrawing, redrawn;
    snapshot(firstDrawing);
    calculation().press(f1).snapshot(redrawn);
    watchBanner().look([](const TextScreen& screen) {
        EXPECT_EQ(textAt(screen, 23, 5, 72), messageLine("Immetti il WW Locator", 30));
        EXPECT_EQ(screen.cursorRow(), 5);
        EXPECT_EQ(screen.cursorColumn(), 10);
    });
    type("io91wm").type("0\r").type("jo22aa");
    run();
    // Nothing of the first calculation survives the redraw.
    EXPECT_TRUE(changedCells(firstDrawing, redrawn).empty());
    EXPECT_FALSE(redrawn.cursorVisible());
    // The new own station is used; altitudes are off after its 0.
    EXPECT_EQ(text(5, 27, 5), " 77.4");
    EXPECT_EQ(text(13, 6, 32), blanks(32));
    EXPECT_EQ(tones().size(), 2u);  // the first calculation's verdict only
}

TEST_F(NextAction, IgnoresCharacterKeysAndF2ToF4AndSoundsTheToneForOtherExtendedKeys) {
    TextScreen waiting, after;
    calculation().snapshot(waiting);
    type("a7");
    for (console::Key key : {enter, backspace, tab, console::characterKey(138), f2, f3, f4}) press(key);
    const std::vector<console::Key> sounding = {up, down, f5, f10, f12, home, unknown};
    for (console::Key key : sounding) press(key);
    snapshot(after);
    run();
    EXPECT_TRUE(changedCells(waiting, after).empty());
    EXPECT_FALSE(after.cursorVisible());
    ASSERT_EQ(tones().size(), 2 + sounding.size());
    for (std::size_t i = 2; i < tones().size(); ++i) EXPECT_TRUE(isRefusalTone(tones()[i]));
}

TEST_F(NextAction, EscEndsWithAClearedScreenInGreyOnBlack) {
    calculation().press(escape).type("x");
    run();
    EXPECT_FALSE(device.scriptExhausted());
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            EXPECT_EQ(screen().cell(row, column), (console::Cell{' ', console::makeAttribute(grey, black)}))
                << row << "," << column;
        }
    }
}

}  // namespace
}  // namespace quadri_test
