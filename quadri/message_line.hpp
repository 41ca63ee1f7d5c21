// Row 23, inside the banner box: prompts, timed messages and the keys line.
#pragma once

#include <string_view>

#include "console/core/console.hpp"
#include "quadri/panel_state.hpp"

namespace quadri {

// 40 - length / 2, halves to the even neighbour: the first column that
// centres a text of that length on the message line.
int centredColumn(std::size_t length);

void clearMessageLine(console::Console& console);
// Clears the line and writes the text centred, in the colours selected now.
void showPrompt(PanelState& state, console::Console& console, std::string_view text);
// The prompt, up to 5 seconds (a key ends it), then a cleared line and no
// pending keys.
void showMessage(PanelState& state, console::Console& console, std::string_view text);
void showKeysLine(PanelState& state, console::Console& console);
// Discards the keyboard type-ahead.
void flushKeyboard(console::Console& console);

}  // namespace quadri
