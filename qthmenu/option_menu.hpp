// The option menu on the prompt bar, the start of the chosen option, and the
// quit confirmation.
#pragma once

#include "console/core/console.hpp"
#include "qthmenu/menu_state.hpp"
#include "qthmenu/screen.hpp"

namespace qthmenu {

// Blanks the results, resets the print choice and waits for 1-4.
Screen optionMenu(MenuState& state, console::Console& console);

// Carries out menuChoice: the correspondent by locator or by coordinates,
// a new own locator, or the end.
Screen optionStart(MenuState& state, console::Console& console);

// "SEI SICURO DI VOLER TERMINARE ? (S/N)": "S" ends the program, "N" draws
// the main screen again.
Screen quitConfirmation(MenuState& state, console::Console& console);

}  // namespace qthmenu
