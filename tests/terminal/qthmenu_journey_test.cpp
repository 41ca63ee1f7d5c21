// qthmenu end to end: the built program in a pseudo-terminal, driven the way
// an operator types, read back from the terminal's screen.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/terminal/pty_session.hpp"

namespace terminal_test {
namespace {

class QthmenuJourney : public testing::Test {
protected:
    void start(std::vector<std::string> environment = {}) {
        session_ = std::make_unique<PtySession>(QTHMENU_PATH, std::move(environment));
        ASSERT_TRUE(session_->waitForRow(18, "Introduci il tuo WW LOCATOR", 27)) << screen();
    }
    std::string screen() const { return session_->screenDump(); }
    // Esc reaches the program only after a short silence: wait for its effect.
    void pressEscapeUntil(int row, std::string_view text, int column) {
        session_->press(VTERM_KEY_ESCAPE);
        ASSERT_TRUE(session_->waitForRow(row, text, column)) << screen();
    }
    // From the own-locator field.
    void quit() {
        pressEscapeUntilQuitQuestion();
        confirmEnd();
    }
    // From the results screen, through the menu's option 4.
    void quitThroughTheMenu() {
        pressEscapeUntil(18, "Quale opzione scegli ?", 30);
        session_->type("4");
        ASSERT_TRUE(session_->waitForRow(12, "SEI SICURO DI VOLER TERMINARE ? (S/N)", 20)) << screen();
        confirmEnd();
    }
    void confirmEnd() {
        session_->type("s");
        const auto status = session_->waitForExit();
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(status->exited);
        EXPECT_EQ(status->code, 0);
        EXPECT_FALSE(session_->alternateScreen());
        EXPECT_TRUE(session_->cursor().visible);
    }
    void pressEscapeUntilQuitQuestion() { pressEscapeUntil(12, "SEI SICURO DI VOLER TERMINARE ? (S/N)", 20); }
    // Own station JO22AA without altitudes, then option 1 up to its print question.
    void reachThePrintQuestion() {
        PtySession& s = *session_;
        s.type("jo22aa");
        ASSERT_TRUE(s.waitForRow(18, "Calcolo la tratta coperta ? [S]", 26)) << screen();
        s.type("n");
        ASSERT_TRUE(s.waitForRow(18, "Quale opzione scegli ?", 30)) << screen();
        s.type("1");
        ASSERT_TRUE(s.waitForRow(18, "Vuoi stampare i dati ? [S]", 28)) << screen();
    }
    std::unique_ptr<PtySession> session_;
};

TEST_F(QthmenuJourney, OwnStationCorrespondentResultsAndBackToTheMenu) {
    start();
    PtySession& s = *session_;
    EXPECT_EQ(s.text(2, 6, 41), "   R A D I O   B E A M   P O I N T E R   ");
    EXPECT_EQ(s.cell(2, 9).pcForeground, 10);
    EXPECT_EQ(s.cell(2, 9).pcBackground, 4);
    EXPECT_EQ(s.cell(25, 40).pcBackground, 0);

    s.type("jo22aa");
    ASSERT_TRUE(s.waitForRow(18, "Calcolo la tratta coperta ? [S]", 26)) << screen();
    EXPECT_EQ(s.text(6, 16, 6), "JO22AA");
    EXPECT_EQ(s.text(10, 6, 13), " 52° 1' 15''N");
    s.type("s");
    ASSERT_TRUE(s.waitForRow(18, "Altitudine propria in metri ?", 27)) << screen();
    s.type("100");
    s.press(VTERM_KEY_ENTER);
    ASSERT_TRUE(s.waitForRow(18, "Quale opzione scegli ?", 30)) << screen();
    s.type("1");
    ASSERT_TRUE(s.waitForRow(18, "Vuoi stampare i dati ? [S]", 28)) << screen();
    s.type("n");
    ASSERT_TRUE(s.waitForRow(18, "Locator Corrispondente ?", 30)) << screen();
    s.type("io91wm");
    ASSERT_TRUE(s.waitForRow(18, "Altitudine corrispondente in metri?", 24)) << screen();
    s.type("100");
    s.press(VTERM_KEY_ENTER);
    ASSERT_TRUE(s.waitForRow(23, "Premi <SPAZIO> per continuare  <ESC> per Menu'", 18)) << screen();
    EXPECT_EQ(s.text(6, 38, 5), " 292 ");
    EXPECT_EQ(s.text(18, 7, 13), "260.7°/ 80.7°");
    EXPECT_EQ(s.text(18, 66, 6), " 77.4°");
    EXPECT_EQ(s.text(14, 27, 6), " 41 Km");
    EXPECT_EQ(s.text(18, 25, 31), "Tratta Fuori Copertura : 210 Km");
    EXPECT_EQ(s.cell(18, 7).pcForeground, 15);
    EXPECT_EQ(s.cell(18, 7).pcBackground, 1);
    EXPECT_EQ(s.cell(23, 18).pcForeground, 10);

    pressEscapeUntil(18, "Quale opzione scegli ?", 30);
    EXPECT_EQ(s.text(6, 38, 5), "     ");
    s.type("4");
    ASSERT_TRUE(s.waitForRow(12, "SEI SICURO DI VOLER TERMINARE ? (S/N)", 20)) << screen();
    confirmEnd();
}

TEST_F(QthmenuJourney, HelpPagesAndBackToTheOwnLocator) {
    start();
    PtySession& s = *session_;
    s.type("jo2");
    ASSERT_TRUE(s.waitForRow(6, "JO2", 16)) << screen();
    s.press(functionKey(1));
    ASSERT_TRUE(s.waitForRow(25, " Premi un tasto... ")) << screen();
    EXPECT_EQ(s.cell(25, 2).pcForeground, 10);
    EXPECT_EQ(s.cell(25, 2).pcBackground, 4);
    for (int page = 2; page <= 6; ++page) {
        s.press(VTERM_KEY_ENTER);
        // Each page starts with an empty line; page 2 has its heading below it.
        if (page == 2) {
            ASSERT_TRUE(s.waitForRow(2, "ISTRUZIONI PER L' USO DEL PROGRAMMA QTHMENU", 17)) << screen();
        }
    }
    s.type(" ");
    ASSERT_TRUE(s.waitForRow(18, "Introduci il tuo WW LOCATOR", 27)) << screen();
    EXPECT_EQ(s.text(6, 16, 6), "      ");
    EXPECT_EQ(s.text(2, 6, 41), "   R A D I O   B E A M   P O I N T E R   ");
    quit();
}

TEST_F(QthmenuJourney, QuitConfirmationNDrawsTheMainScreenAgainAndSEnds) {
    start();
    PtySession& s = *session_;
    pressEscapeUntilQuitQuestion();
    s.type("x");
    s.type("n");
    ASSERT_TRUE(s.waitForRow(18, "Introduci il tuo WW LOCATOR", 27)) << screen();
    EXPECT_EQ(s.bells(), 0);
    quit();
}

TEST_F(QthmenuJourney, PrintedRowGoesToThePrinterTarget) {
    char path[] = "/tmp/qthmenu-printer-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    start({std::string("QTHMENU_PRINTER=") + path});
    PtySession& s = *session_;
    ASSERT_NO_FATAL_FAILURE(reachThePrintQuestion());
    s.type("s");
    ASSERT_TRUE(s.waitForRow(23, "Accendi la stampante, poi premi un tasto.", 20)) << screen();
    s.type(" ");
    ASSERT_TRUE(s.waitForRow(18, "Locator Corrispondente ?", 30)) << screen();
    s.type("io91wm");
    ASSERT_TRUE(s.waitForRow(23, "Premi <SPAZIO> per continuare", 18)) << screen();
    quitThroughTheMenu();

    std::ifstream printed(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(printed), std::istreambuf_iterator<char>()};
    std::remove(path);
    EXPECT_EQ(bytes.substr(0, 6), std::string({27, 'U', 1, 27, 'R', 0}));
    EXPECT_NE(bytes.find("\x0f"
                         "Dal Locator di JO22AA\r\n"),
              std::string::npos);
    const std::string row = "  IO91WM    260.7\xF8 [ 80.7\xF8]    77.4\xF8            292 \r\n";
    ASSERT_GE(bytes.size(), row.size());
    EXPECT_EQ(bytes.substr(bytes.size() - row.size()), row);
}

TEST_F(QthmenuJourney, PrinterThatCannotBeOpenedShowsTheFaultAndTheMenuReturns) {
    start({"QTHMENU_PRINTER=/nonexistent-directory/printer"});
    PtySession& s = *session_;
    ASSERT_NO_FATAL_FAILURE(reachThePrintQuestion());
    s.type("S");
    ASSERT_TRUE(s.waitForRow(23, "Accendi la stampante, poi premi un tasto.", 20)) << screen();
    s.type(" ");
    ASSERT_TRUE(s.waitForRow(18, "Controlla la Stampante !", 30)) << screen();
    ASSERT_TRUE(s.waitForBells(2)) << screen();
    // A key ends the message early and is not taken as a menu choice.
    s.type("2");
    ASSERT_TRUE(s.waitForRow(23, " 1. WW LOCATOR", 4)) << screen();
    ASSERT_TRUE(s.waitForRow(18, "Quale opzione scegli ?", 30)) << screen();
    EXPECT_EQ(s.text(18, 54, 3), "   ");
    s.type("4");
    ASSERT_TRUE(s.waitForRow(12, "SEI SICURO DI VOLER TERMINARE ? (S/N)", 20)) << screen();
    EXPECT_FALSE(s.screenContains("No such file")) << "the cause never disturbs the screen";
    confirmEnd();
    // Once the terminal is given back, the cause is on standard error (one
    // line, wrapped by the terminal).
    const std::string said =
        "qthmenu: printer fault: "
        "QTHMENU_PRINTER=/nonexistent-directory/printer: No such file or directory";
    EXPECT_TRUE(s.waitUntil([&] { return (s.rowText(1) + s.rowText(2)).starts_with(said); })) << screen();
}

// A session whose terminal goes away (here with hang-ups ignored, as under
// nohup, so the program sees its input end) does not end as a clean run.
TEST(QthmenuHungUp, EndsWithTheClosedInputStatus) {
    char directory[] = "/tmp/qthmenu_hangup_XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    std::string script = std::string(directory) + "/nohup.sh";
    std::ofstream(script) << "#!/bin/sh\ntrap '' HUP\nexec '" << QTHMENU_PATH << "'\n";
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    PtySession s(script);
    ASSERT_TRUE(s.waitForRow(18, "Introduci il tuo WW LOCATOR", 27)) << s.screenDump();
    s.hangUp();
    const auto status = s.waitForExit();
    std::remove(script.c_str());
    rmdir(directory);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 1);
}

// The terminal window closed (the pty's master side goes away, and the
// kernel sends SIGHUP): both programs end with status 1, not by the signal,
// wherever they are: at a field, in quadri's banner, behind the notice of a
// window too small.
TEST(ProgramsHungUp, EndWithStatusOneWhereverTheyAre) {
    struct Case {
        const char* name;
        const char* program;
        int rows, columns;
        const char* shown;
    };
    const Case cases[] = {
        {"qthmenu at the own locator", QTHMENU_PATH, 25, 80, "Introduci il tuo WW LOCATOR"},
        {"qthmenu behind the notice", QTHMENU_PATH, 20, 71, "Terminale 71x20"},
        {"quadri in its banner", QUADRI_PATH, 25, 80, "Campo Dati Personale"},
    };
    for (const Case& c : cases) {
        PtySession s(c.program, {}, c.rows, c.columns);
        ASSERT_TRUE(s.waitForText(c.shown)) << c.name << "\n" << s.screenDump();
        s.hangUp();
        const auto status = s.waitForExit();
        ASSERT_TRUE(status.has_value()) << c.name;
        EXPECT_TRUE(status->exited) << c.name << ": ended by signal " << status->signal;
        EXPECT_EQ(status->code, 1) << c.name;
    }
}

// Started in a window too small even for the 24-row view (kitty opens at
// 71x20 and ignores the request to grow): the notice stays, for as long as
// it takes, and the main screen starts once the window is large enough,
// however many steps it grows in; no display error, no quit question.
TEST(QthmenuSmallTerminal, WaitsBehindTheNoticeAndStartsOnceTheWindowIsLargeEnough) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> steps;  // rows, columns
    };
    const Case cases[] = {
        {"at once", {{25, 80}}},
        {"in steps", {{21, 75}, {23, 80}, {24, 80}}},
    };
    for (const Case& c : cases) {
        PtySession s(QTHMENU_PATH, {}, 20, 71);
        const auto screen = [&s] { return s.screenDump(); };
        ASSERT_TRUE(s.waitForText("Terminale 71x20")) << c.name << "\n" << screen();
        s.type("jo22");  // nobody can see what these would answer
        for (const auto& [rows, columns] : c.steps) {
            s.resize(rows, columns);
            if (rows < 24) {
                ASSERT_TRUE(s.waitForText("Terminale " + std::to_string(columns) + "x" + std::to_string(rows)))
                    << c.name << "\n"
                    << screen();
            }
        }
        ASSERT_TRUE(s.waitForRow(18, "Introduci il tuo WW LOCATOR", 27)) << c.name << "\n" << screen();
        EXPECT_EQ(s.text(2, 6, 41), "   R A D I O   B E A M   P O I N T E R   ") << c.name;
        EXPECT_FALSE(s.screenContains("ERRORE")) << c.name;
        EXPECT_EQ(s.bells(), 0) << c.name;
        EXPECT_EQ(s.text(6, 16, 6), "      ") << c.name;
    }
}

// Ctrl-C ends the wait at once.
TEST(QthmenuSmallTerminal, CtrlCEndsTheWaitBehindTheNotice) {
    PtySession s(QTHMENU_PATH, {}, 20, 71);
    ASSERT_TRUE(s.waitForText("Terminale 71x20")) << s.screenDump();
    s.pressCharacter('c', VTERM_MOD_CTRL);
    const auto status = s.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->signal, SIGINT);
}

// A window one row short, as xterm opens: qthmenu runs in it, without a
// row that has nothing to read.
TEST(QthmenuOneRowShort, RunsInTheTwentyFourRowView) {
    PtySession s(QTHMENU_PATH, {}, 24, 80);
    ASSERT_TRUE(s.waitForRow(18, "Introduci il tuo WW LOCATOR", 27)) << s.screenDump();
    EXPECT_EQ(s.text(2, 6, 41), "   R A D I O   B E A M   P O I N T E R   ");
    std::size_t firstScreen = s.bytesReceived();
    s.type("j");
    ASSERT_TRUE(s.waitForRow(6, "J", 16)) << s.screenDump();
    std::printf("[ measure ] qthmenu 24-row view: first screen %zu bytes, one echoed key %zu bytes\n", firstScreen,
                s.bytesReceived() - firstScreen);
    s.type("o22aa");
    ASSERT_TRUE(s.waitForRow(18, "Calcolo la tratta coperta ? [S]", 26)) << s.screenDump();
    EXPECT_EQ(s.text(10, 6, 13), " 52° 1' 15''N");
}

// A terminal that takes the request to grow shows the whole screen, and is
// put back to the size it had on every way out: the end, Ctrl-C, SIGTERM.
TEST(QthmenuOneRowShort, ATerminalThatGrowsShowsTheWholeScreenAndIsPutBack) {
    enum class WayOut { end, ctrlC, sigterm };
    struct Case {
        const char* name;
        const char* program;
        WayOut way;
    };
    const Case cases[] = {
        {"qthmenu, the end", QTHMENU_PATH, WayOut::end},
        {"qthmenu, Ctrl-C", QTHMENU_PATH, WayOut::ctrlC},
        {"quadri, SIGTERM", QUADRI_PATH, WayOut::sigterm},
    };
    for (const Case& c : cases) {
        PtySession s(c.program, {}, 24, 80);
        s.honourResizeRequests();
        const char* shown =
            c.program == std::string(QTHMENU_PATH) ? "Introduci il tuo WW LOCATOR" : "Campo Dati Personale";
        ASSERT_TRUE(s.waitUntil([&] { return s.rows() == 25 && s.screenContains(shown); })) << c.name << "\n"
                                                                                            << s.screenDump();
        EXPECT_EQ(s.windowSizeQuestions(), 1) << c.name;
        if (c.way == WayOut::end) {
            ASSERT_TRUE(s.waitForRow(18, "Introduci il tuo WW LOCATOR", 27)) << s.screenDump();
            s.press(VTERM_KEY_ESCAPE);
            ASSERT_TRUE(s.waitForText("SEI SICURO DI VOLER TERMINARE ? (S/N)")) << s.screenDump();
            s.type("s");
        } else if (c.way == WayOut::ctrlC) {
            s.pressCharacter('c', VTERM_MOD_CTRL);
        } else {
            s.sendSignal(SIGTERM);
        }
        ASSERT_TRUE(s.waitForExit()) << c.name;
        EXPECT_EQ(s.rows(), 24) << c.name << ": the window is left grown";
        EXPECT_EQ(s.columns(), 80) << c.name;
    }
}

// A window the user resizes after the program grew it is left as they made it.
TEST(QthmenuOneRowShort, AWindowTheUserResizedIsNotPutBack) {
    PtySession s(QTHMENU_PATH, {}, 24, 80);
    s.honourResizeRequests();
    ASSERT_TRUE(s.waitUntil([&] { return s.rows() == 25 && s.screenContains("Introduci il tuo WW LOCATOR"); }))
        << s.screenDump();
    s.resize(30, 100);
    ASSERT_TRUE(s.waitForRow(18, "Introduci il tuo WW LOCATOR", 27)) << s.screenDump();
    s.press(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(s.waitForText("SEI SICURO DI VOLER TERMINARE ? (S/N)")) << s.screenDump();
    s.type("s");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.rows(), 30);
    EXPECT_EQ(s.columns(), 100);
}

}  // namespace
}  // namespace terminal_test
