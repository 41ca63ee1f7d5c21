// Which terminals take xterm's alternate scroll mode (private mode 1007,
// the mouse wheel as arrow keys on the alternate screen). Others log the
// unknown mode on their own error output (st, kitty), so the mode is only
// set where the terminal is known to take it.
#pragma once

#include <string_view>

namespace console {

struct TerminalIdentity {
    std::string_view term;  // $TERM
    bool vte = false;       // $VTE_VERSION set: a VTE terminal, whatever TERM says
    bool kitty = false;     // $KITTY_WINDOW_ID set: kitty, whatever TERM says
};

// xterm and the terminals that call themselves xterm, VTE and rxvt-unicode;
// never kitty.
bool takesAlternateScroll(const TerminalIdentity& identity);

}  // namespace console
