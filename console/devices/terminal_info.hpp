// What the terminal description (terminfo) says about the terminal we run
// on, with xterm's sequences where it says nothing or cannot be read.
#pragma once

#include <string>

#include "console/core/terminal_profile.hpp"

namespace console {

// Reads the description of $TERM for the terminal on the descriptor.
TerminalProfile loadTerminalProfile(int fd);

// A capability string without its padding ("$<5>"), which only slow
// hardware terminals needed.
std::string withoutPadding(const char* capability);

}  // namespace console
