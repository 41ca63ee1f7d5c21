// The option menu, option 3 and option 4.
#include "journey.hpp"

namespace qthmenu_test {
namespace {

using OptionMenu = Journey;

TEST_F(OptionMenu, ShowsTheFourOptionsOnThePromptBar) {
    ownStation("jo22aa");
    run();
    EXPECT_EQ(text(23, 4, 74), " 1. WW LOCATOR  2. COORDINATE GEOGRAFICHE   3. CAMBIO WW LOCATOR  4. FINE ");
    EXPECT_TRUE(allColoured(screen(), 23, 4, 74, {14, 4}));
    // The 22-character question sits in the middle of the 36-column box: seven blanks from column
    // 23, then the text from column 30.
    EXPECT_EQ(text(18, 23, 36), "       Quale opzione scegli ?       ");
    EXPECT_EQ(coloursAt(screen(), 18, 30), (Colours{15, 1}));
    EXPECT_FALSE(screen().cursorVisible());
}

class RefusedOption : public Journey, public ::testing::WithParamInterface<console::Key> {};

TEST_P(RefusedOption, BeepsAndAsksAgain) {
    ownStation("jo22aa").press(GetParam());
    run();
    EXPECT_EQ(bells(), 1u);
    EXPECT_EQ(text(18, 30, 22), "Quale opzione scegli ?");
    // A refused key is not echoed in the place of the digit, columns 54-56.
    EXPECT_EQ(text(18, 54, 3), "   ");
}

// The digits 0 and 5 lie just outside the accepted range. Escape and F1, which act in the locator
// field, are refused here like any wrong key.
INSTANTIATE_TEST_SUITE_P(NotOneToFour, RefusedOption,
                         ::testing::Values(console::characterKey('0'), console::characterKey('5'),
                                           console::characterKey('9'), console::characterKey('a'), keys::escape,
                                           keys::enter, keys::space, keys::f1));

TEST_F(OptionMenu, ChosenNumberStaysShownForOneSecond) {
    ownStation("jo22aa").type("1").look([](const TextScreen& s) { EXPECT_EQ(textAt(s, 18, 54, 3), " 1 "); });
    // The looks before and after this pause and the extra 200 ms bracket the one-second limit at
    // 0.9 s and 1.1 s. The digit is typed directly because option() would let the whole second
    // pass at once.
    idle(900ms).look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 18, 55, 1), "1");
        EXPECT_EQ(textAt(s, 18, 30, 22), "Quale opzione scegli ?");
    });
    idle(200ms);
    run();
    EXPECT_EQ(text(18, 28, 26), "Vuoi stampare i dati ? [S]");
}

TEST_F(OptionMenu, OptionThreeBlanksTheBoxesAndAsksForTheNewLocator) {
    // This path fills the boxes first: two locators and two altitudes give the results, and Escape
    // returns from them to the menu. Without it the blank checks below would have nothing to
    // prove.
    ownStationAt("jo22aa", "100").byLocator("io91wm").altitude("100").press(keys::escape).option('3');
    run();
    EXPECT_EQ(text(18, 23, 36), "    Introduci il nuovo WW LOCATOR   ");
    EXPECT_EQ(text(6, 5, 28), "┤" + blanks(26) + "├");
    EXPECT_EQ(text(6, 36, 10), blanks(10));
    EXPECT_EQ(text(6, 50, 26), blanks(26));
    EXPECT_EQ(text(10, 6, 15), blanks(15));
    EXPECT_EQ(text(10, 24, 15), blanks(15));
    for (int row = 13; row <= 15; ++row) EXPECT_EQ(text(row, 1, 80), emptyFrameRow) << row;
    EXPECT_EQ(text(23, 23, 37), "Premi <F1> per Help, <ESC> per uscire");
    EXPECT_EQ(screen().cursorColumn(), 16);
}

// Once chosen, the word stays for the rest of the run.
TEST_F(OptionMenu, NewLocatorWordSurvivesTheHelpAndTheQuitConfirmation) {
    // The help and the quit confirmation both end by drawing the main screen again, so the word
    // has to outlive two redraws.
    ownStation("jo22aa").option('3').press(keys::f1);
    for (int page = 0; page < 6; ++page) type(" ");
    press(keys::escape).type("n");
    run();
    EXPECT_EQ(text(18, 27, 29), "Introduci il nuovo WW LOCATOR");
}

TEST_F(OptionMenu, OptionThreeBringsTheCoveredPathBack) {
    // The first answer declines the covered path. After option 3 the coverage question is asked
    // again, and a yes with 100 metres makes the program ask for the correspondent's altitude too.
    ownStation("jo22aa").option('3').ownStationAt("jo22aa", "100").byLocator("io91wm");
    run();
    EXPECT_EQ(text(18, 24, 35), "Altitudine corrispondente in metri?");
}

TEST_F(OptionMenu, OptionFourAsksWhetherToEnd) {
    // Option 4 does not end the program at once; it leads to the same confirmation as Escape in
    // the locator field.
    ownStation("jo22aa").option('4');
    run();
    EXPECT_EQ(text(12, 20, 37), "SEI SICURO DI VOLER TERMINARE ? (S/N)");
}

}  // namespace
}  // namespace qthmenu_test
