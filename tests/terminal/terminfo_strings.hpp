// Strings from a terminal description, for the tests to send as that
// terminal would (kept apart: term.h's macros clash with ordinary names).
#pragma once

#include <optional>
#include <string>

namespace terminal_test {

// The string capability (e.g. "kf1") of the named terminal, if it has one.
std::optional<std::string> terminfoString(const char* term, const char* capability);

}  // namespace terminal_test
