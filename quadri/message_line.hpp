// The message line inside the banner box: prompts, timed messages and the
// keys line, centred on it.
#pragma once

#include <string_view>

#include "console/core/console.hpp"

namespace quadri {

void clearMessageLine(console::Console& console);
// Clears the line and writes the text centred, in the colours selected now.
void showPrompt(console::Console& console, std::string_view text);
// The prompt, up to 5 seconds (a key ends it), then a cleared line and no
// pending keys.
void showMessage(console::Console& console, std::string_view text);
void showKeysLine(console::Console& console);
// Discards the keyboard type-ahead.
void flushKeyboard(console::Console& console);

}  // namespace quadri
