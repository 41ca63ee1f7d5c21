// Small helpers for reading log bytes, shared by the EDI and ADIF parts.
#pragma once

#include <string>
#include <string_view>

namespace logs {

// ASCII letters compared without case; every other byte exactly.
bool equalNoCase(std::string_view a, std::string_view b);

// The text upper-cased (ASCII letters only).
std::string upperAscii(std::string_view text);

// Log bytes as they may appear in a message: printable ASCII as it is, every
// other byte as \xHH, in quotes, cut after a few dozen bytes.
std::string shown(std::string_view bytes);

// Log bytes for a table cell or a text line: control bytes (tabs and line
// ends included) become '?', so that no cell splits a row and no byte
// reaches the terminal as a command. Bytes above 127 pass as they are.
std::string cellText(std::string_view bytes);

// Log bytes as a JSON string literal: valid UTF-8 is kept, any other byte is
// read as Latin-1 (the character set of many logs).
std::string jsonText(std::string_view bytes);

}  // namespace logs
