// The results screen: the cells of an ordinary path, the two special paths,
// the covered-path verdicts and the keys that leave it.
#include "journey.hpp"

#include <cstdint>
#include <vector>

namespace qthmenu_test {
namespace {

using Results = Journey;

TEST_F(Results, OrdinaryPathFillsTheBoxes) {
    ownStation("jo22aa").byLocator("io91wm");
    run();
    EXPECT_EQ(text(6, 60, 6), "IO91WM");
    EXPECT_EQ(text(6, 36, 10), "   292    ");
    EXPECT_EQ(text(10, 43, 15), " 51° 31' 15''N ");
    EXPECT_EQ(text(10, 61, 15), " 0° 7' 30''W   ");
    EXPECT_EQ(text(18, 6, 14), " 260.7°/ 80.7°");
    EXPECT_EQ(text(18, 62, 14), "     77.4°    ");
    EXPECT_EQ(text(18, 23, 36), blanks(36));
    EXPECT_EQ(text(10, 6, 15), " 52° 1' 15''N  ") << "own centre still shown";
    EXPECT_EQ(text(23, 18, 46), "Premi <SPAZIO> per continuare  <ESC> per Menu'");
    EXPECT_TRUE(allColoured(screen(), 23, 18, 46, {10, 1}));
    EXPECT_TRUE(allColoured(screen(), 18, 7, 13, {15, 1}));
    EXPECT_FALSE(screen().cursorVisible());
    EXPECT_EQ(bells(), 0u);
    // The own azimuth goes to the antenna rotator, once, as the results show.
    ASSERT_EQ(device.antennaRequests().size(), 1u);
    EXPECT_NEAR(device.antennaRequests()[0].azimuth, 260.7, 0.05);
}

TEST_F(Results, DueSouthShowsTheTurnedAzimuthAs360) {
    ownStation("jo22aa").byLocator("jo21aa");
    run();
    EXPECT_EQ(text(6, 38, 5), " 111 ");
    EXPECT_EQ(text(18, 7, 13), "180.0°/360.0°");
    EXPECT_EQ(text(18, 66, 6), "  0.0°");
}

struct SpecialPath {
    const char* correspondent;
    const char* qrbCells;  // from column 38
    int messageColumn;
    const char* message;
    friend void PrintTo(const SpecialPath& path, std::ostream* out) { *out << path.correspondent; }
};

class SpecialPathResult : public Journey, public ::testing::WithParamInterface<SpecialPath> {};

// No azimuths, no horizons, with the covered path wanted or not.
TEST_P(SpecialPathResult, ShowsItsTextInPlaceOfTheAzimuths) {
    const SpecialPath& path = GetParam();
    ownStationAt("jo22aa", "100").byLocator(path.correspondent);
    // The same sub-square goes to its result before the altitude question;
    // the antipodes are asked it like any path.
    if (std::string_view(path.correspondent) != "JO22AA") altitude("100");
    run();
    EXPECT_EQ(text(6, 38, 7), path.qrbCells);
    EXPECT_EQ(text(18, path.messageColumn, static_cast<int>(std::string_view(path.message).size())), path.message);
    EXPECT_EQ(text(18, 6, 14), blanks(14));
    EXPECT_EQ(text(18, 62, 14), blanks(14));
    EXPECT_EQ(text(14, 24, 14), blanks(14));
    EXPECT_EQ(text(14, 62, 14), blanks(14));
    EXPECT_EQ(text(23, 18, 46), "Premi <SPAZIO> per continuare  <ESC> per Menu'");
    EXPECT_EQ(bells(), 0u);
    EXPECT_TRUE(device.antennaRequests().empty()) << "no azimuth to point at";
}

INSTANTIATE_TEST_SUITE_P(SameLocatorAndAntipodes, SpecialPathResult,
                         ::testing::Values(SpecialPath{"JO22AA", " 1     ", 33, "Medesimo Locator"},
                                           SpecialPath{"ad27ax", " 20015 ", 29, "Antipodi !  Massimo DX !"}));

TEST_F(Results, OutsideTheHorizonsGivesTheExcess) {
    ownStationAt("jo22aa", "100").byLocator("io91wm").look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 18, 24, 35), "Altitudine corrispondente in metri?");
        EXPECT_EQ(s.cursorRow(), 14);
        EXPECT_EQ(s.cursorColumn(), 49);
    });
    altitude("100");
    run();
    EXPECT_EQ(text(14, 11, 4), "100 ");
    EXPECT_EQ(text(14, 27, 6), " 41 Km");
    EXPECT_EQ(text(14, 49, 4), "100 ");
    EXPECT_EQ(text(14, 65, 6), " 41 Km");
    EXPECT_EQ(text(18, 23, 36), "  Tratta Fuori Copertura : 210 Km   ");
    EXPECT_EQ(bells(), 0u);
}

TEST_F(Results, WithinTheHorizonsGivesTheOpticalRangeAndABeep) {
    ownStationAt("jo22aa", "1").byLocator("jo22ab").altitude("9999");
    run();
    EXPECT_EQ(text(14, 27, 5), " 4 Km");
    EXPECT_EQ(text(14, 65, 7), " 412 Km");
    EXPECT_EQ(text(18, 23, 36), "          PORTATA OTTICA !          ");
    EXPECT_EQ(bells(), 1u);
}

TEST_F(Results, ZeroCorrespondentAltitudeDropsTheCoveredPath) {
    ownStationAt("jo22aa", "100").byLocator("io91wm").altitude("0").press(keys::space).type("jo21aa");
    run();
    for (int row = 13; row <= 15; ++row) EXPECT_EQ(text(row, 1, 80), emptyFrameRow) << row;
    EXPECT_EQ(text(6, 38, 5), " 111 ") << "no altitude asked for the next correspondent";
}

TEST_F(Results, EscInTheCorrespondentAltitudeReturnsToTheMenu) {
    ownStationAt("jo22aa", "100").byLocator("io91wm").type("12").press(keys::escape);
    run();
    EXPECT_EQ(text(18, 30, 22), "Quale opzione scegli ?");
    EXPECT_EQ(text(14, 44, 14), blanks(14));
    EXPECT_EQ(text(6, 57, 12), blanks(12));
}

TEST_F(Results, SpaceRunsTheSameOptionAgainWithoutThePrintQuestion) {
    ownStation("jo22aa").byLocator("io91wm").type("x").press(keys::f1).press(keys::space);
    run();
    EXPECT_EQ(bells(), 2u) << "other keys beep";
    EXPECT_EQ(text(18, 23, 36), "       Locator Corrispondente ?     ");
    EXPECT_EQ(text(6, 36, 10), blanks(10));
    EXPECT_EQ(text(18, 6, 14), blanks(14));
    EXPECT_EQ(text(23, 31, 21), "Premi <ESC> per Menu'");
}

TEST_F(Results, EscReturnsToTheMenuWhichAsksThePrintQuestionAgain) {
    ownStation("jo22aa").byLocator("io91wm").press(keys::escape).look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 18, 30, 22), "Quale opzione scegli ?");
        EXPECT_EQ(textAt(s, 6, 36, 10), blanks(10));
        EXPECT_EQ(textAt(s, 18, 62, 14), blanks(14));
    });
    option('1');
    run();
    EXPECT_EQ(text(18, 28, 26), "Vuoi stampare i dati ? [S]");
}

// Paths where the formulas meet their limits, and coordinates at the very
// edge of what the fields let through: every result is a number that fits
// its box, and the key line comes up.
struct EdgePath {
    const char* own;
    const char* correspondentKeys;  // option digit, "n" to printing, the correspondent
    friend void PrintTo(const EdgePath& path, std::ostream* out) {
        *out << path.own << "_to_";
        for (const char* c = path.correspondentKeys; *c; ++c) *out << (*c == ' ' ? '_' : *c);
    }
};

class EdgePathResult : public Journey, public ::testing::WithParamInterface<EdgePath> {};

TEST_P(EdgePathResult, ShowsNumbersThatFitTheirBoxes) {
    ownStation(GetParam().own);
    const std::string keys = GetParam().correspondentKeys;
    option(keys[0]).type(keys.substr(1));
    run();
    EXPECT_EQ(text(23, 18, 46), "Premi <SPAZIO> per continuare  <ESC> per Menu'");
    for (int row : {6, 10, 18}) {
        const std::string shown = text(row, 1, 80);
        for (const char* bad : {"nan", "NaN", "Inf", "inf", "%", "-0.0"})
            EXPECT_EQ(shown.find(bad), std::string::npos) << row << ": " << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(FormulaLimits, EdgePathResult,
                         ::testing::Values(EdgePath{"jr09ax", "1njr09bx"}, EdgePath{"jr09bx", "1naa00aa"},
                                           EdgePath{"jo22aa", "1nad27aw"}, EdgePath{"aa00aa", "1nrr99xx"},
                                           EdgePath{"jo22aa", "2n90 00 00 N180 00 00 E"},
                                           EdgePath{"jo22aa", "2n90 00 00 S180 00 00 W"},
                                           EdgePath{"jo22aa", "2n00 00 00 N000 00 00 E"}));

// Where the stack stands when the program waits at the results: the same
// for the first calculation and the thousandth, whichever way the operator
// goes round (Space for the next one, Esc through the menu).
TEST_F(Results, ThousandsOfCalculationsRunAtTheSameStackDepth) {
    std::vector<std::uintptr_t> depths;
    const auto recordDepth = [&depths](const TextScreen&) {
        // The frame itself, not a local, which a sanitizer may move elsewhere.
        depths.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
    };
    ownStation("jo22aa").byLocator("io91wm").look(recordDepth);
    for (int i = 0; i < 1000; ++i) press(keys::space).type("io91wm");
    look(recordDepth);
    for (int i = 0; i < 1000; ++i) press(keys::escape).byLocator("jo21aa");
    look(recordDepth);
    run();
    ASSERT_EQ(depths.size(), 3u);
    EXPECT_EQ(depths[1], depths[0]) << "Space after Space";
    EXPECT_EQ(depths[2], depths[0]) << "through the menu";
    EXPECT_EQ(text(6, 60, 6), "JO21AA");
}

}  // namespace
}  // namespace qthmenu_test
