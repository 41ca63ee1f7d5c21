// Start-up of the menu edition: the 80x25 text screen, the check of the
// display mode and the initial state.
#pragma once

#include "console/core/console.hpp"
#include "qthmenu/menu_state.hpp"
#include "qthmenu/screen.hpp"

namespace qthmenu {

// Selects the 80x25 text screen, clears it and reads the display mode: 7
// puts the title line in segment B000, 0-3 in B800. False, with
// videoSegment 0, for any other mode.
bool checkDisplayMode(MenuState& state, console::Console& console);

// Leaves to the main screen, or with an unusable display mode (after its
// message) to the quit confirmation.
Screen startUp(MenuState& state, console::Console& console);

// Clear, main screen and title line; leaves to the own-locator entry.
Screen showMainScreen(MenuState& state, console::Console& console);

}  // namespace qthmenu
