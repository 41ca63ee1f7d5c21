// The own station: its locator typed into the own locator box, the question
// whether the covered path is wanted, and the own altitude.
#pragma once

#include "console/core/console.hpp"
#include "qthmenu/menu_state.hpp"
#include "qthmenu/screen.hpp"

namespace qthmenu {

// Asks for the own locator until a valid one is typed. Leaves to the help
// (F1), to the quit confirmation (Esc) or to the coverage question.
Screen ownLocatorEntry(MenuState& state, console::Console& console);

// "Calcolo la tratta coperta ?" and, on "S", the own altitude. Leaves to
// the option menu.
Screen coverageQuestion(MenuState& state, console::Console& console);

}  // namespace qthmenu
