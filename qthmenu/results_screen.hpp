// The results of one calculation written into the boxes of the main screen,
// with one row of the printed table when printing is on.
#pragma once

#include "console/core/console.hpp"
#include "qthmenu/menu_state.hpp"
#include "qthmenu/screen.hpp"

namespace qthmenu {

// Leaves on Space to the same option again, on Esc to the option menu, and
// to the printer-fault screen when a row fails to print.
Screen resultsScreen(MenuState& state, console::Console& console);

}  // namespace qthmenu
