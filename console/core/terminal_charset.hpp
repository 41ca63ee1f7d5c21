// The character set the terminal shows: UTF-8 (every CP437 glyph as its
// Unicode character), or an 8-bit set such as ISO-8859-1, where each cell
// is one byte of that set, the lines and shades come from the terminal's
// line-drawing set (double lines as single ones), a character the set lacks
// is "?", and no byte 0x80-0x9F is ever sent (terminals take them for
// control codes that swallow text). Typed bytes are read in the same set.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// The one byte of an 8-bit set for a code point, if the set has it.
using EightBitEncoder = std::function<std::optional<std::uint8_t>(char32_t)>;
// The code point of a byte 0x80-0xFF of the set, if it is a character.
using EightBitDecoder = std::function<std::optional<char32_t>(std::uint8_t)>;

// The terminal's line drawing, from its description: acsc pairs (the VT100
// character, then the terminal's), and the strings that enter and leave it.
struct LineDrawing {
    std::string pairs;
    std::string enter;
    std::string leave;
};

class TerminalCharset {
public:
    TerminalCharset();  // UTF-8
    static TerminalCharset eightBit(const EightBitEncoder& encode, const EightBitDecoder& decode,
                                    const LineDrawing& lines);

    bool isUtf8() const;

    // What a cell of a CP437 byte sends: the bytes, and whether they are
    // in the line-drawing set.
    struct Glyph {
        std::string bytes;
        bool lineDrawing = false;
    };
    const Glyph& glyph(std::uint8_t cp437) const;
    const std::string& enterLineDrawing() const;
    const std::string& leaveLineDrawing() const;

    // UTF-8 text (a notice) in the set, one byte a character, with plain
    // ASCII stand-ins for what the set lacks.
    std::string text(std::string_view utf8) const;

    // The code point of a typed byte 0x80-0xFF (8-bit sets only).
    std::optional<char32_t> decodeByte(std::uint8_t byte) const;

private:
    bool utf8_ = true;
    std::array<Glyph, 256> glyphs_{};
    std::array<std::optional<char32_t>, 128> highBytes_{};
    EightBitEncoder encode_;
    std::string enter_;
    std::string leave_;
};

// The set named by RBP_CHARSET when it is set (ASCII included), else the
// locale's codeset: "UTF-8" for UTF-8 and for the C/POSIX locale's ASCII (a
// UTF-8 terminal is the common case there), otherwise the codeset's own name.
std::string chooseCharsetName(std::string_view localeCodeset, std::string_view override);
bool isUtf8Name(std::string_view name);

}  // namespace console
