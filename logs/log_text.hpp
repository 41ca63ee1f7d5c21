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
// other byte as \xHH, in quotes, cut after a few dozen bytes (or after
// most; std::string_view::npos: never, for a file's name).
std::string shown(std::string_view bytes, std::size_t most = 40);

// Log bytes for a table cell or a text line: control bytes (tabs and line
// ends included, and 0x80-0x9F outside a UTF-8 character, the C1 controls
// of an 8-bit terminal) become '?', so that no cell splits a row and no
// byte reaches the terminal as a command. UTF-8 characters and the letters
// of Latin-1 pass as they are.
std::string cellText(std::string_view bytes);
void appendCellText(std::string& out, std::string_view bytes);

// Log bytes as a JSON string literal: valid UTF-8 is kept, any other byte is
// read as Latin-1 (the character set of many logs).
std::string jsonText(std::string_view bytes);
void appendJsonText(std::string& out, std::string_view bytes);

}  // namespace logs
