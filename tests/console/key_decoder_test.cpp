#include "console/core/key_decoder.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace console {
namespace {

std::vector<Key> drain(KeyDecoder& decoder) {
    std::vector<Key> keys;
    while (std::optional<Key> key = decoder.next()) keys.push_back(*key);
    return keys;
}

// Feeds the bytes in one piece, then (like the device after a silence)
// decides whatever is still held.
std::vector<Key> decodeAll(std::string_view bytes) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    decoder.timeOut();
    return drain(decoder);
}

struct SequenceCase {
    const char* name;
    std::string bytes;
    Key key;
    friend std::ostream& operator<<(std::ostream& out, const SequenceCase& c) { return out << c.name; }
};

class KeySequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequence, IsOnePcKeyWithoutWaiting) {
    KeyDecoder decoder;
    decoder.feed(GetParam().bytes);
    EXPECT_FALSE(decoder.holding()) << "a complete sequence must not wait for the Esc timeout";
    std::vector<Key> keys = drain(decoder);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, KeySequence,
    testing::Values(
        // xterm
        SequenceCase{"xtermF1", "\x1bOP", keys::f1}, SequenceCase{"xtermF4", "\x1bOS", keys::f4},
        SequenceCase{"xtermF5", "\x1b[15~", keys::f5}, SequenceCase{"xtermF6", "\x1b[17~", keys::f6},
        SequenceCase{"xtermF10", "\x1b[21~", keys::f10}, SequenceCase{"xtermF11", "\x1b[23~", keys::f11},
        SequenceCase{"xtermF12", "\x1b[24~", keys::f12}, SequenceCase{"xtermUp", "\x1b[A", keys::up},
        SequenceCase{"xtermDown", "\x1b[B", keys::down}, SequenceCase{"xtermRight", "\x1b[C", keys::right},
        SequenceCase{"xtermLeft", "\x1b[D", keys::left}, SequenceCase{"xtermHome", "\x1b[H", keys::home},
        SequenceCase{"xtermEnd", "\x1b[F", keys::end}, SequenceCase{"appUp", "\x1bOA", keys::up},
        SequenceCase{"appHome", "\x1bOH", keys::home}, SequenceCase{"insert", "\x1b[2~", keys::insert},
        SequenceCase{"delete", "\x1b[3~", keys::del}, SequenceCase{"pageUp", "\x1b[5~", keys::pageUp},
        SequenceCase{"pageDown", "\x1b[6~", keys::pageDown}, SequenceCase{"keypadEnter", "\x1bOM", keys::enter},
        SequenceCase{"keypadDigit", "\x1bOq", characterKey('1')},
        // with modifiers: the same PC key
        SequenceCase{"ctrlUp", "\x1b[1;5A", keys::up}, SequenceCase{"shiftF1", "\x1b[1;2P", keys::f1},
        SequenceCase{"ctrlF5", "\x1b[15;5~", keys::f5}, SequenceCase{"altDelete", "\x1b[3;3~", keys::del},
        SequenceCase{"oldXtermShiftF1", "\x1bO2P", keys::f1},
        // Linux console
        SequenceCase{"linuxF1", "\x1b[[A", keys::f1}, SequenceCase{"linuxF5", "\x1b[[E", keys::f5},
        SequenceCase{"linuxHome", "\x1b[1~", keys::home}, SequenceCase{"linuxEnd", "\x1b[4~", keys::end},
        // rxvt
        SequenceCase{"rxvtF1", "\x1b[11~", keys::f1}, SequenceCase{"rxvtF4", "\x1b[14~", keys::f4},
        SequenceCase{"rxvtHome", "\x1b[7~", keys::home}, SequenceCase{"rxvtEnd", "\x1b[8~", keys::end},
        SequenceCase{"rxvtShiftF3", "\x1b[25~", keys::f3}, SequenceCase{"rxvtShiftF10", "\x1b[34~", keys::f10},
        SequenceCase{"rxvtShiftF1Dollar", "\x1b[11$", keys::f1}, SequenceCase{"rxvtCtrlF2", "\x1b[12^", keys::f2},
        SequenceCase{"rxvtShiftUp", "\x1b[a", keys::up}, SequenceCase{"rxvtCtrlLeft", "\x1bOd", keys::left},
        SequenceCase{"rxvtAltUp", "\x1b\x1b[A", keys::up},
        // tmux/screen (TERM=screen, vt220 keys)
        SequenceCase{"screenF1", "\x1bOP", keys::f1}, SequenceCase{"screenHome", "\x1b[1~", keys::home},
        SequenceCase{"tmuxShiftRight", "\x1b[1;2C", keys::right},
        // Alt+digits for terminals that keep F1 for themselves
        SequenceCase{"alt1",
                     "\x1b"
                     "1",
                     keys::f1},
        SequenceCase{"alt9",
                     "\x1b"
                     "9",
                     keys::f9},
        SequenceCase{"alt0",
                     "\x1b"
                     "0",
                     keys::f10},
        // single bytes
        SequenceCase{"cr", "\r", keys::enter}, SequenceCase{"lf", "\n", keys::enter},
        SequenceCase{"crlf", "\r\n", keys::enter}, SequenceCase{"del", "\x7f", keys::backspace},
        SequenceCase{"ctrlH", "\b", keys::backspace}, SequenceCase{"tab", "\t", keys::tab},
        SequenceCase{"letter", "a", characterKey('a')}, SequenceCase{"ctrlS", "\x13", characterKey(0x13)},
        // UTF-8: one key, its CP437 code, or one refused code
        SequenceCase{"eGrave", "è", characterKey(0x8A)}, SequenceCase{"degree", "°", characterKey(0xF8)},
        SequenceCase{"euro", "€", unmappedCharacter}, SequenceCase{"emoji", "😀", unmappedCharacter},
        SequenceCase{"smileyIsNoControlKey", "☺", unmappedCharacter},
        SequenceCase{"fixtermsEnter", "\x1b[13;5u", keys::enter},
        // unknown sequences: one unused extended key, not a burst of characters
        SequenceCase{"unknownCsi", "\x1b[99~", keys::unknown}, SequenceCase{"ctrlF2", "\x1b[1;5Q", keys::f2},
        SequenceCase{"privateReport", "\x1b[?1;2c", keys::unknown}, SequenceCase{"altLetter", "\x1bx", keys::unknown},
        SequenceCase{"unknownSs3", "\x1bOz", keys::unknown}, SequenceCase{"nul", std::string(1, '\0'), keys::unknown}));

// A mouse report, in every form, is no key at all: not characters in a
// field, and not a refused key either (a wheel turned over the window would
// ring a bell a notch). The key after it comes through alone.
TEST(KeyDecoder, MouseReportsAreNoKeys) {
    const std::string reports[] = {
        "\x1b[M J2",           // X10 click, the bytes that once typed "J2"
        "\x1b[M`**",           // X10 wheel up
        "\x1b[Ma**",           // X10 wheel down
        "\x1b[M\xe0\xff\x80",  // X10 far out in a wide window
        "\x1b[<0;10;5M",       // SGR press
        "\x1b[<0;10;5m",       // SGR release
        "\x1b[<64;10;5M",      // SGR wheel
        "\x1b[32;10;5M",       // urxvt
        "\x1b[96;10;5M",       // urxvt wheel
    };
    for (const std::string& report : reports) {
        KeyDecoder decoder;
        decoder.feed(report + "a");
        EXPECT_FALSE(decoder.holding()) << testing::PrintToString(report);
        EXPECT_EQ(drain(decoder), std::vector<Key>{characterKey('a')}) << testing::PrintToString(report);
        KeyDecoder eightBit;
        eightBit.useEightBitSet({});
        eightBit.feed(report);
        EXPECT_EQ(drain(eightBit), std::vector<Key>{}) << "8-bit set: " << testing::PrintToString(report);
    }
}

// The terminal's answer to "how large is the window" (CSI 18 t) is no key,
// even split across reads; its size is kept for the session.
TEST(KeyDecoder, WindowSizeReportsAreNoKeys) {
    KeyDecoder decoder;
    decoder.feed("x\x1b[8;2");
    decoder.feed("4;80tb");
    EXPECT_EQ(drain(decoder), (std::vector<Key>{characterKey('x'), characterKey('b')}));
    const std::optional<WindowSizeReport> report = decoder.takeWindowSizeReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->rows, 24);
    EXPECT_EQ(report->columns, 80);
    EXPECT_FALSE(decoder.takeWindowSizeReport()) << "taken once";
    decoder.feed("\x1b[4;600;800t\x1b[1t");  // pixel size, window state: no keys, no size
    EXPECT_EQ(drain(decoder), std::vector<Key>{});
    EXPECT_FALSE(decoder.takeWindowSizeReport());
}

TEST(KeyDecoder, LoneEscIsEscOnlyAfterTheSilence) {
    KeyDecoder decoder;
    decoder.feed("\x1b");
    EXPECT_TRUE(decoder.holding());
    EXPECT_EQ(decoder.next(), std::nullopt);
    decoder.timeOut();
    EXPECT_EQ(drain(decoder), std::vector<Key>{keys::escape});
    EXPECT_FALSE(decoder.holding());
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsStillOneKey) {
    KeyDecoder decoder;
    for (char byte : std::string("\x1b[15;2~")) {
        EXPECT_TRUE(drain(decoder).empty());
        decoder.feed(std::string(1, byte));
    }
    EXPECT_EQ(drain(decoder), std::vector<Key>{keys::f5});
    decoder.feed("\xc3");  // first half of "è"
    EXPECT_TRUE(decoder.holding());
    decoder.feed("\xa8");
    EXPECT_EQ(drain(decoder), std::vector<Key>{characterKey(0x8A)});
}

TEST(KeyDecoder, IncompleteOrBrokenInputGivesOneKeyEach) {
    struct Case {
        std::string bytes;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {"\x1b\x1b", {keys::escape, keys::escape}},  // Esc pressed twice quickly
        {"\x1b[", {keys::unknown}},                  // cut off: no stray "["
        {"\x1b[M J", {keys::unknown}},               // a mouse report cut short
        {"\x1b[1;5", {keys::unknown}},
        {"\x1bOP\x1b[A"
         "a\r",
         {keys::f1, keys::up, characterKey('a'), keys::enter}},
        {"\x1b\r", {keys::escape, keys::enter}},
        {"\x1b[1\x1b[A", {keys::unknown, keys::up}},  // a broken sequence, then a good one
        {"\xe8", {unmappedCharacter}},                // Latin-1 "è": one refusal
        {"\xe2\x82", {unmappedCharacter}},            // "€" cut short
        {"\xc3x", {unmappedCharacter, characterKey('x')}},
        {"\x80\xbf", {unmappedCharacter, unmappedCharacter}},
        {"\xc0\xaf", {unmappedCharacter, unmappedCharacter}},  // overlong "/"
        {"\r\r", {keys::enter, keys::enter}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.keys) << testing::PrintToString(c.bytes);
}

// A sequence that never ends (line noise, a stuck sender) is not held
// until it ends: once it is longer than any key it gives one unknown key,
// and the rest of it is dropped, not typed; after a silence bytes are keys
// again.
TEST(KeyDecoder, EndlessSequenceIsOneKeyAtOnceAndItsRestIsDropped) {
    KeyDecoder decoder;
    decoder.feed("\x1b[");
    decoder.feed(std::string(4096, '1'));
    EXPECT_EQ(drain(decoder), std::vector<Key>{keys::unknown});
    for (int chunk = 0; chunk < 100; ++chunk) decoder.feed(std::string(4096, chunk % 2 == 0 ? ';' : '2'));
    decoder.feed("~x\x1b[A");
    EXPECT_EQ(drain(decoder), (std::vector<Key>{characterKey('x'), keys::up}));

    decoder.feed("\x1b[" + std::string(100, '3'));
    EXPECT_EQ(drain(decoder), std::vector<Key>{keys::unknown});
    EXPECT_TRUE(decoder.holding()) << "more of it may come: wait for the silence";
    decoder.timeOut();
    decoder.feed("1");
    EXPECT_EQ(drain(decoder), std::vector<Key>{characterKey('1')});
}

TEST(KeyDecoder, TerminalKeyStringsComeFirst) {
    KeyDecoder decoder;
    decoder.addSequence("\x1b[25~", keys::f11);  // a terminal whose F11 is rxvt's Shift+F3
    decoder.addSequence("\x1bx", keys::f12);
    decoder.addSequence("\x7f", keys::f1);  // single bytes keep their meaning
    decoder.feed("\x1b[25~\x1bx\x7f");
    EXPECT_EQ(drain(decoder), (std::vector<Key>{keys::f11, keys::f12, keys::backspace}));
    decoder.feed("\x1b[2");  // a prefix of one: wait for more
    EXPECT_TRUE(decoder.holding());
    decoder.feed("5~");
    EXPECT_EQ(drain(decoder), std::vector<Key>{keys::f11});
}

}  // namespace
}  // namespace console
