// Small helpers for reading log bytes, shared by the EDI and ADIF parts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace logs {

// ASCII letters compared without case; every other byte exactly.
bool equalNoCase(std::string_view a, std::string_view b);

// The text upper-cased (ASCII letters only).
std::string upperAscii(std::string_view text);

// Log bytes as they may appear in a message: printable ASCII as it is, every
// other byte as \xHH, in quotes, cut after a few dozen bytes (or after
// most; std::string_view::npos: never, for a file's name).
std::string shown(std::string_view bytes, std::size_t most = 40);

// Log bytes for a table cell or a text line: control characters (tabs and
// line ends included, and the C1 controls U+0080-U+009F, which a terminal
// may act on) become '?', so that no cell splits a row and no byte reaches
// the terminal as a command. Well-formed UTF-8 passes as it is; every byte
// sequence that is not UTF-8 (a Latin-1 letter, a cut character) becomes one
// U+FFFD, the replacement character, counted in replaced.
std::string cellText(std::string_view bytes, std::size_t& replaced);
std::string cellText(std::string_view bytes);
void appendCellText(std::string& out, std::string_view bytes, std::size_t& replaced);
void appendCellText(std::string& out, std::string_view bytes);

// Log bytes as a JSON string literal, by the same rule: well-formed UTF-8 is
// kept (control characters escaped), every other sequence becomes one
// U+FFFD, counted in replaced.
std::string jsonText(std::string_view bytes, std::size_t& replaced);
std::string jsonText(std::string_view bytes);
void appendJsonText(std::string& out, std::string_view bytes, std::size_t& replaced);
void appendJsonText(std::string& out, std::string_view bytes);

}  // namespace logs
