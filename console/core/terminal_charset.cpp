#include "console/core/terminal_charset.hpp"

#include <algorithm>
#include <cctype>

#include "console/core/cp437.hpp"
#include "text/utf8.hpp"

namespace console {

namespace {

// The VT100 line-drawing character for each line, shade and block of
// CP437; double and mixed lines become the single line of the same shape.
std::optional<char> vt100LineOf(char32_t c) {
    // The letter returned is a key, not yet a byte to send: eightBit() looks it up in the
    // terminal's pairs, and asciiStandIn() groups shapes by it.
    switch (c) {
        case U'─':
        case U'═': return 'q';
        case U'│':
        case U'║': return 'x';
        case U'┌':
        case U'╔':
        case U'╒':
        case U'╓': return 'l';
        case U'┐':
        case U'╗':
        case U'╕':
        case U'╖': return 'k';
        case U'└':
        case U'╚':
        case U'╘':
        case U'╙': return 'm';
        case U'┘':
        case U'╝':
        case U'╛':
        case U'╜': return 'j';
        case U'├':
        case U'╠':
        case U'╞':
        case U'╟': return 't';
        case U'┤':
        case U'╣':
        case U'╡':
        case U'╢': return 'u';
        case U'┴':
        case U'╩':
        case U'╧':
        case U'╨': return 'v';
        case U'┬':
        case U'╦':
        case U'╤':
        case U'╥': return 'w';
        case U'┼':
        case U'╬':
        case U'╪':
        case U'╫': return 'n';
        case U'░':
        case U'▒': return 'a';  // the checkerboard
        case U'▓': return 'h';  // the board of squares
        case U'█':
        case U'▄':
        case U'▀':
        case U'▌':
        case U'▐': return '0';  // the solid block
        default: return std::nullopt;
    }
}

// Plain ASCII where neither the set nor the line drawing has the character.
char asciiStandIn(char32_t c) {
    // Going through the VT100 letter covers double and mixed lines too: U'╔' gives 'l' and so '+'.
    // A character that is no line gives ' ', which reaches the default.
    switch (vt100LineOf(c).value_or(' ')) {
        case 'q': return '-';
        case 'x': return '|';
        case 'l':
        case 'k':
        case 'm':
        case 'j':
        case 't':
        case 'u':
        case 'v':
        case 'w':
        case 'n': return '+';
        case 'a':
        case 'h':
        case '0': return '#';
        default: break;
    }
    if (c == U'—' || c == U'–') return '-';
    return '?';
}

bool isC1(std::uint8_t byte) { return byte >= 0x80 && byte <= 0x9F; }

}  // namespace

std::string chooseCharsetName(std::string_view localeCodeset, std::string_view override) {
    // A set named in the setting is taken as it stands, ASCII too (a
    // terminal that shows nothing else); only the locale's ASCII, the C
    // locale's, stands for the UTF-8 terminal that is common there.
    if (!override.empty()) return isUtf8Name(override) ? "UTF-8" : std::string(override);
    // These ASCII names are compared exactly, while isUtf8Name() accepts several spellings.
    if (localeCodeset.empty() || localeCodeset == "ANSI_X3.4-1968" || localeCodeset == "ASCII" ||
        localeCodeset == "US-ASCII" || isUtf8Name(localeCodeset))
        return "UTF-8";
    return std::string(localeCodeset);
}

bool isUtf8Name(std::string_view name) {
    std::string plain;
    // "UTF-8", "utf_8" and "utf8" all become "utf8". The cast to unsigned char is needed because
    // std::tolower is undefined for negative values other than EOF.
    for (char c : name)
        if (c != '-' && c != '_') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return plain == "utf8";
}

TerminalCharset::TerminalCharset() {
    for (int byte = 0; byte < 256; ++byte)
        glyphs_[static_cast<std::size_t>(byte)].bytes = std::string(cp437ByteToUtf8(static_cast<std::uint8_t>(byte)));
}

TerminalCharset TerminalCharset::eightBit(const EightBitEncoder& encode, const EightBitDecoder& decode,
                                          const LineDrawing& lines) {
    // Starts as the UTF-8 table; the loop below replaces the bytes of every entry.
    TerminalCharset set;
    set.utf8_ = false;
    set.encode_ = encode;
    // Both strings are needed: a terminal that could enter line drawing but not leave it would
    // show the following text as lines.
    bool haveLines = !lines.enter.empty() && !lines.leave.empty();
    if (haveLines) {
        set.enter_ = lines.enter;
        set.leave_ = lines.leave;
    }
    for (int byte = 0; byte < 256; ++byte) {
        char32_t c = cp437ToUnicode(static_cast<std::uint8_t>(byte));
        if (byte == 0) c = U' ';  // the PC's blank
        Glyph& glyph = set.glyphs_[static_cast<std::size_t>(byte)];
        if (c >= 0x20 && c < 0x7F) {
            glyph.bytes = std::string(1, static_cast<char>(c));
            continue;
        }
        if (std::optional<char> line = vt100LineOf(c); line && haveLines) {
            // Steps through the pairs two at a time. With pairs "lmqx", U'═' has the key 'q',
            // found at 2, so 'x' is sent. A last character without a partner is ignored, and a key
            // that is not found falls through to the encoder below.
            std::size_t at = 0;
            for (; at + 1 < lines.pairs.size(); at += 2)
                if (lines.pairs[at] == *line) break;
            if (at + 1 < lines.pairs.size()) {
                glyph.bytes = std::string(1, lines.pairs[at + 1]);
                glyph.lineDrawing = true;
                continue;
            }
        }
        std::optional<std::uint8_t> own = encode ? encode(c) : std::nullopt;
        if (own && *own >= 0x20 && *own != 0x7F && !isC1(*own))
            glyph.bytes = std::string(1, static_cast<char>(*own));
        else
            glyph.bytes = std::string(1, asciiStandIn(c));
    }
    // Byte 0x80 is entry 0 and 0xFF entry 127. Code points below 0xA0 are dropped, so such a byte
    // decodes to nothing.
    for (int byte = 0x80; byte < 0x100; ++byte) {
        std::optional<char32_t> c = decode ? decode(static_cast<std::uint8_t>(byte)) : std::nullopt;
        if (c && *c >= 0xA0) set.highBytes_[static_cast<std::size_t>(byte - 0x80)] = c;
    }
    return set;
}

bool TerminalCharset::isUtf8() const { return utf8_; }

const TerminalCharset::Glyph& TerminalCharset::glyph(std::uint8_t cp437) const { return glyphs_[cp437]; }

const std::string& TerminalCharset::enterLineDrawing() const { return enter_; }

const std::string& TerminalCharset::leaveLineDrawing() const { return leave_; }

std::string TerminalCharset::text(std::string_view utf8) const {
    if (utf8_) return std::string(utf8);
    std::string out;
    while (!utf8.empty()) {
        text::utf8::Decoded d = text::utf8::decodeFront(utf8);
        // Removed before the status is checked, so malformed input gives '?' and reading goes on
        // behind it.
        utf8.remove_prefix(d.length);
        if (d.status != text::utf8::Status::complete) {
            out += '?';
            continue;
        }
        char32_t c = d.codePoint;
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        std::optional<std::uint8_t> own = encode_ ? encode_(c) : std::nullopt;
        // Stricter than the glyph table: ASCII was handled above, so a lower byte here would be a
        // control code. A newline therefore becomes '?', and U'═' becomes '-' unless the set has
        // it at 0xA0 or above.
        if (own && *own >= 0xA0)
            out += static_cast<char>(*own);
        else
            out += asciiStandIn(c);
    }
    return out;
}

std::optional<char32_t> TerminalCharset::decodeByte(std::uint8_t byte) const {
    // In UTF-8 a high byte is only part of a character, so it has no code point of its own. ASCII
    // bytes give nothing either, which also keeps the index below from going negative.
    if (utf8_ || byte < 0x80) return std::nullopt;
    return highBytes_[static_cast<std::size_t>(byte - 0x80)];
}

}  // namespace console
