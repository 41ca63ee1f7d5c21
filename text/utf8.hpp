// The UTF-8 codec, both ways, for every place that turns code points into
// bytes or back: the CP437 table, the key decoder and the charsets, the log
// readers, the map's labels, qthcalc's columns and the tests' terminal.
// Inline and constexpr so a table can be built from it at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace text::utf8 {

// At most four bytes a code point.
struct Encoded {
    std::array<char, 4> bytes{};
    std::size_t length = 0;
    constexpr std::string_view view() const { return {bytes.data(), length}; }
};

constexpr Encoded encode(char32_t codePoint) {
    Encoded e;
    auto byte = [](char32_t value) { return static_cast<char>(value); };
    if (codePoint < 0x80) {
        e.bytes[0] = byte(codePoint);
        e.length = 1;
    } else if (codePoint < 0x800) {
        e.bytes[0] = byte(0xC0 | (codePoint >> 6));
        e.bytes[1] = byte(0x80 | (codePoint & 0x3F));
        e.length = 2;
    } else if (codePoint < 0x10000) {
        e.bytes[0] = byte(0xE0 | (codePoint >> 12));
        e.bytes[1] = byte(0x80 | ((codePoint >> 6) & 0x3F));
        e.bytes[2] = byte(0x80 | (codePoint & 0x3F));
        e.length = 3;
    } else {
        e.bytes[0] = byte(0xF0 | (codePoint >> 18));
        e.bytes[1] = byte(0x80 | ((codePoint >> 12) & 0x3F));
        e.bytes[2] = byte(0x80 | ((codePoint >> 6) & 0x3F));
        e.bytes[3] = byte(0x80 | (codePoint & 0x3F));
        e.length = 4;
    }
    return e;
}

inline void append(std::string& out, char32_t codePoint) { out += encode(codePoint).view(); }

enum class Status {
    complete,    // codePoint is the character, length its bytes
    incomplete,  // the bytes so far begin a character; more are needed
    malformed,   // length bytes that no character can be made of (at least 1)
};

struct Decoded {
    Status status = Status::malformed;
    char32_t codePoint = 0;
    std::size_t length = 1;
};

// One character from the front of bytes (which is not empty). A malformed
// sequence spans its lead byte and the continuation bytes that came with it;
// overlong forms, surrogates and values past U+10FFFF are malformed.
constexpr Decoded decodeFront(std::string_view bytes) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char lead = at(0);
    if (lead < 0x80) return {Status::complete, lead, 1};
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return {Status::malformed, 0, 1};
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) return {Status::incomplete, 0, i};
        if ((at(i) & 0xC0) != 0x80) return {Status::malformed, 0, i};
        codePoint = (codePoint << 6) | (at(i) & 0x3F);
    }
    bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    bool outside = (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF;
    if (overlong || outside) return {Status::malformed, 0, length};
    return {Status::complete, codePoint, length};
}

// The length of the well-formed character at the front of bytes, or 0 when
// the bytes there are none (malformed, or cut short).
constexpr std::size_t wellFormedLength(std::string_view bytes) {
    if (bytes.empty()) return 0;
    const Decoded d = decodeFront(bytes);
    return d.status == Status::complete ? d.length : 0;
}

// How many characters a text shows: every byte but the continuation bytes.
constexpr std::size_t characterCount(std::string_view bytes) {
    std::size_t count = 0;
    for (const char c : bytes) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace text::utf8
