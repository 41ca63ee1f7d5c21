/*
 * Judges a terminal by its identity, refusing kitty first because "xterm-kitty" would also pass
 * the xterm prefix test.
 */
#include "console/core/alternate_scroll.hpp"

namespace console {

bool takesAlternateScroll(const TerminalIdentity& identity) {
    if (identity.kitty || identity.term.starts_with("xterm-kitty")) return false;
    if (identity.vte) return true;
    return identity.term.starts_with("xterm") || identity.term.starts_with("rxvt");
}

}  // namespace console
