/*
 * Tests the conversions between CP437 bytes, Unicode code points and UTF-8 text in both
 * directions. One test sends all 256 byte values through and back, a table pins chosen glyphs to
 * their bytes, and another table feeds in text that cannot be converted whole. The round trip
 * alone would accept two swapped entries; the glyph table catches that for the characters it
 * names.
 */
#include "console/core/cp437.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.hpp"

namespace console {
namespace {

TEST(Cp437, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    // The string is built byte by byte because it starts with a zero byte, which would end a plain
    // C string.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = cp437ToUtf8(all);
    EXPECT_EQ(utf8ToCp437(utf8), all);
    // The long string shows that neighbouring characters do not disturb one another; this loop
    // checks each byte alone, by code point and by text.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(byte)), byte) << "byte " << b;
        EXPECT_EQ(utf8ToCp437(cp437ByteToUtf8(byte)), std::string(1, static_cast<char>(b)));
    }
}

struct GlyphCase {
    const char* utf8;
    unsigned byte;
    friend std::ostream& operator<<(std::ostream& out, const GlyphCase& c) {
        return out << test_support::printable(c.utf8) << " is byte " << c.byte;
    }
};

class Cp437Glyph : public ::testing::TestWithParam<GlyphCase> {};

// Both directions are checked, so a glyph must lead to its byte and that byte back to the same
// UTF-8 text.
TEST_P(Cp437Glyph, TextOfTheScreensHasItsPcByte) {
    const GlyphCase c = GetParam();
    EXPECT_EQ(utf8ToCp437(c.utf8), std::string(1, static_cast<char>(c.byte)));
    EXPECT_EQ(cp437ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
}

// The characters the two programs put on screen, and the ends of the table.
INSTANTIATE_TEST_SUITE_P(Glyphs, Cp437Glyph,
                         ::testing::Values(GlyphCase{"à", 0x85}, GlyphCase{"è", 0x8A}, GlyphCase{"°", 0xF8},
                                           GlyphCase{"║", 0xBA}, GlyphCase{"═", 0xCD}, GlyphCase{"╔", 0xC9},
                                           GlyphCase{"┌", 0xDA}, GlyphCase{"─", 0xC4}, GlyphCase{"│", 0xB3},
                                           GlyphCase{"├", 0xC3}, GlyphCase{"┤", 0xB4}, GlyphCase{"╣", 0xB9},
                                           GlyphCase{"☺", 0x01}, GlyphCase{"⌂", 0x7F}, GlyphCase{"Ç", 0x80},
                                           GlyphCase{"\u00A0", 0xFF}));

// Byte 0 maps to the figure space U+2007 and not to U+0020, which belongs to byte 0x20; sharing
// one code point would lose the way back.
TEST(Cp437, ByteZeroShowsAsABlankThatComesBack) {
    EXPECT_EQ(cp437ToUnicode(0), U'\u2007');
    EXPECT_EQ(unicodeToCp437(U'\u2007'), 0);
}

struct BadTextCase {
    std::string utf8;
    std::string cp437;
    friend std::ostream& operator<<(std::ostream& out, const BadTextCase& c) {
        return out << test_support::printable(c.utf8) << " -> " << test_support::printable(c.cp437);
    }
};

class Cp437BadText : public ::testing::TestWithParam<BadTextCase> {};

// A malformed sequence gives one question mark for each bad byte, while a well-formed character
// without a CP437 form gives one in all: the three bytes of the euro sign become a single "?".
TEST_P(Cp437BadText, BecomesQuestionMarksAndKeepsTheRest) { EXPECT_EQ(utf8ToCp437(GetParam().utf8), GetParam().cp437); }

INSTANTIATE_TEST_SUITE_P(Malformed, Cp437BadText,
                         ::testing::Values(BadTextCase{"a€b", "a?b"},      // no CP437 form
                                           BadTextCase{"a\xC3", "a?"},     // cut sequence
                                           BadTextCase{"\xC3(x", "?(x"},   // bad continuation
                                           BadTextCase{"\xC0\xAF", "??"},  // overlong
                                           BadTextCase{"\xED\xA0\x80!",
                                                       "??"
                                                       "?!"},              // surrogate
                                           BadTextCase{"\xFF\x80", "??"},  // no lead byte
                                           BadTextCase{"😀é", "?\x82"}));   // beyond the BMP

}  // namespace
}  // namespace console
