// The terminal device end to end: the console fixture in a pseudo-terminal.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/terminal/pty_session.hpp"

namespace terminal_test {
namespace {

class ConsoleFixture : public testing::Test {
protected:
    void start(std::vector<std::string> environment = {}) {
        session_ = std::make_unique<PtySession>(CONSOLE_FIXTURE_PATH, std::move(environment));
        // A frame can arrive in pieces: the cursor is placed last.
        ASSERT_TRUE(session_->waitUntil([&] { return session_->screenContains("Modo video: 3") && cursorAt(7, 1); }))
            << screen();
    }
    bool cursorAt(int row, int column) const {
        CursorState cursor = session_->cursor();
        return cursor.visible && cursor.row == row && cursor.column == column;
    }
    // Types a character and waits until the program has echoed it, so that
    // everything the key before it caused has been drawn.
    void typeAndWaitForEcho(char c, int column) {
        session_->type(std::string(1, c));
        ASSERT_TRUE(session_->waitUntil([&] {
            return session_->text(7, column, 1) == std::string(1, c) && cursorAt(7, column + 1);
        })) << screen();
    }
    std::string screen() const { return session_->screenDump(); }
    void expectRestored() {
        EXPECT_FALSE(session_->alternateScreen());
        EXPECT_TRUE(session_->cursor().visible);
        expectAlternateScrollPutBack(session_->output());
    }
    // xterm's alternate scroll: the terminal's own setting saved once at
    // the start, off while running, and at the end on (for a terminal that
    // cannot restore) then restored to the saved setting.
    static void expectAlternateScrollPutBack(const std::string& out) {
        std::size_t saved = out.find("\x1b[?1007s");
        ASSERT_NE(saved, std::string::npos) << "the terminal's setting saved";
        EXPECT_EQ(out.find("\x1b[?1007s", saved + 1), std::string::npos) << "saved once, never over the program's own";
        std::size_t off = out.find("\x1b[?1007l");
        ASSERT_NE(off, std::string::npos);
        EXPECT_LT(saved, off);
        EXPECT_GT(out.rfind("\x1b[?1007h"), out.rfind("\x1b[?1007l")) << "alternate scroll put back";
        EXPECT_GT(out.rfind("\x1b[?1007r"), out.rfind("\x1b[?1007h")) << "the terminal's own setting restored";
    }
    std::unique_ptr<PtySession> session_;
};

TEST_F(ConsoleFixture, FirstScreenShowsCellsColoursAndCursor) {
    start();
    PtySession& s = *session_;
    EXPECT_TRUE(s.alternateScreen());
    EXPECT_EQ(s.text(1, 1, 16), "╔══════════════╗");
    EXPECT_EQ(s.text(4, 1, 18), "Perché è così: 25°");
    ScreenCell title = s.cell(2, 3);
    EXPECT_EQ(title.text, "P");
    EXPECT_EQ(title.pcForeground, 15);  // bright white: SGR 97
    EXPECT_EQ(title.pcBackground, 1);   // PC blue is ANSI 4
    ScreenCell label = s.cell(4, 1);
    EXPECT_EQ(label.pcForeground, 14);  // yellow: bright brown
    EXPECT_EQ(label.pcBackground, 4);   // PC red is ANSI 1
    EXPECT_EQ(s.cell(25, 1).pcBackground, 0);
    EXPECT_EQ(s.cell(12, 40).pcBackground, 1);  // the cleared screen is blue
    CursorState cursor = s.cursor();
    EXPECT_EQ(cursor.row, 7);
    EXPECT_EQ(cursor.column, 1);
    EXPECT_TRUE(cursor.visible);
}

// What the terminal description and the environment say decide the
// colours, the video mode and the alternate screen.
TEST(ConsoleTerminalKinds, FollowTheTerminalDescription) {
    struct Case {
        std::vector<std::string> environment;
        const char* mode;
        int titleForeground;  // PC colour of row 2's title, -1: none
        bool titleBold;
        bool exactColours;  // the PC's own colours, not the terminal's palette
        bool alternate;
    };
    const Case cases[] = {
        {{"TERM=xterm-256color"}, "Modo video: 3", 15, false, true, true},  // the 256-colour palette
        {{"TERM=xterm-256color", "COLORTERM=truecolor"}, "Modo video: 3", 15, false, true, true},  // RGB
        {{"TERM=xterm"}, "Modo video: 3", 15, false, true, true},  // 8 in terminfo, yet xterm takes 256
        {{"TERM=screen"}, "Modo video: 3", 15, false, false, true},
        {{"TERM=ansi"}, "Modo video: 3", 7, true, false, false},  // 8 colours, bright as bold
        {{"TERM=xterm-256color", "NO_COLOR=1"}, "Modo video: 7", -1, true, false, true},
        {{"TERM=vt100"}, "Modo video: 7", -1, true, false, false},           // no colours: the monochrome mode
        {{"TERM=no-such-terminal"}, "Modo video: 3", 7, true, false, true},  // xterm's sequences, 8 colours
    };
    for (const Case& c : cases) {
        std::string name = c.environment.back();
        PtySession session(CONSOLE_FIXTURE_PATH, c.environment);
        ASSERT_TRUE(session.waitUntil([&] {
            return session.screenContains(c.mode) && session.cursor().row == 7 && session.cursor().column == 1;
        })) << name
            << "\n"
            << session.screenDump();
        ScreenCell title = session.cell(2, 3);
        EXPECT_EQ(title.text, "P") << name;
        EXPECT_EQ(title.pcForeground, c.titleForeground) << name;
        EXPECT_EQ(title.bold, c.titleBold) << name;
        EXPECT_EQ(title.exactPcColours, c.exactColours) << name;
        if (c.titleForeground >= 0) {
            EXPECT_EQ(title.pcBackground, 1) << name;
        }
        EXPECT_EQ(session.alternateScreen(), c.alternate) << name;
        session.press(VTERM_KEY_ESCAPE);
        ASSERT_TRUE(session.waitForExit()) << name;
        EXPECT_FALSE(session.alternateScreen());
        EXPECT_TRUE(session.cursor().visible) << name;
        // Without an alternate screen the program's screen is cleared on the way out.
        EXPECT_FALSE(session.screenContains("PROVA")) << name;
    }
}

// Alternate scroll is set only where the terminal is known to take it:
// st and kitty log the unknown mode on their own error output.
TEST(ConsoleTerminalKinds, AlternateScrollOnlyWhereKnown) {
    struct Case {
        std::vector<std::string> environment;
        bool sent;
    };
    const Case cases[] = {
        {{"TERM=xterm"}, true},
        {{"TERM=rxvt-unicode-256color"}, true},
        {{"TERM=xterm-256color", "KITTY_WINDOW_ID=1"}, false},
        {{"TERM=st-256color"}, false},
        {{"TERM=linux"}, false},
    };
    for (const Case& c : cases) {
        const std::string name = c.environment.back();
        PtySession session(CONSOLE_FIXTURE_PATH, c.environment);
        ASSERT_TRUE(session.waitForText("Modo video: ")) << name << "\n" << session.screenDump();
        session.press(VTERM_KEY_ESCAPE);
        ASSERT_TRUE(session.waitForExit()) << name;
        EXPECT_EQ(session.output().find("?1007") != std::string::npos, c.sent) << name;
    }
}

// An ISO-8859-1 terminal, named by the locale or by RBP_CHARSET: whole
// frames through its line-drawing set, "è" and "°" as its own bytes, no
// byte that it would take for a control code, and its typed "è" read as one.
TEST(ConsoleLatin1Terminal, ShowsWholeFramesAndReadsItsOwnKeys) {
    char directory[] = "/tmp/console_latin1_XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    std::string made = std::string("localedef -i it_IT -f ISO-8859-1 '") + directory + "/it_IT.ISO-8859-1' 2>/dev/null";
    bool haveLocale = std::system(made.c_str()) == 0;
    std::vector<std::vector<std::string>> environments = {{"RBP_CHARSET=ISO-8859-1"}};
    if (haveLocale) {
        environments.push_back(
            {std::string("LOCPATH=") + directory, "LANG=it_IT.ISO-8859-1", "LC_ALL=it_IT.ISO-8859-1"});
    }
    for (const std::vector<std::string>& environment : environments) {
        std::string name = environment.back();
        PtySession session(CONSOLE_FIXTURE_PATH, environment);
        session.useLatin1Terminal();
        ASSERT_TRUE(session.waitUntil([&] {
            return session.screenContains("Modo video: 3") && session.cursor().row == 7;
        })) << name
            << "\n"
            << session.screenDump();
        // Double lines come through the single lines of the line-drawing set.
        EXPECT_EQ(session.text(1, 1, 16), "┌──────────────┐") << name;
        EXPECT_EQ(session.text(2, 1, 17), "│ PROVA CONSOLE │") << name;
        EXPECT_EQ(session.text(4, 1, 18), "Perché è così: 25°") << name;
        EXPECT_EQ(session.c1BytesReceived(), 0) << name;
        session.type("è");
        EXPECT_TRUE(session.waitForRow(5, "Tasto: codice 138 ")) << name << "\n" << session.screenDump();
        session.press(VTERM_KEY_ESCAPE);
        ASSERT_TRUE(session.waitForExit()) << name;
    }
    if (haveLocale)
        std::system((std::string("rm -rf '") + directory + "'").c_str());
    else
        rmdir(directory);
}

TEST(ConsoleLatin1Terminal, AnUnknownCharsetIsRefusedClearly) {
    // The setting's text is shown, its control bytes are not sent.
    PtySession session(CONSOLE_FIXTURE_PATH, {"RBP_CHARSET=no-such-set\x1b[2J"});
    std::optional<ExitStatus> status = session.waitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 1);
    EXPECT_TRUE(session.screenContains("unknown character set: no-such-set?[2J")) << session.screenDump();
    EXPECT_EQ(session.output().find('\x1b'), std::string::npos);
}

TEST(ConsoleSmallStart, NoticeFirstThenTheScreen) {
    PtySession session(CONSOLE_FIXTURE_PATH, {}, 20, 60);
    // The size, and what to do, in lines that fit the window.
    ASSERT_TRUE(session.waitForRow(2, "finestra")) << session.screenDump();
    EXPECT_EQ(session.rowText(1).substr(0, 56), "Terminale 60x20: servono almeno 80x24 — ingrandisci la");
    EXPECT_FALSE(session.screenContains("PROVA"));
    session.resize(25, 80);
    // Asked for the video mode behind the notice, the program got its answer
    // once the window was large enough: a usable mode.
    ASSERT_TRUE(session.waitForText("PROVA CONSOLE"));
    ASSERT_TRUE(session.waitForText("Modo video: 3"));
}

TEST_F(ConsoleFixture, KeysArriveAsPcKeys) {
    start();
    struct Case {
        const char* name;
        std::function<void(PtySession&)> press;
        const char* shown;
    };
    const Case cases[] = {
        {"F1", [](PtySession& s) { s.press(functionKey(1)); }, "codice 0 scansione 59 "},
        {"F12", [](PtySession& s) { s.press(functionKey(12)); }, "codice 0 scansione 134 "},
        {"Up", [](PtySession& s) { s.press(VTERM_KEY_UP); }, "codice 0 scansione 72 "},
        {"Ctrl+Right", [](PtySession& s) { s.press(VTERM_KEY_RIGHT, VTERM_MOD_CTRL); }, "codice 0 scansione 77 "},
        {"Delete", [](PtySession& s) { s.press(VTERM_KEY_DEL); }, "codice 0 scansione 83 "},
        {"Alt+1", [](PtySession& s) { s.pressCharacter('1', VTERM_MOD_ALT); }, "codice 0 scansione 59 "},
        {"Enter", [](PtySession& s) { s.press(VTERM_KEY_ENTER); }, "codice 13 scansione 0 "},
        {"Backspace", [](PtySession& s) { s.press(VTERM_KEY_BACKSPACE); }, "codice 8 scansione 0 "},
        {"è", [](PtySession& s) { s.type("è"); }, "codice 138 scansione 0 "},
        {"€", [](PtySession& s) { s.type("€"); }, "codice 255 scansione 0 "},
        // a report is no key: the key after it is the one shown
        {"X10 mouse report", [](PtySession& s) { s.sendBytes("\x1b[M J2k"); }, "codice 107 scansione 0 "},
    };
    for (const Case& c : cases) {
        session_->type("#");  // a different key in between, so each result shows anew
        ASSERT_TRUE(session_->waitForRow(5, "Tasto: codice 35 ")) << c.name;
        c.press(*session_);
        EXPECT_TRUE(session_->waitForRow(5, std::string("Tasto: ") + c.shown)) << c.name << "\n" << screen();
    }
    EXPECT_EQ(session_->rowText(7).find("J2"), std::string::npos) << "a mouse report typed nothing";
}

TEST_F(ConsoleFixture, OneTypedKeyCostsAFewBytesNotAScreen) {
    start();
    std::size_t before = session_->bytesReceived();
    typeAndWaitForEcho('a', 1);
    std::size_t forKey = session_->bytesReceived() - before;
    // The key line (row 5) changes two digits and the echo is one cell;
    // a whole screen would be thousands.
    EXPECT_GT(forKey, 0u);
    EXPECT_LT(forKey, 80u);
    EXPECT_EQ(session_->cursor().column, 2);
}

TEST_F(ConsoleFixture, EscEndsAndGivesTheTerminalBack) {
    start();
    session_->press(VTERM_KEY_ESCAPE);
    std::optional<ExitStatus> status = session_->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    expectRestored();
}

TEST_F(ConsoleFixture, ProgramStatusIsPassedOn) {
    start();
    session_->type("x");
    std::optional<ExitStatus> status = session_->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 3);
    expectRestored();
}

TEST_F(ConsoleFixture, EndingSignalsRestoreThenEndAsTheSignalWould) {
    // The little-used ones too: each of them ends a program by default.
    for (int signal : {SIGTERM, SIGINT, SIGPIPE, SIGUSR1, SIGALRM, SIGPWR, SIGRTMIN + 1}) {
        SCOPED_TRACE(testing::Message() << "signal " << signal);
        start();
        session_->sendSignal(signal);
        std::optional<ExitStatus> status = session_->waitForExit();
        ASSERT_TRUE(status) << signal;
        EXPECT_FALSE(status->exited);
        EXPECT_EQ(status->signal, signal);
        expectRestored();
    }
}

// A hang-up, the terminal's own (its master side closed) or a SIGHUP sent
// from outside, ends the run as a lost session: status 1, not the signal,
// and the terminal given back where it is still there.
TEST_F(ConsoleFixture, HangUpEndsTheProgramWithStatusOne) {
    start();
    session_->hangUp();
    std::optional<ExitStatus> status = session_->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited) << "ended by signal " << status->signal;
    EXPECT_EQ(status->code, 1);

    start();
    session_->sendSignal(SIGHUP);
    status = session_->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited) << "ended by signal " << status->signal;
    EXPECT_EQ(status->code, 1);
    expectRestored();
}

// A wait that fails for good (here: no descriptors left to wait on) ends
// the run as a terminal that went away, instead of spinning.
TEST_F(ConsoleFixture, AWaitThatFailsEndsTheRunInsteadOfSpinning) {
#ifdef RBP_SANITIZED
    // The sanitizers' own checks open descriptors (a pipe to test memory);
    // with none left they report faults that are not there.
    GTEST_SKIP() << "takes every descriptor away from the sanitizer runtime";
#endif
    start();
    session_->type("n");
    std::optional<ExitStatus> status = session_->waitForExit();
    ASSERT_TRUE(status) << "still running: the failed wait is retried without end";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 1);
    expectRestored();
}

// A terminal made non-blocking that stops taking bytes: the program does
// not hang in its write; after a few seconds the terminal counts as gone.
TEST_F(ConsoleFixture, ATerminalThatStopsReadingDoesNotHangTheProgram) {
    start();
    session_->type("f");
    std::optional<ExitStatus> status = session_->waitForExitWithoutReading(milliseconds(15000));
    ASSERT_TRUE(status) << "the program hangs on a terminal that takes no bytes";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 1);
}

TEST_F(ConsoleFixture, CtrlCAtTheKeyboardIsStillASignal) {
    start();
    session_->pressCharacter('c', VTERM_MOD_CTRL);
    std::optional<ExitStatus> status = session_->waitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->signal, SIGINT);
    expectRestored();
}

TEST_F(ConsoleFixture, FatalSignalRestoresAndStillAborts) {
    // An abort, and a stack overflow: its handler has no stack left but its own.
    const std::pair<const char*, int> cases[] = {{"!", SIGABRT}, {"o", SIGSEGV}};
    for (const auto& [key, signal] : cases) {
        SCOPED_TRACE(key);
        start();
        session_->type(key);
        std::optional<ExitStatus> status = session_->waitForExit();
        ASSERT_TRUE(status);
        EXPECT_EQ(status->signal, signal);
        expectRestored();
    }
}

TEST_F(ConsoleFixture, SmallTerminalShowsNoticeAndGrowingBackRedraws) {
    start();
    typeAndWaitForEcho('a', 1);
    session_->resize(20, 60);
    ASSERT_TRUE(session_->waitForText("Terminale 60x20: servono almeno 80x24")) << screen();
    EXPECT_FALSE(session_->screenContains("PROVA"));
    session_->resize(25, 80);
    ASSERT_TRUE(session_->waitUntil([&] { return session_->screenContains("PROVA CONSOLE") && cursorAt(7, 2); }))
        << screen();
    EXPECT_EQ(session_->text(7, 1, 2), "a ");
    EXPECT_EQ(session_->cell(2, 3).pcBackground, 1);
}

TEST_F(ConsoleFixture, ResizeRedrawsWhatTheTerminalLost) {
    start();
    session_->resize(30, 100);  // libvterm keeps the cells; a real one may not
    std::size_t before = session_->bytesReceived();
    ASSERT_TRUE(session_->waitUntil([&] { return session_->bytesReceived() > before + 2000; }))
        << "a resize draws the whole screen again";
    EXPECT_TRUE(session_->waitForText("PROVA CONSOLE"));
}

TEST_F(ConsoleFixture, CtrlZGivesTheTerminalBackAndResumingRedraws) {
    start();
    typeAndWaitForEcho('a', 1);
    session_->pressCharacter('z', VTERM_MOD_CTRL);
    // Without a shell above it the program is not stopped (its process
    // group is orphaned), but it still gives the terminal back and takes it
    // again with the whole screen drawn.
    ASSERT_TRUE(session_->waitUntil([&] { return session_->alternateScreenEntries() >= 2; })) << screen();
    EXPECT_GE(session_->alternateScreenExits(), 1);
    ASSERT_TRUE(session_->waitUntil([&] { return session_->screenContains("PROVA CONSOLE") && cursorAt(7, 2); }));
    EXPECT_EQ(session_->text(7, 1, 1), "a");
    typeAndWaitForEcho('c', 2);  // keys still come in raw
}

// Under a shell with job control, Ctrl-Z really stops the program, with
// the shell's screen back, and "fg" brings the program's screen back.
TEST(ConsoleUnderAShell, CtrlZStopsAndFgResumes) {
    char directory[] = "/tmp/console_shell_XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    std::string script = std::string(directory) + "/job.sh";
    std::ofstream(script) << "#!/bin/bash\nset -m\n'" << CONSOLE_FIXTURE_PATH
                          << "'\necho \"fermato $?\"\nread line\nfg\necho \"finito $?\"\nread line\n";
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    PtySession session(script);
    auto cursorAt = [&](int row, int column) {
        return session.cursor().row == row && session.cursor().column == column;
    };
    ASSERT_TRUE(session.waitUntil([&] { return session.screenContains("Modo video") && cursorAt(7, 1); }));
    session.type("a");
    ASSERT_TRUE(session.waitUntil([&] { return cursorAt(7, 2); }));
    session.pressCharacter('z', VTERM_MOD_CTRL);
    ASSERT_TRUE(session.waitForText("fermato 148")) << session.rowText(1) << "\n"
                                                    << session.rowText(2) << "\n"
                                                    << session.alternateScreen();  // stopped by SIGTSTP
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(session.cursor().visible);
    session.press(VTERM_KEY_ENTER);  // the script goes on to "fg"
    ASSERT_TRUE(session.waitUntil(
        [&] { return session.alternateScreen() && session.screenContains("PROVA CONSOLE") && cursorAt(7, 2); }));
    EXPECT_EQ(session.text(7, 1, 1), "a");
    session.type("c");
    ASSERT_TRUE(session.waitUntil([&] { return session.text(7, 2, 1) == "c"; }));
    session.press(VTERM_KEY_ESCAPE);
    EXPECT_TRUE(session.waitForText("finito 0"));
    EXPECT_FALSE(session.alternateScreen());
    std::remove(script.c_str());
    rmdir(directory);
}

// Started in the background, the program stops when it reaches for the
// terminal; "kill %1" must still end it there, leaving the shell's screen.
TEST(ConsoleUnderAShell, StartedInTheBackgroundItStopsAndKillEndsIt) {
    char directory[] = "/tmp/console_shell_XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    std::string script = std::string(directory) + "/job.sh";
    std::ofstream(script) << "#!/bin/bash\nset -m\n'" << CONSOLE_FIXTURE_PATH
                          << "' &\nprogram=$!\nwait $program\necho \"fermato $?\"\nkill %1\n"
                             // The shell may still see the job as stopped for a moment.
                             "for i in $(seq 1000); do wait $program 2>/dev/null; status=$?; "
                             "[ $status != 150 ] && break; done\n"
                             "echo \"finito $status\"\nread line\n";
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    PtySession session(script);
    ASSERT_TRUE(session.waitForText("fermato 150")) << session.rowText(1);  // SIGTTOU
    ASSERT_TRUE(session.waitForText("finito 143")) << session.rowText(1) << "\n" << session.rowText(2);
    EXPECT_EQ(session.alternateScreenEntries(), 0);
    EXPECT_TRUE(session.cursor().visible);
    session.press(VTERM_KEY_ENTER);
    EXPECT_TRUE(session.waitForExit());
    std::remove(script.c_str());
    rmdir(directory);
}

TEST_F(ConsoleFixture, StoppedAndContinuedFromOutsideRedraws) {
    start();
    session_->sendSignal(SIGSTOP);
    session_->sendSignal(SIGCONT);
    std::size_t before = session_->bytesReceived();
    ASSERT_TRUE(session_->waitUntil([&] { return session_->bytesReceived() > before + 2000; }));
    typeAndWaitForEcho('a', 1);
    session_->press(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(session_->waitForExit());
    expectAlternateScrollPutBack(session_->output());
}

TEST_F(ConsoleFixture, BellAndTonesRingTheTerminalBell) {
    start();
    session_->type("b");
    ASSERT_TRUE(session_->waitForBells(1));
    session_->type("t");  // three tones in a row: one bell
    ASSERT_TRUE(session_->waitForBells(2));
    typeAndWaitForEcho('z', 1);
    EXPECT_EQ(session_->bells(), 2);
}

TEST_F(ConsoleFixture, HiddenCursorIsHidden) {
    start();
    session_->type("h");
    ASSERT_TRUE(session_->waitUntil([&] { return !session_->cursor().visible; }));
    session_->type("s");
    ASSERT_TRUE(session_->waitUntil([&] { return session_->cursor().visible; }));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST_F(ConsoleFixture, PrinterTargetFromTheEnvironment) {
    char directory[] = "/tmp/printer_journey_XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    std::string file = std::string(directory) + "/file.prn";
    std::string piped = std::string(directory) + "/piped.prn";
    struct Case {
        std::string setting;
        std::string output;
    };
    for (const Case& c : {Case{file, file}, Case{"|cat > '" + piped + "'", piped}}) {
        start({"QTHMENU_PRINTER=" + c.setting});
        session_->type("p");
        typeAndWaitForEcho('z', 1);
        session_->type("p");
        session_->press(VTERM_KEY_ESCAPE);
        ASSERT_TRUE(session_->waitForExit());
        EXPECT_EQ(readFile(c.output), "PROVA\r\nPROVA\r\n") << c.setting;
        expectRestored();  // the command's own output never reaches the screen
    }
    std::remove(file.c_str());
    std::remove(piped.c_str());
    rmdir(directory);
}

// A terminal that cannot place the cursor cannot show the screen.
TEST(ConsoleDumbTerminal, IsRefusedClearlyWithStatusOne) {
    PtySession session(CONSOLE_FIXTURE_PATH, {"TERM=dumb"});
    std::optional<ExitStatus> status = session.waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 1);
    EXPECT_NE(session.output().find("the terminal \"dumb\" cannot place the cursor"), std::string::npos)
        << session.output();
    EXPECT_EQ(session.output().find('\x1b'), std::string::npos) << "no sequences for a terminal that has none";
}

TEST(ConsoleWithoutTerminal, SaysSoOnStandardErrorAndEndsWithStatusOne) {
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        execl(CONSOLE_FIXTURE_PATH, CONSOLE_FIXTURE_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(errors[1]);
    std::string message;
    char buffer[256];
    ssize_t got;
    while ((got = read(errors[0], buffer, sizeof buffer)) > 0) message.append(buffer, static_cast<std::size_t>(got));
    close(errors[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(message.find("must be run in a terminal"), std::string::npos) << message;
    EXPECT_EQ(message.find('\x1b'), std::string::npos) << "no terminal sequences into a pipe";
}

}  // namespace
}  // namespace terminal_test
