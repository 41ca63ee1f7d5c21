/*
 * Fetches one string from a terminal's entry, copying it before the entry is freed and cur_term is
 * put back.
 */
#include "tests/terminal/terminfo_strings.hpp"

#include <curses.h>
#include <term.h>

namespace terminal_test {

std::optional<std::string> terminfoString(const char* term, const char* capability) {
    int error = 0;
    TERMINAL* previous = cur_term;
    if (setupterm(const_cast<char*>(term), -1, &error) != OK) return std::nullopt;
    char* value = tigetstr(const_cast<char*>(capability));
    std::optional<std::string> result;
    // tigetstr returns -1 for a name that is no string capability and null for an absent one.
    if (value != nullptr && value != reinterpret_cast<char*>(-1)) result = std::string(value);
    del_curterm(cur_term);
    cur_term = previous;
    return result;
}

}  // namespace terminal_test
