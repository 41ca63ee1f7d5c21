// Both programs and the console fixture on the terminals people have: for
// each terminal description (and a Latin-1 one), the screen's characters
// through that terminal's character set, its colours or attributes, one key
// of each kind as that terminal sends it, and the way out.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/terminal/pty_session.hpp"
#include "tests/terminal/terminfo_strings.hpp"

namespace terminal_test {
namespace {

// What expectBrightGreenOnRed asks of a cell. pcColours and ansiColours both want 10 on 4, but
// exactPcColours must be set for the first and clear for the second. boldForBright wants the dark
// green 2 with bold in place of the bright bit, and monochrome wants no colour, only bold.
enum class Look { pcColours, ansiColours, boldForBright, monochrome };

// Rows are filled by position, so one that gives setting must also spell out the members before
// it, even where they equal their defaults.
struct TerminalKind {
    const char* term;
    bool latin1 = false;
    Look look = Look::pcColours;
    bool alternateScreen = true;
    bool endsAttributesAlone = true;  // the entry ends standout with SGR 2x, not SGR 0
    const char* setting = nullptr;    // one more environment entry
};

const TerminalKind kinds[] = {
    {"xterm-256color", false, Look::pcColours},
    {"xterm", false, Look::pcColours},
    {"screen", false, Look::ansiColours},
    {"tmux-256color", false, Look::pcColours},
    {"linux", false, Look::ansiColours, false},
    {"vt100", false, Look::monochrome, false, false},
    {"ansi", false, Look::boldForBright, false, false},
    {"xterm-mono", false, Look::monochrome, false, false},
    {"xterm-256color", true, Look::pcColours},
    {"xterm-256color", false, Look::monochrome, true, true, "NO_COLOR=1"},
};

// The term alone would not tell the rows apart, as xterm-256color stands in three of them; the
// suffixes give "xterm-256color ISO-8859-1" and "xterm-256color NO_COLOR=1".
std::string nameOf(const TerminalKind& kind) {
    return std::string(kind.term) + (kind.latin1 ? " ISO-8859-1" : "") +
           (kind.setting ? std::string(" ") + kind.setting : "");
}

std::vector<std::string> environmentOf(const TerminalKind& kind) {
    std::vector<std::string> environment{std::string("TERM=") + kind.term};
    if (kind.latin1) environment.emplace_back("RBP_CHARSET=ISO-8859-1");
    if (kind.setting) environment.emplace_back(kind.setting);
    return environment;
}

// Both ends must agree on the character set: environmentOf tells the program through RBP_CHARSET,
// and useLatin1Terminal tells the session's own terminal.
std::unique_ptr<PtySession> startOn(const char* program, const TerminalKind& kind) {
    auto session = std::make_unique<PtySession>(program, environmentOf(kind));
    if (kind.latin1) session->useLatin1Terminal();
    return session;
}

// A bright green label on red, as the terminal shows it.
void expectBrightGreenOnRed(const ScreenCell& cell, Look look, const std::string& name) {
    switch (look) {
        case Look::pcColours:
        case Look::ansiColours:
            EXPECT_EQ(cell.pcForeground, 10) << name;
            EXPECT_EQ(cell.pcBackground, 4) << name;
            EXPECT_FALSE(cell.bold) << name;
            // The colour numbers alone cannot separate these two looks, so the flag must match in
            // both directions: an ansiColours terminal that got exact colours fails too.
            EXPECT_EQ(cell.exactPcColours, look == Look::pcColours) << name;
            break;
        case Look::boldForBright:
            EXPECT_EQ(cell.pcForeground, 2) << name;
            EXPECT_EQ(cell.pcBackground, 4) << name;
            EXPECT_TRUE(cell.bold) << name;
            break;
        // The red background has no counterpart here and is not looked at. Brightness has to
        // survive as bold, and the label must not be drawn in reverse.
        case Look::monochrome:
            EXPECT_EQ(cell.pcForeground, -1) << name;
            EXPECT_TRUE(cell.bold) << name;
            EXPECT_FALSE(cell.reverse) << name;
            break;
    }
}

// Every SGR parameter the program sent.
std::vector<int> sgrParameters(const std::string& output) {
    std::vector<int> parameters;
    for (std::size_t at = output.find("\x1b["); at != std::string::npos; at = output.find("\x1b[", at + 1)) {
        // A sequence counts only if nothing but digits and semicolons stands before its final m.
        // ESC [ ? 25 h stops at the question mark and is skipped, as is a sequence cut off by the
        // end of the output.
        std::size_t end = output.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || output[end] != 'm') continue;
        // The added semicolon closes the last parameter, so the loop needs no special case for it:
        // "0;1" becomes "0;1;" and gives 0 and 1. An empty parameter means 0, so a bare ESC [ m
        // gives one 0.
        std::string list = output.substr(at + 2, end - at - 2) + ";";
        for (std::size_t from = 0, semi; (semi = list.find(';', from)) != std::string::npos; from = semi + 1)
            parameters.push_back(semi == from ? 0 : std::stoi(list.substr(from, semi - from)));
    }
    return parameters;
}

// To be called after the program has ended. Without an alternate screen there is no earlier screen
// to return to, so the program's own text must have been cleared away.
void expectGivenBack(PtySession& s, const TerminalKind& kind, const std::string& name) {
    EXPECT_FALSE(s.alternateScreen()) << name;
    EXPECT_TRUE(s.cursor().visible) << name;
    if (!kind.alternateScreen) {
        EXPECT_FALSE(s.screenContains("LOCATOR")) << name << ": the screen is cleared";
    }
    EXPECT_EQ(s.c1BytesReceived(), 0) << name;
}

TEST(TerminalMatrix, KeysArriveAsTheTerminalSendsThem) {
    struct KeyCase {
        const char* capability;
        const char* shown;
    };
    // Keys without a character show code 0 and their PC scan code; Backspace is the one here that
    // shows a character code, 8.
    const KeyCase keyCases[] = {
        {"kf1", "codice 0 scansione 59 "},   {"kf10", "codice 0 scansione 68 "},  {"kcuu1", "codice 0 scansione 72 "},
        {"kcub1", "codice 0 scansione 75 "}, {"khome", "codice 0 scansione 71 "}, {"kdch1", "codice 0 scansione 83 "},
        {"knp", "codice 0 scansione 81 "},   {"kbs", "codice 8 scansione 0 "},
    };
    for (const TerminalKind& kind : kinds) {
        std::string name = nameOf(kind);
        auto session = startOn(CONSOLE_FIXTURE_PATH, kind);
        PtySession& s = *session;
        // Text and cursor are awaited together, so that no key is sent while the fixture is still
        // drawing.
        ASSERT_TRUE(s.waitUntil([&] { return s.screenContains("Modo video") && s.cursor().row == 7; }))
            << name << "\n"
            << s.screenDump();
        EXPECT_EQ(s.text(4, 1, 18), "Perché è così: 25°") << name;
        int sent = 0;
        for (const KeyCase& key : keyCases) {
            std::optional<std::string> bytes = terminfoString(kind.term, key.capability);
            if (!bytes) continue;  // the terminal has no such key
            // The # puts a known line in row 5 first. If the terminal's key were then ignored, the
            // row would still say 35 and could not pass on what an earlier key left there.
            s.type("#");
            ASSERT_TRUE(s.waitForRow(5, "Tasto: codice 35 ")) << name;
            s.sendBytes(*bytes);
            EXPECT_TRUE(s.waitForRow(5, std::string("Tasto: ") + key.shown)) << name << " " << key.capability;
            ++sent;
        }
        // Missing capabilities are skipped above, so without this a description with hardly any
        // keys would pass having tested almost nothing.
        EXPECT_GE(sent, 4) << name;
        // 138 is the place of è in the PC code page 437, and the same code is expected from the
        // UTF-8 and the Latin-1 terminals.
        s.type("è");
        EXPECT_TRUE(s.waitForRow(5, "Tasto: codice 138 ")) << name;
        s.press(VTERM_KEY_ENTER);
        EXPECT_TRUE(s.waitForRow(5, "Tasto: codice 13 ")) << name;
        s.press(VTERM_KEY_ESCAPE);
        std::optional<ExitStatus> status = s.waitForExit();
        ASSERT_TRUE(status) << name;
        EXPECT_EQ(status->code, 0) << name;
        EXPECT_FALSE(s.alternateScreen()) << name;
        EXPECT_TRUE(s.cursor().visible) << name;
    }
}

TEST(TerminalMatrix, QthmenuDrawsTypesAndEnds) {
    for (const TerminalKind& kind : kinds) {
        std::string name = nameOf(kind);
        auto session = startOn(QTHMENU_PATH, kind);
        PtySession& s = *session;
        ASSERT_TRUE(s.waitUntil([&] {
            return s.screenContains("Introduci il tuo WW LOCATOR") && s.cursor().row == 6 && s.cursor().column == 16;
        })) << name
            << "\n"
            << s.screenDump();
        // Taken before the key is typed, so that the difference printed below is the cost of the
        // echo alone.
        std::size_t firstScreen = s.bytesReceived();
        EXPECT_EQ(s.text(2, 6, 41), "   R A D I O   B E A M   P O I N T E R   ") << name;
        EXPECT_EQ(s.alternateScreen(), kind.alternateScreen) << name;
        // Double frames where the terminal draws them, its single lines otherwise.
        EXPECT_EQ(s.text(8, 1, 3), kind.latin1 ? "│ │" : "║ │") << name;
        expectBrightGreenOnRed(s.cell(2, 9), kind.look, name);
        s.type("j");
        // The field shows the letter in upper case. Waiting for the cursor at 17 as well keeps its
        // move within the bytes counted for the key.
        ASSERT_TRUE(s.waitUntil([&] { return s.text(6, 16, 1) == "J" && s.cursor().column == 17; })) << name << "\n"
                                                                                                     << s.screenDump();
        // The sizes are only printed; no limit is checked.
        std::printf("[ measure ] qthmenu on %s: first screen %zu bytes, one echoed key %zu bytes\n", name.c_str(),
                    firstScreen, s.bytesReceived() - firstScreen);
        s.press(VTERM_KEY_ESCAPE);
        ASSERT_TRUE(s.waitForRow(12, "SEI SICURO DI VOLER TERMINARE ? (S/N)", 20)) << name << "\n" << s.screenDump();
        s.type("s");
        std::optional<ExitStatus> status = s.waitForExit();
        ASSERT_TRUE(status) << name;
        EXPECT_TRUE(status->exited) << name;
        EXPECT_EQ(status->code, 0) << name;
        expectGivenBack(s, kind, name);
    }
}

TEST(TerminalMatrix, QuadriDrawsAndGivesTheTerminalBackOnCtrlC) {
    for (const TerminalKind& kind : kinds) {
        std::string name = nameOf(kind);
        auto session = startOn(QUADRI_PATH, kind);
        PtySession& s = *session;
        ASSERT_TRUE(s.waitForRow(2, " │ ┌────┤ Campo Dati Personale ├──────┐")) << name << "\n" << s.screenDump();
        ScreenCell title = s.cell(2, 10);
        if (kind.look == Look::monochrome) {
            EXPECT_TRUE(title.bold) << name;
        } else {
            // Bright white is 15, that is 7 plus the bright bit 8; a terminal that shows
            // brightness as bold keeps only the 7.
            EXPECT_EQ(title.pcForeground, kind.look == Look::boldForBright ? 7 : 15) << name;
            EXPECT_EQ(title.pcBackground, 0) << name;
        }
        if (!kind.endsAttributesAlone) {
            // SGR 22 ends bold and 27 ends reverse. These terminals' entries do not use them, so
            // neither may appear in what was sent up to here.
            for (int parameter : sgrParameters(s.output()))
                EXPECT_TRUE(parameter != 22 && parameter != 27) << name << ": SGR " << parameter;
        }
        s.pressCharacter('c', VTERM_MOD_CTRL);
        std::optional<ExitStatus> status = s.waitForExit();
        ASSERT_TRUE(status) << name;
        // The program must die of the signal itself and not turn it into an exit code, yet still
        // put the terminal in order first.
        EXPECT_EQ(status->signal, SIGINT) << name;
        expectGivenBack(s, kind, name);
    }
}

// The 24-row view of an 80x24 window, measured as the others.
TEST(TerminalMatrix, QthmenuInTheTwentyFourRowView) {
    PtySession s(QTHMENU_PATH, {}, 24, 80);
    ASSERT_TRUE(s.waitUntil([&] {
        return s.screenContains("Introduci il tuo WW LOCATOR") && s.cursor().row == 6 && s.cursor().column == 16;
    })) << s.screenDump();
    std::size_t firstScreen = s.bytesReceived();
    s.type("j");
    ASSERT_TRUE(s.waitUntil([&] { return s.text(6, 16, 1) == "J" && s.cursor().column == 17; })) << s.screenDump();
    std::printf("[ measure ] qthmenu on xterm-256color 80x24: first screen %zu bytes, one echoed key %zu bytes\n",
                firstScreen, s.bytesReceived() - firstScreen);
}

// A terminal left reporting the mouse by an earlier program: clicks and
// wheel notches in every report form type nothing and ring no bell.
TEST(TerminalMatrix, MouseReportsTypeNothingAndRingNoBell) {
    PtySession s(QTHMENU_PATH);
    ASSERT_TRUE(s.waitUntil([&] {
        return s.screenContains("Introduci il tuo WW LOCATOR") && s.cursor().row == 6 && s.cursor().column == 16;
    })) << s.screenDump();
    // In the first form three bytes follow ESC [ M, each 32 above its value: "`" (96) is button
    // 64, a wheel notch, and "*" (42) is position 10. The J in the first report is a trap, since
    // it would be typed as a locator letter if the report were not swallowed whole. The forms with
    // numbers follow, with m for a release.
    s.sendBytes("\x1b[M J2\x1b[M`**\x1b[Ma**\x1b[<64;10;5M\x1b[<0;10;5M\x1b[<0;10;5m\x1b[96;10;5M");
    s.type("j");
    ASSERT_TRUE(s.waitUntil([&] { return s.text(6, 16, 1) == "J" && s.cursor().column == 17; })) << s.screenDump();
    // The blanks on both sides show that the typed j is alone in the field.
    EXPECT_EQ(s.text(6, 15, 3), " J ");
    // Here running into the timeout is the pass: a bell may come later than the echo, so it gets
    // 300 ms to show up.
    EXPECT_FALSE(s.waitForBells(1, milliseconds(300))) << s.bells() << " bells";
}

}  // namespace
}  // namespace terminal_test
