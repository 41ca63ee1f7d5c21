#include "console/core/cp437.hpp"

#include "text/utf8.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace console {

namespace {

// The glyphs of the PC character set. Byte 0 shows as a blank on the PC; it
// maps to FIGURE SPACE so that it stays blank on a terminal and still comes
// back as byte 0 (U+0020 is byte 32).
constexpr std::array<char32_t, 256> glyphs = {
    U'\u2007', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•',  U'◘', U'○', U'◙', U'♂', U'♀',  U'♪', U'♫', U'☼',
    U'►',      U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨',  U'↑', U'↓', U'→', U'←', U'∟',  U'↔', U'▲', U'▼',
    U' ',      U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',',  U'-', U'.', U'/',
    U'0',      U'1', U'2', U'3', U'4', U'5', U'6', U'7',  U'8', U'9', U':', U';', U'<',  U'=', U'>', U'?',
    U'@',      U'A', U'B', U'C', U'D', U'E', U'F', U'G',  U'H', U'I', U'J', U'K', U'L',  U'M', U'N', U'O',
    U'P',      U'Q', U'R', U'S', U'T', U'U', U'V', U'W',  U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`',      U'a', U'b', U'c', U'd', U'e', U'f', U'g',  U'h', U'i', U'j', U'k', U'l',  U'm', U'n', U'o',
    U'p',      U'q', U'r', U's', U't', U'u', U'v', U'w',  U'x', U'y', U'z', U'{', U'|',  U'}', U'~', U'⌂',
    U'Ç',      U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',  U'ê', U'ë', U'è', U'ï', U'î',  U'ì', U'Ä', U'Å',
    U'É',      U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù',  U'ÿ', U'Ö', U'Ü', U'¢', U'£',  U'¥', U'₧', U'ƒ',
    U'á',      U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º',  U'¿', U'⌐', U'¬', U'½', U'¼',  U'¡', U'«', U'»',
    U'░',      U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖',  U'╕', U'╣', U'║', U'╗', U'╝',  U'╜', U'╛', U'┐',
    U'└',      U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟',  U'╚', U'╔', U'╩', U'╦', U'╠',  U'═', U'╬', U'╧',
    U'╨',      U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫',  U'╪', U'┘', U'┌', U'█', U'▄',  U'▌', U'▐', U'▀',
    U'α',      U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ',  U'Φ', U'Θ', U'Ω', U'δ', U'∞',  U'φ', U'ε', U'∩',
    U'≡',      U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',  U'°', U'∙', U'·', U'√', U'ⁿ',  U'²', U'■', U'\u00A0',
};

// Code points that look like a CP437 glyph and are commonly typed for it.
constexpr std::pair<char32_t, std::uint8_t> aliases[] = {
    {U'\u03B2', 0xE1},  // Greek beta for the sharp s glyph
    {U'\u03BC', 0xE6},  // Greek mu for the micro sign
    {U'\u2126', 0xEA},  // ohm sign for Omega
    {U'\u2211', 0xE4},  // n-ary summation for Sigma
    {U'\u2205', 0xED},  // empty set for phi
    {U'\u2208', 0xEE},  // element of for epsilon
    {U'\u00F0', 0xEB},  // eth for delta
};

constexpr std::array<text::utf8::Encoded, 256> utf8Glyphs = [] {
    std::array<text::utf8::Encoded, 256> table{};
    for (std::size_t i = 0; i < 256; ++i) table[i] = text::utf8::encode(glyphs[i]);
    return table;
}();

using ReverseEntry = std::pair<char32_t, std::uint8_t>;

// Every glyph and alias, sorted by code point, for a binary search.
constexpr auto reverseTable = [] {
    std::array<ReverseEntry, 256 + std::size(aliases)> table{};
    for (std::size_t i = 0; i < 256; ++i) {
        table[i] = {glyphs[i], static_cast<std::uint8_t>(i)};
    }
    for (std::size_t i = 0; i < std::size(aliases); ++i) table[256 + i] = aliases[i];
    std::sort(table.begin(), table.end());
    return table;
}();

}  // namespace

std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint) {
    // The control codes stand for their own bytes, as CHR$ would give them.
    if (codePoint < 0x20 || codePoint == 0x7F) return static_cast<std::uint8_t>(codePoint);
    auto found = std::lower_bound(reverseTable.begin(), reverseTable.end(), codePoint,
                                  [](const ReverseEntry& e, char32_t cp) { return e.first < cp; });
    if (found == reverseTable.end() || found->first != codePoint) return std::nullopt;
    return found->second;
}

char32_t cp437ToUnicode(std::uint8_t byte) { return glyphs[byte]; }

std::string_view cp437ByteToUtf8(std::uint8_t byte) { return utf8Glyphs[byte].view(); }

std::string utf8ToCp437(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty()) {
        // Every byte of a sequence that is not a character is one "?".
        text::utf8::Decoded d = text::utf8::decodeFront(text);
        std::optional<std::uint8_t> byte;
        if (d.status == text::utf8::Status::complete) byte = unicodeToCp437(d.codePoint);
        bytes += static_cast<char>(byte.value_or('?'));
        text.remove_prefix(d.status == text::utf8::Status::complete ? d.length : 1);
    }
    return bytes;
}

std::string cp437ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (char byte : bytes) text += cp437ByteToUtf8(static_cast<std::uint8_t>(byte));
    return text;
}

}  // namespace console
