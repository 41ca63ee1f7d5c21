// What the terminal description (terminfo) says about the terminal we run
// on, with xterm's sequences where it says nothing or cannot be read.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/core/frame_writer.hpp"
#include "console/core/keys.hpp"

namespace console {

struct TerminalInfo {
    TerminalStyle style;  // colour count, cursor show/hide
    // Empty when the terminal has no alternate screen: the screen is then
    // cleared on the way out instead.
    std::string enterAlternateScreen = "\x1b[?1049h";
    std::string leaveAlternateScreen = "\x1b[?1049l";
    std::string bellSequence = "\a";
    // The terminal's own strings for the PC keys (F1, arrows, ...).
    std::vector<std::pair<std::string, Key>> keys;
};

// Reads the description of $TERM for the terminal on the descriptor.
TerminalInfo loadTerminalInfo(int fd);

// A capability string without its padding ("$<5>"), which only slow
// hardware terminals needed.
std::string withoutPadding(const char* capability);

}  // namespace console
