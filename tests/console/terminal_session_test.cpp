// The terminal session's decisions, over a scripted port on a virtual clock.
#include "console/core/terminal_session.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/core/console.hpp"
#include "console/core/cp437.hpp"
#include "console/core/row_view.hpp"
#include "tests/support/fake_terminal_port.hpp"

namespace console {
namespace {

using namespace std::chrono_literals;
using testing_port::FakeTerminalPort;

// Empties the buffer, oldest key first, so a test can compare all that one wait delivered and
// start the next wait with an empty buffer.
std::vector<Key> drain(KeyBuffer& keys) {
    std::vector<Key> out;
    while (std::optional<Key> key = keys.pop()) out.push_back(*key);
    return out;
}

// Text written at a place, as the console does.
void put(TextScreen& screen, int row, int column, std::string_view utf8) {
    // The text takes the colours the screen has at this moment, so a test that needs another
    // background calls setColors() first. After conversion each character fills one cell: "╚══╝"
    // is four.
    screen.locate(row, column);
    screen.write(utf8ToCp437(utf8));
}

int bellsIn(const std::string& bytes) { return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\a')); }

// "PROVA" is the mark that the tests look for in the written bytes to tell whether the screen was
// drawn.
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
    // Traced: a lone Esc at 0 ms is decided at 25 ms. With "[A" at 30 ms the Esc has already gone
    // out, so the two bytes are plain characters. In the last-byte case the "1" at 20 ms starts
    // the silence again, giving 20 + 25 = 45 ms, and the unfinished sequence becomes one unknown
    // key.
    const Case cases[] = {
        {"lone Esc", {{0ms, "\x1b"}}, {keys::escape}, 25ms},
        {"rest of the sequence in time", {{0ms, "\x1b"}, {10ms, "[A"}}, {keys::up}, 10ms},
        {"rest of the sequence too late",
         {{0ms, "\x1b"}, {30ms, "[A"}},
         {keys::escape, characterKey('['), characterKey('A')},
         30ms},
        {"the silence counts from the last byte", {{0ms, "\x1b["}, {20ms, "1"}}, {keys::unknown}, 45ms},
        {"a plain key at once", {{5ms, "a"}}, {characterKey('a')}, 5ms},
    };
    for (const Case& c : cases) {
        FakeTerminalPort port;
        for (const auto& [at, bytes] : c.typed) port.typeAt(at, bytes);
        TerminalSession session(port, TerminalProfile{});
        KeyBuffer keys;
        std::vector<Key> got;
        // Stops at the expected number of keys, so that the clock read below still shows when the
        // last of them was decided; one more wait without a deadline could move it on.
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
    // The gap runs from the end of one tone to the start of the next. A tone from 0 to 100 ms
    // followed by one at 200 ms leaves 100 ms and joins; one at 300 ms leaves 200 ms and rings
    // again. A tone with zero frequency or zero length counts as silent.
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
            // Finishing after each tone lets a pending bell go out before the next tone comes, so
            // the joining has to hold across separate writes.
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
    // A window of the default size gets no notice and no request to grow, so nothing at all is
    // written before the first frame.
    EXPECT_EQ(port.written(), "");
    session.present(sampleScreen());
    // Frame and bell share one write, with the bell as its last byte.
    ASSERT_EQ(port.writes().size(), 1u);
    EXPECT_EQ(port.lastWrite().back(), '\a');
}

TEST(TerminalSessionSize, KeysTypedWhileTooSmallAreDroppedAndGrowingBackRedraws) {
    FakeTerminalPort port(TerminalSize{20, 60});
    // The events have to be scheduled before the session is built, because on a small window its
    // constructor already waits on the port and moves the clock.
    port.typeAt(500ms, "abc").resizeAt(1s, TerminalSize{25, 80}).typeAt(2s, "d");
    TerminalSession session(port, TerminalProfile{});
    // The notice gives columns before rows, the reverse of the order in TerminalSize.
    EXPECT_NE(port.written().find("Terminale 60x20: servono almeno 80x24 — ingrandisci la"), std::string::npos);
    session.present(sampleScreen());
    EXPECT_EQ(port.written().find("PROVA"), std::string::npos) << "nothing drawn on a small window";

    KeyBuffer keys;
    // One wait covers everything: it drops "abc" at 500 ms, redraws at the resize at 1 s and
    // returns only for the "d" at 2 s.
    ASSERT_EQ(session.waitForInput(keys, std::nullopt), WaitResult::input);
    EXPECT_EQ(drain(keys), std::vector<Key>{characterKey('d')});
    EXPECT_NE(port.written().find("PROVA"), std::string::npos) << "growing back draws the screen";
    EXPECT_EQ(session.videoMode(), colourTextMode);
}

// Asked for the video mode on a window too small, the session waits behind
// the notice, with no time limit, until the window is large enough, in
// however many steps it grows; keys typed meanwhile are dropped. A terminal
// that goes away meanwhile ends the wait.
TEST(TerminalSessionSize, TheVideoModeWaitsForTheWindowToGrow) {
    struct Case {
        const char* name;
        std::vector<std::pair<Duration, TerminalSize>> resizes;
        int mode;
        Duration answeredAt;
        const char* noticeShown;  // nullptr: none
    };
    // Growing at 10 ms falls within the constructor's wait for an answer to its resize request, so
    // no notice appears. In the stepped case 79x23 is still one short on both sides and gets a
    // notice with its own size; 80x24 is enough.
    const Case cases[] = {
        {"grown before the notice", {{10ms, {25, 80}}}, colourTextMode, 10ms, nullptr},
        {"grown minutes later", {{300s, {25, 80}}}, colourTextMode, 300s, "Terminale 71x20"},
        {"grown in steps", {{2s, {22, 70}}, {3s, {23, 79}}, {4s, {24, 80}}}, colourTextMode, 4s, "Terminale 79x23"},
        {"never grown, the terminal goes", {}, unusableMode, 0ms, "Terminale 71x20"},
    };
    for (const Case& c : cases) {
        FakeTerminalPort port(TerminalSize{20, 71});
        for (const auto& [at, size] : c.resizes) port.resizeAt(at, size);
        const bool grows = !c.resizes.empty();
        // These keys come one second before the window is large enough and have to vanish. The 10
        // ms case has no room for them, as their time would be negative.
        if (grows && c.answeredAt > 1s) port.typeAt(c.answeredAt - 1s, "xyz");
        if (grows) port.typeAt(c.answeredAt + 1s, "k");
        TerminalSession session(port, TerminalProfile{});
        // This call blocks until the window has grown or the terminal is gone. The clock is
        // virtual, so the 300 s case costs no real time.
        EXPECT_EQ(session.videoMode(), c.mode) << c.name;
        if (c.noticeShown) {
            EXPECT_NE(port.written().find(c.noticeShown), std::string::npos) << c.name;
        } else {
            EXPECT_EQ(port.written().find("Terminale"), std::string::npos) << c.name;
        }
        // Without a resize the terminal ends up closed: there is no key to wait for, and the
        // answeredAt of that case is not used.
        if (!grows) continue;
        EXPECT_EQ(port.now(), c.answeredAt) << c.name;
        KeyBuffer keys;
        ASSERT_EQ(session.waitForInput(keys, std::nullopt), WaitResult::input) << c.name;
        EXPECT_EQ(drain(keys), std::vector<Key>{characterKey('k')}) << c.name;
    }
}

// Whatever the terminal showed is lost: the next bytes clear it and draw
// every cell, not only the cells changed since the last frame.
TEST(TerminalSessionRedraw, ResizeSuspendAndContinueDrawTheWholeScreen) {
    struct Case {
        const char* name;
        void (*happen)(FakeTerminalPort&);
        // Ctrl-Z makes the session suspend the program itself. After a stop from outside it only
        // has to take the terminal modes again.
        int suspends, retakes;
    };
    const Case cases[] = {
        {"resize",
         [](FakeTerminalPort& p) {
             p.resizeAt(1ms, TerminalSize{30, 100});
         },
         0, 0},
        {"Ctrl-Z", [](FakeTerminalPort& p) { p.suspendAt(1ms); }, 1, 0},
        {"stopped and continued from outside", [](FakeTerminalPort& p) { p.continueAt(1ms); }, 0, 1},
    };
    for (const Case& c : cases) {
        FakeTerminalPort port;
        c.happen(port);
        // The key comes after the event at 1 ms, so the wait has to deal with the event before it
        // can return.
        port.typeAt(2ms, "a");
        TerminalSession session(port, TerminalProfile{});
        session.present(sampleScreen());
        // Only bytes after this point are searched, as the first frame holds "PROVA" too.
        std::size_t firstFrame = port.written().size();
        KeyBuffer keys;
        ASSERT_EQ(session.waitForInput(keys, std::nullopt), WaitResult::input) << c.name;
        std::string after = port.written().substr(firstFrame);
        EXPECT_NE(after.find("\x1b[2J"), std::string::npos) << c.name;
        EXPECT_NE(after.find("PROVA"), std::string::npos) << c.name;
        // The screen has 25 x 80 = 2000 cells and each takes at least one byte, so a frame of
        // changed cells alone could not be this long.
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
        // A refused write is only remembered by present(). The input counts as closed once a wait
        // has returned closed, so the program learns of it at a wait.
        EXPECT_FALSE(session.inputClosed()) << c.name << ": the program has not been told yet";
        KeyBuffer keys;
        EXPECT_EQ(session.waitForInput(keys, std::nullopt), WaitResult::closed) << c.name;
        // The closed state lasts: a later wait gives the same result and not a timeout, even with
        // a deadline.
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
    // The 10 s deadline is a point on the clock as well. The key due at 5 s ends the wait there,
    // unharmed by the earlier timeout.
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
    // Three keys are lost in one burst, yet they ring a single bell.
    EXPECT_EQ(bellsIn(port.written()), 1);
}

TEST(TerminalSessionKeys, TheTerminalsOwnKeyStringsComeFirst) {
    TerminalProfile profile;
    profile.keys.emplace_back("\x1b[11~", keys::f1);
    profile.keys.emplace_back("\x1bOw", keys::f10);  // a keypad digit elsewhere
    FakeTerminalPort port;
    // Both strings arrive in one burst with no silence between them, so the decoder has to split
    // them by the profile's strings, and one wait delivers both keys.
    port.typeAt(1ms, "\x1b[11~\x1bOw");
    TerminalSession session(port, profile);
    KeyBuffer keys;
    ASSERT_EQ(session.waitForInput(keys, std::nullopt), WaitResult::input);
    EXPECT_EQ(drain(keys), (std::vector<Key>{keys::f1, keys::f10}));
}

TEST(TerminalSessionSize, ASmallWindowIsAskedOnceToGrow) {
    struct Case {
        const char* name;
        TerminalSize start;
        std::optional<Duration> answeredAt;
        Duration startedAt;
        bool asked;
    };
    // startedAt is the clock when the constructor returns. A terminal that grows at 40 ms ends the
    // wait at once; one that does not answer costs the full resizeAnswerWait, after which the
    // session starts with the window as it is.
    const Case cases[] = {
        {"80x25 is not asked", {25, 80}, std::nullopt, 0ms, false},
        {"a terminal that grows", {24, 80}, 40ms, 40ms, true},
        {"a terminal that ignores it", {24, 80}, std::nullopt, resizeAnswerWait, true},
        {"much too small", {20, 60}, std::nullopt, resizeAnswerWait, true},
    };
    for (const Case& c : cases) {
        FakeTerminalPort port(c.start);
        if (c.answeredAt) port.resizeAt(*c.answeredAt, TerminalSize{25, 80});
        TerminalSession session(port, TerminalProfile{});
        EXPECT_EQ(port.written().starts_with(std::string(windowSizeQuestion) + "\x1b[8;"), c.asked) << c.name;
        EXPECT_EQ(port.now(), c.startedAt) << c.name;
        if (c.answeredAt) {
            EXPECT_EQ(session.videoMode(), colourTextMode) << c.name;
        }
    }
}

// The window is put back to the size it had only where the program made it
// grow: the terminal told its size first (CSI 18 t) and then took the
// request; a window the user resizes afterwards is theirs.
TEST(TerminalSessionSize, TheWindowIsPutBackOnlyWhereTheProgramGrewIt) {
    struct Case {
        const char* name;
        TerminalSize start;
        const char* answer;  // nullptr: the terminal does not say
        bool grows;
        std::optional<TerminalSize> userResize;
        const char* finalBytes;
    };
    const Case cases[] = {
        {"grown, put back", {24, 80}, "\x1b[8;24;80t", true, std::nullopt, "\x1b[8;24;80t"},
        {"a wide short one", {20, 120}, "\x1b[8;20;120t", true, std::nullopt, "\x1b[8;20;120t"},
        {"it grows but does not say", {24, 80}, nullptr, true, std::nullopt, ""},
        {"it says but does not grow", {24, 80}, "\x1b[8;24;80t", false, std::nullopt, ""},
        {"80x25 from the start", {25, 80}, nullptr, false, std::nullopt, ""},
        {"resized by the user", {24, 80}, "\x1b[8;24;80t", true, TerminalSize{40, 100}, ""},
    };
    for (const Case& c : cases) {
        FakeTerminalPort port(c.start);
        // The answer at 5 ms comes before the growth at 10 ms, so it reports the size the window
        // had at first, which is the size to put back.
        if (c.answer) port.typeAt(5ms, c.answer);
        // The size the session is expected to request, each side raised on its own: 20 rows by 120
        // columns becomes 25 by 120.
        const TerminalSize asked{std::max(c.start.rows, 25), std::max(c.start.columns, 80)};
        if (c.grows) port.resizeAt(10ms, asked);
        // This falls after the constructor has returned and before the key at 2 s, so the wait
        // below sees it as a change made by the user.
        if (c.userResize) port.resizeAt(1s, *c.userResize);
        port.typeAt(2s, "k");
        TerminalSession session(port, TerminalProfile{});
        // Every case here has at least 80 columns, so the rows alone decide whether the session
        // asks.
        EXPECT_EQ(port.written().starts_with(std::string(windowSizeQuestion) + "\x1b[8;"), c.start.rows < 25) << c.name;
        KeyBuffer keys;
        session.present(sampleScreen());
        ASSERT_EQ(session.waitForInput(keys, std::nullopt), WaitResult::input) << c.name;
        EXPECT_EQ(drain(keys), std::vector<Key>{characterKey('k')}) << c.name << ": the answer is no key";
        // Read while the session still exists: the port has to hold the closing bytes by now, not
        // get them from the destructor.
        EXPECT_EQ(port.finalBytes(), c.finalBytes) << c.name;
    }
}

// The request asks for 80x25 at least and never for less than the window
// has: a wide window one row short keeps its width.
TEST(TerminalSessionSize, TheGrowRequestNeverShrinksASide) {
    struct Case {
        TerminalSize size;
        const char* request;
    };
    const Case cases[] = {
        {{24, 80}, "\x1b[8;25;80t"},
        {{24, 120}, "\x1b[8;25;120t"},
        {{40, 60}, "\x1b[8;40;80t"},
        {{20, 60}, "\x1b[8;25;80t"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resizeRequest(c.size), c.request) << c.size.rows << "x" << c.size.columns;
        FakeTerminalPort port(c.size);
        TerminalSession session(port, TerminalProfile{});
        EXPECT_TRUE(port.written().starts_with(std::string(windowSizeQuestion) + c.request)) << c.request;
    }
}

// Ctrl-Z, or a stop and continue from outside, while the start waits for
// the window to grow: the program stops, or takes its modes again, as at
// any other time, and is not left running with the Ctrl-Z lost.
TEST(TerminalSessionSize, CtrlZWhileWaitingForTheWindowToGrowIsNotLost) {
    FakeTerminalPort port(TerminalSize{24, 80});
    // Both events fall within the constructor's wait for the window to grow, so the two counts
    // below are reached before the test makes any other call on the session.
    port.suspendAt(50ms).continueAt(100ms);
    TerminalSession session(port, TerminalProfile{});
    EXPECT_EQ(port.suspends(), 1);
    EXPECT_EQ(port.retakes(), 1);
    session.present(sampleScreen());
    EXPECT_NE(port.lastWrite().find("PROVA"), std::string::npos);
}

// 80x24: the screen without one row that has nothing to read; the rows
// below it move up one.
TEST(TerminalSessionSize, OneRowShortShowsTheScreenWithoutABlankRow) {
    FakeTerminalPort port(TerminalSize{24, 80});
    TerminalSession session(port, TerminalProfile{});
    EXPECT_EQ(session.videoMode(), colourTextMode) << "the programs run";
    TextScreen screen;
    screen.setColors(15, 1);
    screen.clear();
    for (int row = 1; row <= 25; ++row)
        if (row != 7) put(screen, row, 1, "riga " + std::to_string(row));
    session.present(screen);
    EXPECT_EQ(session.hiddenRow(), 7);
    std::string frame = port.lastWrite();
    EXPECT_NE(frame.find("\x1b[7;1Hriga 8"), std::string::npos);
    EXPECT_NE(frame.find("\x1b[24;1Hriga 25"), std::string::npos);
    EXPECT_EQ(frame.find("\x1b[25;"), std::string::npos) << "nothing below the terminal's last row";

    // The hidden row gains text: another row is left out, and the screen is
    // drawn again in its new places.
    put(screen, 7, 1, "riga 7");
    // Seven blanks cover "riga 12" exactly and make row 12 the only blank one.
    put(screen, 12, 1, "       ");
    session.present(screen);
    EXPECT_EQ(session.hiddenRow(), 12);
    EXPECT_NE(port.lastWrite().find("\x1b[7;1Hriga 7"), std::string::npos);
    EXPECT_NE(port.lastWrite().find("\x1b[12;1Hriga 13"), std::string::npos);
}

TEST(RowView, TheRowLeftOutHasNothingToRead) {
    struct Case {
        const char* name;
        void (*draw)(TextScreen&);
        std::optional<int> current;
        int hidden;
    };
    // The order of choice: the row already hidden if it still has nothing to read, then the lowest
    // blank row, then a row of frame or shade characters, then the one with the fewest letters.
    // With text only in row 25 the choice is 24; a visible cursor in row 24 makes it 23, and a
    // current row of 10 stays although 24 is lower.
    const Case cases[] = {
        {"the lowest blank row", [](TextScreen& s) { put(s, 25, 1, "piede"); }, std::nullopt, 24},
        {"a blank row on two backgrounds is a field, not blank",
         [](TextScreen& s) {
             // Row 9 holds only frame characters, so it is the row left to choose once row 3,
             // blank but on two backgrounds, is ruled out.
             for (int row = 1; row <= 25; ++row) put(s, row, 1, row == 9 ? "╚══╝" : "testo");
             put(s, 3, 1, "     ");
             s.setColors(0, 7);
             put(s, 3, 10, "      ");
         },
         std::nullopt, 9},
        {"a frame line when no row is blank",
         [](TextScreen& s) {
             for (int row = 1; row <= 25; ++row) put(s, row, 1, row == 5 ? "╔═══╗ ░▒▓" : "testo");
         },
         std::nullopt, 5},
        {"not the row of a visible cursor",
         [](TextScreen& s) {
             put(s, 25, 1, "piede");
             s.locate(24, 3);
             s.setCursorVisible(true);
         },
         std::nullopt, 23},
        {"the row left out stays out while it has nothing", [](TextScreen& s) { put(s, 25, 1, "piede"); }, 10, 10},
        {"the fewest letters when nothing else will do",
         [](TextScreen& s) {
             for (int row = 1; row <= 25; ++row) put(s, row, 1, row == 14 ? "x" : "testo");
         },
         std::nullopt, 14},
    };
    for (const Case& c : cases) {
        TextScreen screen;
        screen.setColors(7, 1);
        screen.clear();
        c.draw(screen);
        EXPECT_EQ(rowToHide(screen, c.current), c.hidden) << c.name;
    }
}

}  // namespace
}  // namespace console
