// What is known about the terminal the program runs on: how it shows
// colours and the cursor, its alternate screen, its bell and the strings
// its keys send. Read from the terminal description by the device layer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/core/frame_writer.hpp"
#include "console/core/keys.hpp"

namespace console {

struct TerminalProfile {
    TerminalStyle style;  // colour count, cursor show/hide
    // Empty when the terminal has no alternate screen: the screen is then
    // cleared on the way out instead.
    std::string enterAlternateScreen = "\x1b[?1049h";
    std::string leaveAlternateScreen = "\x1b[?1049l";
    std::string bellSequence = "\a";
    // The line-drawing set, for terminals whose character set is an 8-bit
    // one (the UTF-8 ones draw lines as characters). xterm's by default.
    LineDrawing lineDrawing{"``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0", "\x1b(B"};
    // The terminal's own strings for the PC keys (F1, arrows, ...).
    std::vector<std::pair<std::string, Key>> keys;
};

}  // namespace console
