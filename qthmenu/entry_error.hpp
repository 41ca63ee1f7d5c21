// The error display of a refused field, shared by the own-locator entry and
// the correspondent entry.
#pragma once

#include "console/core/console.hpp"
#include "qthmenu/menu_state.hpp"

namespace qthmenu {

inline constexpr double messageSeconds = 3.0;

// Shows the message for entryError, blanks the field named by entryField
// and resets entryError.
void showEntryError(MenuState& state, console::Console& console);

}  // namespace qthmenu
