// The terminal's character set as the system knows it: the locale's codeset
// (or RBP_CHARSET), with iconv converting to and from it.
#pragma once

#include <optional>
#include <string>

#include "console/core/terminal_charset.hpp"

namespace console {

inline constexpr const char* charsetVariable = "RBP_CHARSET";

// The locale's codeset (LC_CTYPE from the environment); the program's own
// locale stays "C", so nothing else changes its ways.
std::string localeCodeset();

// The named set with the terminal's line drawing; nothing when iconv does
// not know the name. "UTF-8" gives the UTF-8 set.
std::optional<TerminalCharset> loadCharset(const std::string& name, const LineDrawing& lines);

}  // namespace console
