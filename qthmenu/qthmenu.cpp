/*
 * Runs a whole session as a loop over screen values. One MenuState, created here, is passed by
 * reference to the screens that keep data, and the value a screen returns picks the next call. The
 * loop stops at Screen::end or when a console read throws InputClosed.
 */
#include "qthmenu/qthmenu.hpp"

#include "qthmenu/help_pages.hpp"
#include "qthmenu/menu_state.hpp"
#include "qthmenu/option_menu.hpp"
#include "qthmenu/own_station.hpp"
#include "qthmenu/printed_report.hpp"
#include "qthmenu/results_screen.hpp"
#include "qthmenu/screen.hpp"
#include "qthmenu/start_up.hpp"

namespace qthmenu {

namespace {

// A new Screen value needs its own case here: without one it would drop to the last return and end
// the program as if the operator had confirmed it.
Screen step(Screen screen, MenuState& state, console::Console& console) {
    switch (screen) {
        case Screen::startUp: return startUp(state, console);
        case Screen::mainScreen: return showMainScreen(state, console);
        case Screen::ownLocator: return ownLocatorEntry(state, console);
        case Screen::coverageQuestion: return coverageQuestion(state, console);
        case Screen::helpPages: return showHelpPages(console);
        case Screen::optionMenu: return optionMenu(state, console);
        case Screen::optionStart: return optionStart(state, console);
        case Screen::results: return resultsScreen(state, console);
        case Screen::printerFault: return onPrinterFault(state, console);
        case Screen::quitConfirmation: return quitConfirmation(state, console);
        case Screen::end: break;
    }
    return Screen::end;
}

}  // namespace

}  // namespace qthmenu

int runQthmenu(console::Console& console) {
    qthmenu::MenuState state;
    try {
        qthmenu::Screen next = qthmenu::Screen::startUp;
        while (next != qthmenu::Screen::end) next = qthmenu::step(next, state, console);
    } catch (const console::InputClosed&) {
        // The terminal has gone or the script has ended: nobody is left to
        // answer, so the run ends as after the confirmation.
    }
    // Both ways out arrive here, so a closed input also gives status 0.
    return 0;
}
