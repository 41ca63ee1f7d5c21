// Terminals whose character set is an 8-bit one.
#include "console/core/terminal_charset.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/core/frame_writer.hpp"
#include "console/core/key_decoder.hpp"
#include "console/devices/locale_charset.hpp"

namespace console {
namespace {

// ISO-8859-1 is the first 256 code points, written out so the test does not
// lean on the system's converter.
std::optional<std::uint8_t> latin1Encode(char32_t c) {
    if (c < 0x100) return static_cast<std::uint8_t>(c);
    return std::nullopt;
}
std::optional<char32_t> latin1Decode(std::uint8_t byte) { return static_cast<char32_t>(byte); }

const LineDrawing xtermLines{"``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0", "\x1b(B"};

TEST(EightBitCharset, EachCellIsOneByteOfTheSetOrALine) {
    TerminalCharset set = TerminalCharset::eightBit(latin1Encode, latin1Decode, xtermLines);
    struct Case {
        std::uint8_t cp437;
        std::string bytes;
        bool line;
    };
    const Case cases[] = {
        {'A', "A", false},     {0x8A, "\xE8", false},                     // è
        {0xF8, "\xB0", false},                                            // °
        {0xCD, "q", true},     {0xBA, "x", true},     {0xC9, "l", true},  // double lines as single
        {0xC4, "q", true},     {0xB3, "x", true},     {0xDA, "l", true},
        {0xD9, "j", true},     {0xB0, "a", true},     {0xDB, "#", false},  // a shade; a block the set lacks
        {0x01, "?", false},    {0x9E, "?", false},                         // ☺ and ₧: not in the set
        {0x00, " ", false},    {0xFF, "\xA0", false},                      // the PC's blanks
    };
    for (const Case& c : cases) {
        EXPECT_EQ(set.glyph(c.cp437).bytes, c.bytes) << int{c.cp437};
        EXPECT_EQ(set.glyph(c.cp437).lineDrawing, c.line) << int{c.cp437};
    }
}

TEST(EightBitCharset, NeverSendsAByteThatTheTerminalTakesForAControlCode) {
    // A set that puts characters on 0x80-0x9F (as Windows-1252 puts "€").
    auto encode = [](char32_t c) -> std::optional<std::uint8_t> {
        if (c == U'é') return 0x82;
        return latin1Encode(c);
    };
    TerminalCharset set = TerminalCharset::eightBit(encode, latin1Decode, xtermLines);
    for (int cp437 = 0; cp437 < 256; ++cp437)
        for (char byte : set.glyph(static_cast<std::uint8_t>(cp437)).bytes) {
            auto b = static_cast<unsigned char>(byte);
            EXPECT_FALSE((b >= 0x80 && b <= 0x9F) || b < 0x20 || b == 0x7F) << "CP437 " << cp437;
        }
    EXPECT_EQ(set.glyph(0x82).bytes, "?");
}

TEST(EightBitCharset, WithoutLineDrawingTheFramesArePlainCharacters) {
    TerminalCharset set = TerminalCharset::eightBit(latin1Encode, latin1Decode, LineDrawing{});
    EXPECT_EQ(set.glyph(0xCD).bytes, "-");
    EXPECT_EQ(set.glyph(0xBA).bytes, "|");
    EXPECT_EQ(set.glyph(0xC9).bytes, "+");
    EXPECT_EQ(set.glyph(0xB1).bytes, "#");
    EXPECT_FALSE(set.glyph(0xCD).lineDrawing);
    EXPECT_EQ(set.text("Terminale 78x22 — è"), "Terminale 78x22 - \xE8");
}

TEST(EightBitCharset, FramesEnterTheLineDrawingSetOnlyForLinesAndLeaveItAtTheEnd) {
    TerminalStyle style;
    style.charset = TerminalCharset::eightBit(latin1Encode, latin1Decode, xtermLines);
    FrameWriter writer(style);
    TextScreen screen;
    writer.frame(screen);
    screen.locate(3, 1);
    screen.write("\xC9\xCD\xCD\x8A\xCD");  // ╔══è═
    EXPECT_EQ(writer.frame(screen), "\x1b[3;1H\x1b(0lqq\x1b(B\xE8\x1b(0q\x1b(B");
}

// The ansi entry's line-drawing set is an SGR of its own (11 on, 10 off),
// which the SGR 0 that ends bold on such a terminal ends as well: after
// that reset the set is entered again before the next line.
TEST(EightBitCharset, AResetThatEndsAnSgrLineDrawingSetEntersItAgain) {
    const LineDrawing ansiLines{"j\331k\277l\332m\300q\304x\263", "\x1b[11m", "\x1b[10m"};
    TerminalStyle style;
    style.colourModel = ColourModel::eight;
    style.endsAttributesAlone = false;
    style.charset = TerminalCharset::eightBit(latin1Encode, latin1Decode, ansiLines);
    FrameWriter writer(style);
    TextScreen screen;
    writer.frame(screen);
    screen.locate(3, 1);
    screen.setColors(15, 0);
    screen.write("\xDA\xC4");  // ┌─ bright
    screen.setColors(7, 0);
    screen.write("\xC4\xBF");  // ─┐ not bright: bold ends by SGR 0
    EXPECT_EQ(writer.frame(screen), "\x1b[3;1H\x1b[1m\x1b[11m\xDA\xC4\x1b[0;37;40m\x1b[11m\xC4\xBF\x1b[10m");
    // A line-drawing set entered by its own control (SO, ESC ( 0) is not
    // ended by SGR 0: it is not entered again.
    style.charset = TerminalCharset::eightBit(latin1Encode, latin1Decode, xtermLines);
    FrameWriter xterm(style);
    TextScreen again;
    xterm.frame(again);
    again.locate(3, 1);
    again.setColors(15, 0);
    again.write("\xDA");
    again.setColors(7, 0);
    again.write("\xC4");
    EXPECT_EQ(xterm.frame(again), "\x1b[3;1H\x1b[1m\x1b(0l\x1b[0;37;40mq\x1b(B");
}

TEST(EightBitCharset, TypedBytesAreCharactersOfTheSet) {
    TerminalCharset set = TerminalCharset::eightBit(latin1Encode, latin1Decode, xtermLines);
    std::array<std::optional<char32_t>, 128> high{};
    for (int byte = 0x80; byte < 0x100; ++byte)
        high[static_cast<std::size_t>(byte - 0x80)] = set.decodeByte(static_cast<std::uint8_t>(byte));
    KeyDecoder decoder;
    decoder.useEightBitSet(high);
    decoder.feed("\xE8\xB0\xA4\x85x");  // è ° ¤ (no CP437 form) a C1 byte, x
    EXPECT_EQ(decoder.next(), characterKey(0x8A));
    EXPECT_EQ(decoder.next(), characterKey(0xF8));
    EXPECT_EQ(decoder.next(), unmappedCharacter);
    EXPECT_EQ(decoder.next(), unmappedCharacter);
    EXPECT_EQ(decoder.next(), characterKey('x'));
}

TEST(EightBitCharset, TheSetComesFromTheLocaleOrTheSetting) {
    struct Case {
        const char* codeset;
        const char* setting;
        const char* chosen;
    };
    const Case cases[] = {
        {"UTF-8", "", "UTF-8"},
        {"ANSI_X3.4-1968", "", "UTF-8"},  // the C locale
        {"ISO-8859-1", "", "ISO-8859-1"},
        {"ISO-8859-1", "utf-8", "UTF-8"},
        {"UTF-8", "ISO-8859-15", "ISO-8859-15"},
        // ASCII named on purpose (a terminal that shows nothing else) is
        // ASCII: only the C locale's is taken for a UTF-8 terminal
        {"UTF-8", "ASCII", "ASCII"},
        {"ANSI_X3.4-1968", "US-ASCII", "US-ASCII"},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseCharsetName(c.codeset, c.setting), c.chosen) << c.codeset;
}

TEST(EightBitCharset, TheSystemConverterKnowsTheSets) {
    std::optional<TerminalCharset> latin9 = loadCharset("ISO-8859-15", xtermLines);
    ASSERT_TRUE(latin9);
    EXPECT_FALSE(latin9->isUtf8());
    EXPECT_EQ(latin9->glyph(0x8A).bytes, "\xE8");
    EXPECT_EQ(latin9->decodeByte(0xA4), U'€');
    EXPECT_TRUE(loadCharset("utf-8", xtermLines)->isUtf8());
    EXPECT_FALSE(loadCharset("no-such-set", xtermLines));
    std::optional<TerminalCharset> ascii = loadCharset("ASCII", xtermLines);
    ASSERT_TRUE(ascii);
    EXPECT_EQ(ascii->glyph(0x8A).bytes, "?");  // no "è" in ASCII
    EXPECT_TRUE(ascii->glyph(0xCD).lineDrawing);
}

}  // namespace
}  // namespace console
