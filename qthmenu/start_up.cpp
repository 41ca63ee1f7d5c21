/*
 * Prepares the display and the first state of a session. The video segment found by
 * checkDisplayMode doubles as its verdict: 0 means the mode cannot be used. startUp then goes to
 * the main screen or to the quit confirmation.
 */
#include "qthmenu/start_up.hpp"

#include "qthmenu/main_screen.hpp"

namespace qthmenu {

namespace {
constexpr int monochromeMode = 7;
constexpr int firstGraphicsMode = 4;
}  // namespace

bool checkDisplayMode(MenuState& state, console::Console& console) {
    console.selectTextMode();
    console.clearScreen();
    state.videoSegment = 0;
    // Read after selectTextMode, so the mode judged is the one really in force: 3 gives the colour
    // segment, while 4 or a negative value leaves 0.
    const int mode = console.videoMode();
    if (mode == monochromeMode)
        state.videoSegment = monoVideoSegment;
    else if (mode >= 0 && mode < firstGraphicsMode)
        state.videoSegment = colourVideoSegment;
    return state.videoSegment != 0;
}

Screen startUp(MenuState& state, console::Console& console) {
    const bool usable = checkDisplayMode(state, console);

    // Set even when the mode is unusable, because the quit confirmation can still lead to the main
    // screen.
    state.entryError = EntryError::none;
    state.ownStation.altitudeM = 0;
    state.entryField = EntryField::none;
    state.printChoice = PrintChoice::notAsked;
    state.ownPromptWord = "tuo";

    if (usable) return Screen::mainScreen;

    // No colour has been set at this point: the plain console colours.
    setColours(console, colours::prose);
    placeCursor(console, layout::displayModeError);
    console.writeLine("ERRORE: modalità video non ammessa!!");
    console.beep();
    console.waitSeconds(3.0);
    return Screen::quitConfirmation;
}

Screen showMainScreen(MenuState& state, console::Console& console) {
    console.clearScreen();
    drawMainScreen(console);
    drawTitleLine(state, console);
    return Screen::ownLocator;
}

}  // namespace qthmenu
