// The own locator, the coverage question and the own altitude.
#include "journey.hpp"

namespace qthmenu_test {
namespace {

using OwnStation = Journey;

TEST_F(OwnStation, SixthCharacterEndsTheEntryInUpperCaseAndShowsTheCentre) {
    type("io91wm");
    run();
    EXPECT_EQ(text(6, 16, 6), "IO91WM");
    // The centre follows from the letter and digit pairs: O1 gives 51° N, M adds 12 steps of 2.5',
    // which makes 51° 30', and half a step adds 1' 15''. In longitude I9 gives 2° W, W moves 22
    // steps of 5' eastward to 0° 10' W, and half a step more leaves 0° 7' 30'' W.
    EXPECT_EQ(text(10, 6, 15), " 51° 31' 15''N ");
    EXPECT_EQ(text(10, 24, 15), " 0° 7' 30''W   ");
    EXPECT_EQ(text(18, 23, 36), "   Calcolo la tratta coperta ? [S]  ");
    EXPECT_EQ(text(23, 4, 74), blanks(74)) << "key hint cleared";
    EXPECT_FALSE(screen().cursorVisible());
    EXPECT_EQ(bells(), 0u);
}

// Keys that the locator field refuses: each beeps and shows nothing.
class RefusedLocatorKey : public Journey, public ::testing::WithParamInterface<console::Key> {};

TEST_P(RefusedLocatorKey, BeepsAndLeavesTheFieldUnchanged) {
    // The field holds a J first, so a refused key that erased, replaced or added a character would
    // show.
    type("j").press(GetParam());
    run();
    EXPECT_EQ(bells(), 1u);
    EXPECT_EQ(text(6, 16, 6), "J     ");
    EXPECT_EQ(screen().cursorColumn(), 17);
}

// The six ASCII punctuation marks are the direct neighbours of 0-9, A-Z and a-z, so a range check
// that is off by one fails here. Escape, F1 and Backspace are absent because the field acts on
// them.
INSTANTIATE_TEST_SUITE_P(AllButDigitsAndLetters, RefusedLocatorKey,
                         ::testing::Values(keys::space, keys::enter, keys::tab, console::characterKey('/'),
                                           console::characterKey(':'), console::characterKey('@'),
                                           console::characterKey('['), console::characterKey('`'),
                                           console::characterKey('{'), console::characterKey(138) /* è */, keys::f2,
                                           keys::up, keys::unknown));

TEST_F(OwnStation, BackspaceErasesTheLastCharacterAndDoesNothingOnAnEmptyField) {
    // Backspace on the empty field does not even beep. After "jo2" it takes the cursor back to
    // column 18, two past the start of the entry at 16.
    press(keys::backspace).type("jo2").press(keys::backspace).look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 6, 16, 6), "JO    ");
        EXPECT_EQ(s.cursorColumn(), 18);
    });
    type("22aa");
    run();
    EXPECT_EQ(bells(), 0u);
    EXPECT_EQ(text(6, 16, 6), "JO22AA");
    EXPECT_EQ(text(10, 6, 15), " 52° 1' 15''N  ");
}

TEST_F(OwnStation, RefusedLocatorShowsItsMessageForThreeSecondsAndAsksAgain) {
    // S lies beyond R, the last letter allowed in the first pair of a locator.
    type("sa00aa").look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 6, 16, 6), "SA00AA") << "checked only after the sixth character";
        EXPECT_EQ(textAt(s, 18, 23, 36), "       CAMPO CARATTERI ERRATO !     ");
    });
    idle(2900ms).look([](const TextScreen& s) { EXPECT_EQ(textAt(s, 18, 30, 24), "CAMPO CARATTERI ERRATO !"); });
    // This brings the wait to 3.1 s, just past the limit, so the message must go without any key
    // being pressed.
    idle(200ms);
    run();
    EXPECT_EQ(bells(), 1u);
    EXPECT_EQ(text(6, 13, 12), blanks(12));
    EXPECT_EQ(text(18, 27, 27), "Introduci il tuo WW LOCATOR");
    EXPECT_EQ(text(23, 23, 37), "Premi <F1> per Help, <ESC> per uscire");
    EXPECT_EQ(screen().cursorColumn(), 16);
}

TEST_F(OwnStation, KeyThatCutsTheMessageShortIsNotTakenAsTheFirstCharacter) {
    // Y lies beyond X, the last letter allowed in the third pair. The single x ends the message
    // and is swallowed; taken as input, it would make the field read XJO22A.
    type("aa00ay").type("x").type("jo22aa");
    run();
    EXPECT_EQ(text(6, 16, 6), "JO22AA");
    EXPECT_EQ(text(18, 26, 31), "Calcolo la tratta coperta ? [S]");
}

class CoverageYes : public Journey, public ::testing::WithParamInterface<const char*> {};

TEST_P(CoverageYes, DrawsTheAltitudeBoxesAndAsksTheOwnAltitude) {
    type("jo22aa").type(GetParam());
    run();
    EXPECT_EQ(text(13, 1, 80), "║ │ ┌─ Altitudine ─┐  ┌─  Orizzonte ─┐    ┌─ Altitudine ─┐  ┌─  Orizzonte ─┐ │ ║");
    EXPECT_EQ(text(14, 1, 80), "║ ├─┤              ├──┤              │    │              ├──┤              ├─┤ ║");
    EXPECT_EQ(text(15, 1, 80), "║ │ └──────────────┘  └──────────────┘    └──────────────┘  └──────────────┘ │ ║");
    EXPECT_TRUE(allColoured(screen(), 13, 7, 12, {14, 4}));
    EXPECT_EQ(coloursAt(screen(), 14, 5), (Colours{14, 1}));
    EXPECT_EQ(text(18, 27, 29), "Altitudine propria in metri ?");
    EXPECT_EQ(screen().cursorRow(), 14);
    EXPECT_EQ(screen().cursorColumn(), 11);
    EXPECT_TRUE(screen().cursorVisible());
}

INSTANTIATE_TEST_SUITE_P(UpperAndLowerCase, CoverageYes, ::testing::Values("S", "s"));

class CoverageNo : public Journey, public ::testing::WithParamInterface<console::Key> {};

TEST_P(CoverageNo, GoesStraightToTheMenu) {
    // Any answer other than S means no, so Escape and F1 do not lead to the quit question or the
    // help here, and nothing beeps.
    type("jo22aa").press(GetParam());
    run();
    EXPECT_EQ(text(14, 1, 80), emptyFrameRow);
    EXPECT_EQ(text(18, 30, 22), "Quale opzione scegli ?");
    EXPECT_EQ(bells(), 0u);
}

INSTANTIATE_TEST_SUITE_P(AnyOtherKey, CoverageNo,
                         ::testing::Values(console::characterKey('n'), console::characterKey('N'), keys::escape,
                                           keys::enter, keys::f1));

TEST_F(OwnStation, OwnAltitudeRefusesEscAndAnEmptyEnterThenTakesTheDigits) {
    // Three of these keys are refused with a beep: Escape, Enter without a digit, and x. The 7 is
    // accepted, and the Enter after the look then ends the entry.
    type("jo22aa").type("s").press(keys::escape).press(keys::enter).type("x").type("7");
    look([](const TextScreen& s) { EXPECT_EQ(textAt(s, 14, 11, 4), "7   "); });
    press(keys::enter);
    run();
    EXPECT_EQ(bells(), 3u);
    EXPECT_EQ(text(14, 11, 4), "7   ") << "the altitude stays shown";
    EXPECT_EQ(text(18, 30, 22), "Quale opzione scegli ?");
}

TEST_F(OwnStation, FourDigitsEndTheAltitudeByThemselves) {
    // No Enter follows the fourth digit; one would reach the option menu and be refused there with
    // a beep.
    type("jo22aa").type("s").type("1234");
    run();
    EXPECT_EQ(text(14, 11, 4), "1234");
    EXPECT_EQ(text(18, 30, 22), "Quale opzione scegli ?");
}

class ZeroAltitude : public Journey, public ::testing::WithParamInterface<const char*> {};

// No altitude means no covered path: the boxes go and the correspondent's
// altitude is not asked afterwards.
TEST_P(ZeroAltitude, RemovesTheAltitudeBoxes) {
    // The text "0" is ended with Enter while "0000" ends by itself, since ownStationAt adds the
    // key just for texts shorter than four digits.
    ownStationAt("jo22aa", GetParam()).byLocator("io91wm");
    run();
    for (int row = 13; row <= 15; ++row) EXPECT_EQ(text(row, 1, 80), emptyFrameRow) << row;
    // The results keys appear straight after the correspondent's locator, which shows that no
    // altitude was asked in between.
    EXPECT_EQ(text(23, 18, 46), "Premi <SPAZIO> per continuare  <ESC> per Menu'");
}

INSTANTIATE_TEST_SUITE_P(ZeroTyped, ZeroAltitude, ::testing::Values("0", "0000"));

TEST_F(OwnStation, EscInTheLocatorFieldAsksWhetherToEnd) {
    type("jo").press(keys::escape);
    run();
    EXPECT_EQ(text(12, 20, 37), "SEI SICURO DI VOLER TERMINARE ? (S/N)");
}

}  // namespace
}  // namespace qthmenu_test
