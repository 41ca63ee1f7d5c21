// The title banner: it scrolls in from the right, pauses, scrolls out, and
// decides which keys typed meanwhile reach the own locator field.
#include <string>

#include "journey.hpp"
#include "quadri/panel_state.hpp"

namespace quadri_test {
namespace {

const std::string banner = " R A D I O   B E A M   P O I N T E R  (v1.47)" + std::string(quadri::texts::credit);

// Row 23 inside the box (columns 5-76) with the banner starting at the
// column; it is cut after column 75.
std::string bannerRow(int start) {
    std::string row = blanks(72);
    row.replace(static_cast<std::size_t>(start - 5), static_cast<std::size_t>(76 - start),
                banner.substr(0, static_cast<std::size_t>(76 - start)));
    return row;
}

class Banner : public Journey {};

TEST_F(Banner, ScrollsInFromTheRightPausesAndScrollsOut) {
    // A look runs as a step's pause begins; the idle that follows first
    // finishes that pause.
    std::vector<std::string> rows;
    auto keepRow = [&rows](const TextScreen& screen) { rows.push_back(textAt(screen, 23, 5, 72)); };
    look(keepRow);                                 // scroll-in, step 1
    idle(2 * bannerStep).look(keepRow);            // step 3
    idle(69 * bannerStep).look(keepRow);           // step 72
    idle(bannerStep + bannerPause).look(keepRow);  // scroll-out, step 1
    idle(bannerStep).look(keepRow);                // step 2
    idle(70 * bannerStep).look(keepRow);           // step 72
    run();

    const std::vector<std::string> expected = {
        blanks(72),     // the first step writes nothing
        bannerRow(74),  // " R" in columns 74-75
        bannerRow(5),   // the first 71 characters in columns 5-75
        bannerRow(5),
        bannerRow(6),  // the blank at column 5 is the banner's own first character
        blanks(72),    // gone: the row ends blank
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(bannerRow(74).substr(69), " R ");
    EXPECT_EQ(bannerRow(5).substr(71), " ");  // column 76 is never written
}

TEST_F(Banner, IsBlackOnGrey) {
    look([](const TextScreen&) {});
    idle(72 * bannerStep).look([](const TextScreen& screen) {
        for (int column = 5; column <= 75; ++column) {
            EXPECT_EQ(coloursAt(screen, 23, column).foreground, black) << column;
            EXPECT_EQ(coloursAt(screen, 23, column).background, grey) << column;
        }
    });
    run();
}

TEST_F(Banner, KeyDuringThePauseEndsItAndIsDiscarded) {
    idle(bannerScroll).type("j");
    // Only the scroll-out's time later the prompt is there: the pause did
    // not run its 3 seconds. The key never reached the field.
    idle(bannerScroll).look([](const TextScreen& screen) {
        EXPECT_EQ(textAt(screen, 23, 5, 72), messageLine("Immetti il WW Locator", 30));
        EXPECT_EQ(textAt(screen, 5, 10, 6), blanks(6));
    });
    run();
}

TEST_F(Banner, KeysTypedDuringTheScrollInNeitherEndThePauseNorReachTheField) {
    type("jo").idle(bannerScroll + 1s).look([](const TextScreen& screen) {
        EXPECT_EQ(textAt(screen, 23, 5, 72), bannerRow(5));  // still pausing
    });
    idle(bannerPause - 1s + bannerScroll).type("io91");
    run();
    EXPECT_EQ(text(5, 10, 6), "IO91  ");
}

TEST_F(Banner, KeysTypedDuringTheScrollOutReachTheOwnLocatorField) {
    idle(bannerScroll + bannerPause).type("io91wm").idle(bannerScroll);
    run();
    EXPECT_EQ(text(5, 10, 6), "IO91WM");
    EXPECT_EQ(text(9, 7, 12), " 51°31'15\" N");
    EXPECT_EQ(text(23, 5, 72), messageLine("Immetti l'Altitudine, <0> per annullare", 20));
}

}  // namespace
}  // namespace quadri_test
