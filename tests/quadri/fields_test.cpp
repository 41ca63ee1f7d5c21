// Typing into the locator and altitude fields.
#include <ostream>
#include <string>

#include "journey.hpp"

namespace quadri_test {
namespace {

using namespace console::keys;

// Tests of the own locator field, row 5 from column 10. They let the banner finish first, because
// keys typed while it scrolls in or pauses never reach the field.
class LocatorField : public Journey {};

TEST_F(LocatorField, TakesLettersInUpperCaseAndEndsAtTheSixthKey) {
    watchBanner()
        .look([](const TextScreen& screen) {
            EXPECT_EQ(textAt(screen, 23, 5, 72), messageLine("Immetti il WW Locator", 30));
            EXPECT_EQ(coloursAt(screen, 23, 30).foreground, brightWhite);
            EXPECT_TRUE(screen.cursorVisible());
            EXPECT_EQ(screen.cursorRow(), 5);
            EXPECT_EQ(screen.cursorColumn(), 10);
        })
        .type("io91wm");
    // The calls above only queue keys and looks; the program plays them here, so the checks below
    // see the final screen.
    run();
    // No Enter was needed: the program has moved on to the altitude.
    EXPECT_EQ(text(5, 10, 6), "IO91WM");
    EXPECT_EQ(coloursAt(screen(), 5, 10).foreground, brightWhite);
    // The centre of the sub-square: O, 1 and M give 50° + 1° + 12 x 2.5', and half a step of 1'15"
    // makes 51°31'15". The longitude below is built the same way from I, 9 and W.
    EXPECT_EQ(text(9, 7, 12), " 51°31'15\" N");
    EXPECT_EQ(text(9, 24, 11), " 0° 7'30\" W");
    EXPECT_EQ(text(23, 5, 72), messageLine("Immetti l'Altitudine, <0> per annullare", 20));
    EXPECT_EQ(screen().cursorRow(), 13);
    EXPECT_EQ(screen().cursorColumn(), 11);
    EXPECT_TRUE(tones().empty());
}

// The field filters single keys only by kind. Whether a letter or digit suits its position is
// judged once all six are in.
TEST_F(LocatorField, RefusesEveryKeyButLettersAndDigitsWithTheTone) {
    watchBanner().type("io");
    // Around the accepted ranges: / : @ [ ` { and the rest of the keyboard.
    const std::vector<console::Key> refused = {
        console::characterKey('/'),
        console::characterKey(':'),
        console::characterKey('@'),
        console::characterKey('['),
        console::characterKey('`'),
        console::characterKey('{'),
        enter,
        space,
        tab,
        f1,
        up,
        console::characterKey(138) /* è */,
    };
    for (const console::Key key : refused) press(key);
    look([](const TextScreen& screen) {
        EXPECT_EQ(textAt(screen, 5, 10, 6), "IO    ");
        EXPECT_EQ(screen.cursorColumn(), 12);
    });
    // These four keys are accepted one by one, digits and letters alike, but complete a locator
    // whose fifth letter Z is past X.
    type("09za");
    run();
    // Twelve refused keys and one refused locator make 13 tones.
    ASSERT_EQ(tones().size(), refused.size() + 1);  // and one for the invalid "IO09ZA"
    for (const console::Tone& tone : tones()) EXPECT_TRUE(isRefusalTone(tone));
}

TEST_F(LocatorField, BackspaceRemovesTheLastCharacter) {
    watchBanner()
        .press(backspace)  // at the first column of an empty field: nothing
        .type("io9")
        .press(backspace)
        .look([](const TextScreen& screen) {
            // The third character is gone and the cursor is back at column 12, which also shows
            // that the backspace in the empty field did not move the starting point.
            EXPECT_EQ(textAt(screen, 5, 10, 6), "IO    ");
            EXPECT_EQ(screen.cursorRow(), 5);
            EXPECT_EQ(screen.cursorColumn(), 12);
        })
        .type("91wm");
    run();
    EXPECT_EQ(text(5, 10, 6), "IO91WM");
    EXPECT_EQ(text(9, 7, 12), " 51°31'15\" N");
    EXPECT_TRUE(tones().empty());
}

class InvalidLocator : public Journey, public ::testing::WithParamInterface<const char*> {};

TEST_P(InvalidLocator, IsRefusedWithTheMessageAndAskedAgain) {
    // Filled by a look while the message is up and compared after the run, to show that the tone
    // comes with the message and not after it.
    std::size_t tonesDuringMessage = 0;
    watchBanner()
        .type(GetParam())
        .look([](const TextScreen& screen) {
            EXPECT_EQ(textAt(screen, 23, 5, 72), messageLine("Campo Caratteri Errato !", 28));
            EXPECT_FALSE(screen.cursorVisible());
        })
        .countTones(tonesDuringMessage)
        .readMessage()
        .look([](const TextScreen& screen) {
            EXPECT_EQ(textAt(screen, 23, 5, 72), messageLine("Immetti il WW Locator", 30));
            EXPECT_EQ(textAt(screen, 5, 10, 6), blanks(6));
            EXPECT_EQ(screen.cursorColumn(), 10);
        })
        .type("jo22aa");
    run();
    EXPECT_EQ(tonesDuringMessage, 1u);
    ASSERT_EQ(tones().size(), 1u);
    EXPECT_TRUE(isRefusalTone(tones()[0]));
    EXPECT_EQ(text(5, 10, 6), "JO22AA");
    EXPECT_EQ(text(9, 7, 12), " 52° 1'15\" N");
}

// Each value breaks one rule in one position: Y and Z are past X in the last pair, S is past R in
// the first pair, and a letter stands where the third or fourth character must be a digit.
INSTANTIATE_TEST_SUITE_P(BrokenRules, InvalidLocator,
                         ::testing::Values("io91wy", "io91zm", "so91wm", "is91wm", "ioa1wm", "io9awm"));

TEST_F(LocatorField, KeyDuringTheErrorMessageEndsItAndIsDiscarded) {
    // Only five characters follow the j. Had it been kept, the field would hold a complete JO22AA
    // and the program would have moved on.
    watchBanner().type("zz00aa").type("j").type("o22aa");
    run();
    // The j only cut the message short; the field then took "O22AA".
    EXPECT_EQ(text(5, 10, 6), "O22AA ");
}

struct EscapeCase {
    const char* name;
    // Esc must work at either station, so the "Correspondent" case first completes the own locator
    // and enters altitude 0, which leads straight to the other locator field.
    const char* keysBefore;  // typed before Esc: the own station, and part of a locator
    friend std::ostream& operator<<(std::ostream& out, const EscapeCase& c) { return out << c.name; }
};

class EscapeInLocatorField : public Journey, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeInLocatorField, EndsTheProgramAtOnce) {
    watchBanner().type(GetParam().keysBefore).press(escape).type("jo22aa");
    run();
    EXPECT_FALSE(device.scriptExhausted());  // nothing after Esc was read
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(text(row, 1, 80), blanks(80)) << row;
    // The blank rows above compare characters only, so the colours are checked separately, in the
    // middle and in a corner.
    EXPECT_EQ(screen().cell(12, 40).attribute, console::makeAttribute(grey, black));
    EXPECT_EQ(screen().cell(1, 1).attribute, console::makeAttribute(grey, black));
}

INSTANTIATE_TEST_SUITE_P(Fields, EscapeInLocatorField,
                         ::testing::Values(EscapeCase{"OwnEmpty", ""}, EscapeCase{"OwnTyped", "jo2"},
                                           EscapeCase{"Correspondent", "jo22aa0\rio9"}));

class AltitudeField : public Journey {};

TEST_F(AltitudeField, RefusesEnterBeforeAnyDigitEscAndLetters) {
    // Five keys are refused here: Enter, Esc, the letter, the space and F1. Unlike in the locator
    // field, Esc does not end the program.
    watchBanner().type("jo22aa").press(enter).press(escape).type("a ").press(f1);
    look([](const TextScreen& screen) {
        EXPECT_EQ(textAt(screen, 13, 11, 4), blanks(4));
        EXPECT_EQ(screen.cursorColumn(), 11);
    });
    type("12\r");
    run();
    EXPECT_EQ(tones().size(), 5u);
    for (const console::Tone& tone : tones()) EXPECT_TRUE(isRefusalTone(tone));
    EXPECT_EQ(text(13, 11, 4), "12  ");
    EXPECT_EQ(text(23, 5, 72), messageLine("Immetti il WW Locator", 30));
}

TEST_F(AltitudeField, FourDigitsEndTheEntry) {
    // No Enter follows the 1234. If the field waited for one, the i of the next locator would be
    // refused and IO91WM would not be complete.
    ownStation("jo22aa", "1234").type("io91wm");
    run();
    EXPECT_EQ(text(13, 11, 4), "1234");
    EXPECT_EQ(text(5, 48, 6), "IO91WM");  // the fifth key went to the next field
    EXPECT_EQ(screen().cursorRow(), 13);
    EXPECT_EQ(screen().cursorColumn(), 49);  // now the correspondent's altitude
}

TEST_F(AltitudeField, BackspaceEditsTheDigits) {
    // The backspace turns 10 into 1, and the 5 makes it 15.
    ownStation("jo22aa", "10").press(backspace).type("5\r");
    run();
    EXPECT_EQ(text(13, 11, 4), "15  ");
    EXPECT_EQ(text(13, 24, 13), "     16      ");  // 4.12 x sqrt(15) = 15.96
}

TEST_F(AltitudeField, KeysTypedBeforeThePromptAreDiscarded) {
    // The scroll-out takes the locator and two keys more.
    idle(bannerScroll + bannerPause).type("jo22aa12").idle(bannerScroll).type("7\r");
    run();
    EXPECT_EQ(text(13, 11, 4), "7   ");
}

class ZeroAltitude : public Journey, public ::testing::WithParamInterface<const char*> {};

TEST_P(ZeroAltitude, ErasesTheFourAltitudeFramesAndSwitchesCoverageOff) {
    TextScreen before;
    // The snapshot is taken after the own locator but before the zero, while the altitude frames
    // are still drawn.
    watchBanner().type("jo22aa").snapshot(before).type(GetParam()).type("io91wm");
    run();
    // Only the outer borders remain: three groups of 4 columns and two blank stretches of 34 make
    // the 80 columns.
    const std::string emptyPanels = " │ │" + blanks(34) + "│  │" + blanks(34) + "│ │ ";
    for (int row = 12; row <= 14; ++row) EXPECT_EQ(text(row, 1, 80), emptyPanels) << row;
    // These rows must survive the erasing untouched. Rows 5, 9 and 19 are left out because the
    // correspondent and the results change them.
    for (int row : {2, 8, 10, 11, 15, 16, 18, 20}) EXPECT_EQ(text(row, 1, 80), textAt(before, row, 1, 80)) << row;
    // No correspondent altitude was asked: the results are already there.
    EXPECT_EQ(text(19, 39, 3), "292");
    EXPECT_EQ(text(23, 5, 72), messageLine(" <Spazio>=Continua   <F1>=Inizio   <Esc>=Fine ", 17));
    EXPECT_TRUE(tones().empty());
}

// Zero counts by value, whether it is ended with Enter or by filling all four digits.
INSTANTIATE_TEST_SUITE_P(Entries, ZeroAltitude, ::testing::Values("0\r", "0000"));

}  // namespace
}  // namespace quadri_test
