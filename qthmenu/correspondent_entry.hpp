// Options 1 and 2: the correspondent by WW Locator or by geographic
// coordinates, then the path. Both leave to the results screen, to the
// option menu on Esc, or to the printer-fault screen.
#pragma once

#include <string>

#include "console/core/console.hpp"
#include "qthmenu/menu_state.hpp"
#include "qthmenu/screen.hpp"

namespace qthmenu {

Screen correspondentByLocator(MenuState& state, console::Console& console);
Screen correspondentByCoordinates(MenuState& state, console::Console& console);

// Shared by both options.
// Blanks the previous result and puts the print question when it has not
// been answered since the menu; false on a printer fault.
bool prepareCorrespondentEntry(MenuState& state, console::Console& console);
// "Premi <ESC> per Menu'" on the prompt bar.
void showMenuKeyHint(console::Console& console);
// Takes the locator as the correspondent, its centre and display texts, and
// solves the path from the own station.
void takeCorrespondent(MenuState& state, const std::string& locator);

}  // namespace qthmenu
