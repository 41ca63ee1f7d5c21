// Code page 437, both ways. Screen texts are UTF-8 in the source and become
// CP437 bytes at the write call; the terminal and the tests turn them back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// The CP437 byte of a Unicode code point, if it has one.
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);
// The Unicode code point shown for a CP437 byte (0-31 as the PC glyphs).
char32_t cp437ToUnicode(std::uint8_t byte);
// The UTF-8 form of one CP437 byte.
std::string_view cp437ByteToUtf8(std::uint8_t byte);

// UTF-8 text to CP437 bytes; a character with no CP437 form, or a malformed
// UTF-8 sequence, becomes "?".
std::string utf8ToCp437(std::string_view utf8);
// CP437 bytes to UTF-8.
std::string cp437ToUtf8(std::string_view bytes);

}  // namespace console
