// The terminal session's decisions, over a scripted port on a virtual clock.
#include "console/core/terminal_session.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/core/console.hpp"
#include "tests/console/fake_terminal_port.hpp"

namespace console {
namespace {

using namespace std::chrono_literals;
using testing_port::FakeTerminalPort;

std::vector<Key> drain(KeyBuffer& keys) {
    std::vector<Key> out;
    while (std::optional<Key> key = keys.pop()) out.push_back(*key);
    return out;
}

int bellsIn(const std::string& bytes) { return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\a')); }

TextScreen sampleScreen() {
    TextScreen screen;
    screen.setColors(15, 1);
    screen.clear();
    screen.write("PROVA");
    return screen;
}

// When the Esc key is decided: after 25 ms without another byte, and a
// sequence whose rest comes sooner is one key.
TEST(TerminalSessionEscape, LoneEscWaitsForTheSilence) {
    struct Case {
        const char* name;
        std::vector<std::pair<Duration, std::string>> typed;
        std::vector<Key> keys;
        Duration decidedAt;
    };
    const Case cases[] = {
        {"lone Esc", {{0ms, "\x1b"}}, {keys::escape}, 25ms},
        {"rest of the sequence in time", {{0ms, "\x1b"}, {10ms, "[A"}}, {keys::up}, 10ms},
        {"rest of the sequence too late", {{0ms, "\x1b"}, {30ms, "[A"}},
         {keys::escape, characterKey('['), characterKey('A')}, 30ms},
        {"the silence counts from the last byte", {{0ms, "\x1b["}, {20ms, "1"}}, {keys::unknown}, 45ms},
        {"a plain key at once", {{5ms, "a"}}, {characterKey('a')}, 5ms},
    };
    for (const Case& c : cases) {
        FakeTerminalPort port;
        for (const auto& [at, bytes] : c.typed) port.typeAt(at, bytes);
        TerminalSession session(port, TerminalProfile{});
        KeyBuffer keys;
        std::vector<Key> got;
        while (got.size() < c.keys.size() && session.waitForInput(keys, std::nullopt) == WaitResult::input) {
            for (Key key : drain(keys)) got.push_back(key);
        }
        EXPECT_EQ(got, c.keys) << c.name;
        EXPECT_EQ(port.now(), c.decidedAt) << c.name;
    }
}

TEST(TerminalSessionSound, TonesThatFollowEachOtherRingOneBell) {
    struct Case {
        const char* name;
        std::vector<Tone> tones;
        int bells;
    };
    const Case cases[] = {
        {"one tune", {{440, 0ms, 100ms}, {660, 100ms, 100ms}, {880, 200ms, 100ms}}, 1},
        {"a gap shorter than two ticks joins", {{440, 0ms, 100ms}, {660, 200ms, 100ms}}, 1},
        {"a longer gap rings again", {{440, 0ms, 100ms}, {660, 300ms, 100ms}}, 2},
        {"silent tones ring nothing", {{0, 0ms, 100ms}, {440, 0ms, 0ms}}, 0},
    };
    for (const Case& c : cases) {
        FakeTerminalPort port;
        TerminalSession session(port, TerminalProfile{});
        for (const Tone& tone : c.tones) {
            session.tone(tone);
            session.finish();  // as the program's next wait would
        }
        EXPECT_EQ(bellsIn(port.written()), c.bells) << c.name;
    }
}

TEST(TerminalSessionSound, BellGoesOutWithTheNextFrameNotBeforeIt) {
    FakeTerminalPort port;
    TerminalSession session(port, TerminalProfile{});
    session.bell();
    EXPECT_EQ(port.written(), "");
    session.present(sampleScreen());
    ASSERT_EQ(port.writes().size(), 1u);
    EXPECT_EQ(port.lastWrite().back(), '\a');
}

TEST(TerminalSessionSize, KeysTypedWhileTooSmallAreDroppedAndGrowingBackRedraws) {
    FakeTerminalPort port(TerminalSize{20, 60});
    port.typeAt(10ms, "abc").resizeAt(20ms, TerminalSize{25, 80}).typeAt(30ms, "d");
    TerminalSession session(port, TerminalProfile{});
    EXPECT_NE(port.written().find(smallTerminalText), std::string::npos);
    EXPECT_EQ(session.videoMode(), unusableMode);
    session.present(sampleScreen());
    EXPECT_EQ(port.written().find("PROVA"), std::string::npos) << "nothing drawn on a small window";

    KeyBuffer keys;
    ASSERT_EQ(session.waitForInput(keys, std::nullopt), WaitResult::input);
    EXPECT_EQ(drain(keys), std::vector<Key>{characterKey('d')});
    EXPECT_NE(port.written().find("PROVA"), std::string::npos) << "growing back draws the screen";
    EXPECT_EQ(session.videoMode(), colourTextMode);
}

// Whatever the terminal showed is lost: the next bytes clear it and draw
// every cell, not only the cells changed since the last frame.
TEST(TerminalSessionRedraw, ResizeSuspendAndContinueDrawTheWholeScreen) {
    struct Case {
        const char* name;
        void (*happen)(FakeTerminalPort&);
        int suspends, retakes;
    };
    const Case cases[] = {
        {"resize", [](FakeTerminalPort& p) { p.resizeAt(1ms, TerminalSize{30, 100}); }, 0, 0},
        {"Ctrl-Z", [](FakeTerminalPort& p) { p.suspendAt(1ms); }, 1, 0},
        {"stopped and continued from outside", [](FakeTerminalPort& p) { p.continueAt(1ms); }, 0, 1},
    };
    for (const Case& c : cases) {
        FakeTerminalPort port;
        c.happen(port);
        port.typeAt(2ms, "a");
        TerminalSession session(port, TerminalProfile{});
        session.present(sampleScreen());
        std::size_t firstFrame = port.written().size();
        KeyBuffer keys;
        ASSERT_EQ(session.waitForInput(keys, std::nullopt), WaitResult::input) << c.name;
        std::string after = port.written().substr(firstFrame);
        EXPECT_NE(after.find("\x1b[2J"), std::string::npos) << c.name;
        EXPECT_NE(after.find("PROVA"), std::string::npos) << c.name;
        EXPECT_GT(after.size(), 2000u) << c.name;
        EXPECT_EQ(port.suspends(), c.suspends) << c.name;
        EXPECT_EQ(port.retakes(), c.retakes) << c.name;
    }
}

TEST(TerminalSessionClosed, HangUpOrARefusedWriteClosesTheInputForGood) {
    struct Case {
        const char* name;
        void (*setUp)(FakeTerminalPort&);
    };
    const Case cases[] = {
        {"hang-up", [](FakeTerminalPort& p) { p.hangUpAt(5ms); }},
        {"write refused", [](FakeTerminalPort& p) { p.failWritesAfter(0); }},
    };
    for (const Case& c : cases) {
        FakeTerminalPort port;
        c.setUp(port);
        port.typeAt(10s, "a");  // never reached
        TerminalSession session(port, TerminalProfile{});
        session.present(sampleScreen());
        EXPECT_FALSE(session.inputClosed()) << c.name << ": the program has not been told yet";
        KeyBuffer keys;
        EXPECT_EQ(session.waitForInput(keys, std::nullopt), WaitResult::closed) << c.name;
        EXPECT_EQ(session.waitForInput(keys, 1s), WaitResult::closed) << c.name;
        EXPECT_TRUE(session.inputClosed()) << c.name;
        EXPECT_LT(port.now(), 10s) << c.name;
    }
}

TEST(TerminalSessionWaits, DeadlinePassesOnTheClockWithOneWait) {
    FakeTerminalPort port;
    port.typeAt(5s, "a");
    TerminalSession session(port, TerminalProfile{});
    KeyBuffer keys;
    EXPECT_EQ(session.waitForInput(keys, 2s), WaitResult::timeout);
    EXPECT_EQ(port.now(), 2s);
    EXPECT_LE(port.waits(), 2) << "a wait blocks; it does not poll";
    EXPECT_EQ(session.waitForInput(keys, 10s), WaitResult::input);
    EXPECT_EQ(port.now(), 5s);
}

TEST(TerminalSessionKeys, FullTypeAheadRingsTheBellAndKeepsTheFirstKeys) {
    FakeTerminalPort port;
    port.typeAt(1ms, std::string(KeyBuffer::capacity + 3, 'k'));
    TerminalSession session(port, TerminalProfile{});
    KeyBuffer keys;
    ASSERT_EQ(session.waitForInput(keys, std::nullopt), WaitResult::input);
    EXPECT_EQ(keys.size(), KeyBuffer::capacity);
    EXPECT_EQ(bellsIn(port.written()), 1);
}

TEST(TerminalSessionKeys, TheTerminalsOwnKeyStringsComeFirst) {
    TerminalProfile profile;
    profile.keys.emplace_back("\x1b[11~", keys::f1);
    profile.keys.emplace_back("\x1bOw", keys::f10);  // a keypad digit elsewhere
    FakeTerminalPort port;
    port.typeAt(1ms, "\x1b[11~\x1bOw");
    TerminalSession session(port, profile);
    KeyBuffer keys;
    ASSERT_EQ(session.waitForInput(keys, std::nullopt), WaitResult::input);
    EXPECT_EQ(drain(keys), (std::vector<Key>{keys::f1, keys::f10}));
}

}  // namespace
}  // namespace console
