// Start-up, the main screen, the display check and the quit confirmation.
#include <ostream>

#include "journey.hpp"
#include "qthmenu/menu_state.hpp"
#include "qthmenu/start_up.hpp"

namespace qthmenu_test {
namespace {

// These 70 characters fill columns 6-75 of row 2, between five cells of frame and padding on
// either side.
constexpr std::string_view banner = "   R A D I O   B E A M   P O I N T E R   (v1.44) Licenza libera MIT   ";

using MainScreen = Journey;

TEST_F(MainScreen, StartsFramedWithTheBannerAndAsksForTheOwnLocator) {
    // The script is empty, so the run ends at the first wait, the entry of the own locator, and
    // leaves the start screen as drawn.
    EXPECT_EQ(run(), 0);
    const TextScreen& s = screen();
    EXPECT_EQ(textAt(s, 1, 1, 80), "  ╔" + repeated("═", 74) + "╗  ");
    EXPECT_EQ(textAt(s, 2, 1, 80), "╔═╣  " + std::string(banner) + "  ╠═╗");
    EXPECT_EQ(textAt(s, 5, 1, 80), "║   ┌─     Locator Proprio    ─┐  ┌─ QRB Km ─┐  ┌─ Locator Corrispondente ─┐   ║");
    EXPECT_EQ(textAt(s, 9, 1, 80), "║ │ ┌─ Latitudine ──┐ ┌─ Longitudine ─┐  ┌─ Latitudine ──┐ ┌─ Longitudine ─┐ │ ║");
    EXPECT_EQ(textAt(s, 14, 1, 80), emptyFrameRow);
    EXPECT_EQ(textAt(s, 17, 1, 80), "║ │ ┌─   Azimut   ─┐ ╔═════════════ Messaggi ═════════════╗ ┌─   Azimut   ─┐ │ ║");
    EXPECT_EQ(textAt(s, 18, 1, 80), "║ └─┤              │ ║    Introduci il tuo WW LOCATOR     ║ │              ├─┘ ║");
    EXPECT_EQ(textAt(s, 23, 1, 80), "╚═╣                   Premi <F1> per Help, <ESC> per uscire                  ╠═╝");
    EXPECT_EQ(textAt(s, 24, 1, 80), "  ╚══════════════════════════════════════════════════════════════════════════╝  ");

    EXPECT_TRUE(allColoured(s, 2, 6, 70, {10, 4})) << "banner";
    EXPECT_TRUE(allColoured(s, 5, 7, 24, {14, 4})) << "label";
    EXPECT_EQ(coloursAt(s, 5, 6), (Colours{14, 1})) << "frame";
    EXPECT_TRUE(allColoured(s, 23, 23, 37, {10, 1})) << "key hint";
    EXPECT_TRUE(allColoured(s, 25, 1, 80, {0, 0})) << "row 25";
    EXPECT_EQ(textAt(s, 25, 1, 80), blanks(80));
    // The cursor waits where the first locator character will appear, three columns into the field
    // that is blanked from column 13.
    EXPECT_EQ(s.cursorRow(), 6);
    EXPECT_EQ(s.cursorColumn(), 16);
    EXPECT_TRUE(s.cursorVisible());
}

// The title letters and the credit come back through video memory after
// the banner row has been blanked, in both text modes.
class UsableDisplay : public Journey, public ::testing::WithParamInterface<int> {};

TEST_P(UsableDisplay, ShowsTheSameBanner) {
    device.setVideoMode(GetParam());
    run();
    EXPECT_EQ(text(2, 6, 70), banner);
    EXPECT_TRUE(allColoured(screen(), 2, 6, 70, {10, 4}));
    // A refused mode beeps once, so silence shows that this mode was accepted.
    EXPECT_EQ(bells(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ColourAndMonochrome, UsableDisplay,
                         ::testing::Values(console::colourTextMode, console::monoTextMode));

class UnusableDisplay : public Journey, public ::testing::WithParamInterface<int> {};

TEST_P(UnusableDisplay, ShowsTheErrorThenAsksWhetherToEnd) {
    device.setVideoMode(GetParam());
    // The look is queued like a key and runs when the program reaches that point of the script,
    // while the error is still shown; after the run the screen holds the quit question instead.
    look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 1, 1, 36), "ERRORE: modalità video non ammessa!!");
        EXPECT_EQ(coloursAt(s, 1, 1), (Colours{7, 0}));
        EXPECT_EQ(s.cursorRow(), 2);
        EXPECT_EQ(s.cursorColumn(), 1);
    });
    idle(3s);
    run();
    EXPECT_EQ(bells(), 1u);
    // The beep comes with the error at the very start, before the three seconds of display begin
    // to pass.
    EXPECT_EQ(device.bells().front(), console::Duration::zero());
    EXPECT_EQ(text(12, 20, 37), "SEI SICURO DI VOLER TERMINARE ? (S/N)");
}

INSTANTIATE_TEST_SUITE_P(GraphicsAndUnknownModes, UnusableDisplay, ::testing::Values(4, 6, 8, console::unusableMode));

// A segment of 0 stands for a mode without usable video memory, and the test derives the expected
// result of the check from it.
struct ModeSegment {
    int deviceMode;
    std::uint16_t segment;
    friend std::ostream& operator<<(std::ostream& out, const ModeSegment& c) {
        return out << "mode " << c.deviceMode << " -> segment " << std::hex << std::uppercase << c.segment;
    }
};

class DisplayCheck : public ::testing::TestWithParam<ModeSegment> {};

// The title line goes to B000 on a monochrome screen and to B800 on a
// colour one; any other mode leaves no usable video memory.
TEST_P(DisplayCheck, PicksTheVideoSegmentOfTheMode) {
    console::ScriptedDevice device;
    console::Console console{device};
    device.setVideoMode(GetParam().deviceMode);
    qthmenu::MenuState state;
    // The check reports twice, through its result and through the state, and both must agree: mode
    // 4 gives false and segment 0.
    EXPECT_EQ(qthmenu::checkDisplayMode(state, console), GetParam().segment != 0);
    EXPECT_EQ(state.videoSegment, GetParam().segment);
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayCheck,
                         ::testing::Values(ModeSegment{console::colourTextMode, qthmenu::colourVideoSegment},
                                           ModeSegment{1, qthmenu::colourVideoSegment},
                                           ModeSegment{console::monoTextMode, qthmenu::monoVideoSegment},
                                           ModeSegment{4, 0}, ModeSegment{console::unusableMode, 0}));

TEST_F(MainScreen, AfterTheDisplayFailureNAsksAgainUntilTheDisplayCanBeUsed) {
    device.setVideoMode(console::unusableMode);
    // No second idle follows the N, so the question must be back by the next wait while the mode
    // is still unusable.
    idle(3s).type("n").look(
        [](const TextScreen& s) { EXPECT_EQ(textAt(s, 12, 20, 37), "SEI SICURO DI VOLER TERMINARE ? (S/N)"); });
    // Changing the mode inside a look makes it happen in the middle of the run, between the two
    // answers; set beforehand, it would apply from the start.
    look([this](const TextScreen&) { device.setVideoMode(console::colourTextMode); });
    type("n");
    run();
    EXPECT_EQ(text(2, 6, 70), banner);
    EXPECT_EQ(text(18, 27, 27), "Introduci il tuo WW LOCATOR");
}

TEST_F(MainScreen, QuitConfirmationIgnoresOtherKeysAndNDrawsTheMainScreenAgain) {
    // Three characters are typed first so that the empty field after the N proves that the entry
    // starts over.
    type("jo2").press(keys::escape).look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 12, 20, 37), "SEI SICURO DI VOLER TERMINARE ? (S/N)");
        EXPECT_TRUE(allColoured(s, 1, 1, 80, {15, 1}));
        EXPECT_FALSE(s.cursorVisible());
    });
    // None of these four keys may answer the question or beep: a second Escape does not quit, and
    // F1 does not open the help.
    press(keys::escape).press(keys::enter).press(keys::f1).type("x");
    look([](const TextScreen& s) { EXPECT_EQ(textAt(s, 12, 20, 37), "SEI SICURO DI VOLER TERMINARE ? (S/N)"); });
    type("n");
    run();
    EXPECT_EQ(bells(), 0u);
    EXPECT_EQ(text(2, 6, 70), banner);
    EXPECT_EQ(text(6, 13, 12), blanks(12)) << "the field starts empty";
    EXPECT_EQ(text(18, 27, 27), "Introduci il tuo WW LOCATOR");
}

class QuitAnswer : public Journey, public ::testing::WithParamInterface<const char*> {};

TEST_P(QuitAnswer, EndsTheProgramOnAClearedScreen) {
    press(keys::escape).type(GetParam());
    // Never reached: the program ends without waiting again.
    look([](const TextScreen&) { ADD_FAILURE() << "the program went on"; });
    EXPECT_EQ(run(), 0);
    // The unused look is still in the script, which tells an end by the answer from an end by lack
    // of input, since both return 0.
    EXPECT_FALSE(device.scriptExhausted());
    // The clearing comes after the last wait, so the screen is read from the console itself. Row
    // 12 is the one that held the question.
    const TextScreen& finalScreen = console.screen();
    EXPECT_EQ(finalScreen.rowText(12), blanks(80));
    EXPECT_EQ(coloursAt(finalScreen, 12, 20), (Colours{7, 0}));
}

INSTANTIATE_TEST_SUITE_P(UpperAndLowerCase, QuitAnswer, ::testing::Values("S", "s"));

TEST_F(MainScreen, EndOfInputEndsTheRunWithStatusZero) {
    // Four of the six characters leave the entry unfinished, so the program is still waiting when
    // the input runs out.
    type("jo22");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(device.scriptExhausted());
}

}  // namespace
}  // namespace qthmenu_test
