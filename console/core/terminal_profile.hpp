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
    // Modes set while the program runs and put back on every way out:
    // xterm's alternate scroll off, so that a notch of the mouse wheel is
    // not five arrow keys (five bells). The terminal's own setting is saved
    // at the start (XTSAVE) and restored at the end (XTRESTORE): xterm has
    // it off by default, others on. A terminal without XTSAVE keeps the
    // setting on, as most of them have it. Empty for the terminals not
    // known to take the mode (takesAlternateScroll).
    std::string saveModes = "\x1b[?1007s";
    std::string enterModes = "\x1b[?1007l";
    std::string leaveModes = "\x1b[?1007h\x1b[?1007r";
    // The entry can place the cursor; without that (TERM=dumb) the screen
    // cannot be shown at all.
    bool addressable = true;
    // The line-drawing set, for terminals whose character set is an 8-bit
    // one (the UTF-8 ones draw lines as characters). xterm's by default.
    LineDrawing lineDrawing{"``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0", "\x1b(B"};
    // The terminal's own strings for the PC keys (F1, arrows, ...).
    std::vector<std::pair<std::string, Key>> keys;
};

}  // namespace console
