// Both programs in a real xterm on the test's own X server: whole journeys
// typed as a person types them, the screen read back as text and the
// colours of known cells read from the window's pixels. Skipped, with the
// reason, where no X server can be started.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/emulator/virtual_display.hpp"
#include "tests/emulator/xterm_session.hpp"

namespace emulator_test {
namespace {

// The PC colours as the VGA shows them: what the programs ask for.
constexpr Rgb pcBlue{0x00, 0x00, 0xAA}, pcRed{0xAA, 0x00, 0x00}, pcGrey{0xAA, 0xAA, 0xAA};
constexpr Rgb pcBrightGreen{0x55, 0xFF, 0x55}, pcYellow{0xFF, 0xFF, 0x55}, pcWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb pcBlack{0x00, 0x00, 0x00};

// The banner scrolls in, pauses 3 s and scrolls out before the first field.
constexpr milliseconds bannerLimit{20000};

class Emulator : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rbp_emulator_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        std::string why;
        display_ = VirtualDisplay::start(directory_, why);
        if (!display_) GTEST_SKIP() << "no X display for the emulator tests: " << why;
    }
    void TearDown() override {
        xterm_.reset();
        display_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    XtermSession& start(const std::string& program, XtermOptions options = {}) {
        xterm_ = std::make_unique<XtermSession>(*display_, directory_, program, std::move(options));
        return *xterm_;
    }
    static void expectColour(Rgb have, Rgb want, const std::string& what) {
        EXPECT_TRUE(near(have, want)) << what << ": " << toText(have) << ", not near " << toText(want);
    }
    std::string directory_;
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<XtermSession> xterm_;
};

XtermOptions on(const char* term, int rows = 25, int columns = 80, bool allowWindowOps = false) {
    XtermOptions options;
    options.term = term;
    options.rows = rows;
    options.columns = columns;
    options.allowWindowOps = allowWindowOps;
    return options;
}

// The TERM values of stock xterm: Debian's default, whose description has
// 8 colours, and the 256-colour one. Both show the PC's own colours.
const char* const xtermTerms[] = {"xterm", "xterm-256color"};

TEST_F(Emulator, QthmenuOwnLocatorResultsMenuAndEnd) {
    for (const char* term : xtermTerms) {
        SCOPED_TRACE(term);
        XtermSession& x = start(QTHMENU_PATH, on(term));
        ASSERT_TRUE(x.started()) << x.failure();
        ASSERT_TRUE(x.waitForRow(18, "Introduci il tuo WW LOCATOR", 27)) << x.lastText();
        EXPECT_EQ(x.textAt(2, 6, 41), "   R A D I O   B E A M   P O I N T E R   ");
        EXPECT_EQ(x.textAt(1, 3, 3), "╔══");

        Screenshot shot = x.screenshot(std::string("qthmenu-") + term);
        ASSERT_GT(shot.width, 0) << "no screenshot";
        expectColour(x.look(shot, 4, 40).background, pcBlue, "the blue background");
        expectColour(x.look(shot, 1, 4).foreground, pcYellow, "the yellow frame");
        expectColour(x.look(shot, 1, 4).background, pcBlue, "behind the frame");
        expectColour(x.look(shot, 2, 9).foreground, pcBrightGreen, "the banner's letters");
        expectColour(x.look(shot, 2, 9).background, pcRed, "the banner's red");
        expectColour(x.look(shot, 25, 40).background, pcBlack, "row 25");

        x.type("jo22aa");
        ASSERT_TRUE(x.waitForRow(18, "Calcolo la tratta coperta ? [S]", 26)) << x.lastText();
        EXPECT_EQ(x.textAt(10, 6, 13), " 52° 1' 15''N");
        x.type("n");
        ASSERT_TRUE(x.waitForRow(18, "Quale opzione scegli ?", 30)) << x.lastText();
        x.type("1");
        ASSERT_TRUE(x.waitForRow(18, "Vuoi stampare i dati ? [S]", 28)) << x.lastText();
        x.type("n");
        ASSERT_TRUE(x.waitForRow(18, "Locator Corrispondente ?", 30)) << x.lastText();
        x.type("io91wm");
        ASSERT_TRUE(x.waitForRow(23, "Premi <SPAZIO> per continuare  <ESC> per Menu'", 18)) << x.lastText();
        EXPECT_EQ(x.textAt(6, 38, 5), " 292 ");
        EXPECT_EQ(x.textAt(18, 7, 13), "260.7°/ 80.7°");
        EXPECT_EQ(x.textAt(18, 66, 6), " 77.4°");
        shot = x.screenshot(std::string("qthmenu-results-") + term);
        expectColour(x.look(shot, 18, 8).foreground, pcWhite, "a value");
        expectColour(x.look(shot, 18, 8).background, pcBlue, "behind a value");

        x.key("Escape");
        ASSERT_TRUE(x.waitForRow(18, "Quale opzione scegli ?", 30)) << x.lastText();
        x.type("4");
        ASSERT_TRUE(x.waitForRow(12, "SEI SICURO DI VOLER TERMINARE ? (S/N)", 20)) << x.lastText();
        x.type("s");
        EXPECT_EQ(x.waitForExit(), 0);
    }
}

// quadri's panels are grey with bright white text; on xterm's own ANSI
// palette that grey would be #E5E5E5 and the text unreadable.
TEST_F(Emulator, QuadriBothStationsResultsAndEsc) {
    for (const char* term : xtermTerms) {
        SCOPED_TRACE(term);
        XtermSession& x = start(QUADRI_PATH, on(term));
        ASSERT_TRUE(x.started()) << x.failure();
        ASSERT_TRUE(x.waitForRow(23, "Immetti il WW Locator", 30, bannerLimit)) << x.lastText();
        EXPECT_EQ(x.textAt(2, 1, 39), " │ ┌────┤ Campo Dati Personale ├──────┐");

        Screenshot shot = x.screenshot(std::string("quadri-") + term);
        ASSERT_GT(shot.width, 0) << "no screenshot";
        expectColour(x.look(shot, 12, 40).background, pcGrey, "the grey panel");
        const CellLook prompt = x.look(shot, 23, 31);  // "m" of "Immetti", 15 on 7
        expectColour(prompt.foreground, pcWhite, "the prompt");
        expectColour(prompt.background, pcGrey, "behind the prompt");
        EXPECT_GE(contrast(prompt.foreground, prompt.background), 2.0)
            << toText(prompt.foreground) << " on " << toText(prompt.background);
        expectColour(x.look(shot, 2, 10).background, pcBlack, "a panel's title");

        x.type("jo22aa");
        ASSERT_TRUE(x.waitForRow(23, "Immetti l'Altitudine, <0> per annullare", 20)) << x.lastText();
        EXPECT_EQ(x.textAt(9, 7, 12), " 52° 1'15\" N");
        x.type("1000");
        ASSERT_TRUE(x.waitForRow(13, " 130 ", 27)) << x.lastText();
        ASSERT_TRUE(x.waitForRow(23, "Immetti il WW Locator", 30)) << x.lastText();
        x.type("io91wm");
        ASSERT_TRUE(x.waitForRow(23, "Immetti l'Altitudine, <0> per annullare", 20)) << x.lastText();
        x.type("1320");
        ASSERT_TRUE(x.waitForRow(23, "Tratta Fuori Copertura : 12 Km", 25)) << x.lastText();
        EXPECT_EQ(x.textAt(19, 39, 3), "292");
        EXPECT_EQ(x.textAt(5, 27, 5), "260.7");
        x.type("x");  // ends the message early
        ASSERT_TRUE(x.waitForRow(23, " <Spazio>=Continua   <F1>=Inizio   <Esc>=Fine ", 17)) << x.lastText();
        x.key("Escape");
        EXPECT_EQ(x.waitForExit(), 0);
    }
}

// Started in a window too small (as kitty opens, 71x20; xterm ignores the
// request to grow by default) and enlarged later, at once or in steps:
// qthmenu waits behind the notice and then starts its main screen, with no
// display error and no quit question.
TEST_F(Emulator, QthmenuStartedSmallGoesOnOnceEnlarged) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> steps;
    };
    const Case cases[] = {
        {"at once", {{25, 80}}},
        {"in steps", {{22, 75}, {24, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XtermSession& x = start(QTHMENU_PATH, on("xterm", 20, 71));
        ASSERT_TRUE(x.started()) << x.failure();
        ASSERT_TRUE(x.waitForText("Terminale 71x20")) << x.lastText();
        for (const auto& [rows, columns] : c.steps) {
            x.resize(rows, columns);
            if (rows < 24) {
                ASSERT_TRUE(x.waitForText("Terminale " + std::to_string(columns) + "x" + std::to_string(rows)))
                    << x.lastText();
            }
        }
        ASSERT_TRUE(x.waitForText("Introduci il tuo WW LOCATOR")) << x.lastText();
        EXPECT_FALSE(x.waitForText("ERRORE", milliseconds(0))) << x.lastText();
        x.screenshot(std::string("qthmenu-enlarged-") + (c.steps.size() == 1 ? "at-once" : "in-steps"));
        x.type("jo22aa");
        ASSERT_TRUE(x.waitForText("Calcolo la tratta coperta ? [S]")) << x.lastText();
    }
}

// An xterm that takes window operations (allowWindowOps): the window the
// program grew from 80x24 to 80x25 is put back to 80x24 at the end.
TEST_F(Emulator, TheWindowGrownByTheProgramIsPutBack) {
    for (const char* program : {QTHMENU_PATH, QUADRI_PATH}) {
        SCOPED_TRACE(program);
        XtermSession& x = start(program, on("xterm", 24, 80, true));
        ASSERT_TRUE(x.started()) << x.failure();
        ASSERT_TRUE(pollUntil([&] { return x.size() == std::pair(25, 80); }, milliseconds(8000)))
            << "not grown: " << x.size().first << "x" << x.size().second;
        if (program == std::string(QTHMENU_PATH)) {
            ASSERT_TRUE(x.waitForRow(18, "Introduci il tuo WW LOCATOR", 27)) << x.lastText();
            x.key("Escape");
            ASSERT_TRUE(x.waitForRow(12, "SEI SICURO DI VOLER TERMINARE ? (S/N)", 20)) << x.lastText();
            x.type("s");
        } else {
            ASSERT_TRUE(x.waitForRow(23, "Immetti il WW Locator", 30, bannerLimit)) << x.lastText();
            x.key("Escape");
        }
        ASSERT_EQ(x.waitForExit(), 0);
        EXPECT_TRUE(pollUntil([&] { return x.size() == std::pair(24, 80); }, milliseconds(5000)))
            << "left at " << x.size().first << "x" << x.size().second;
    }
}

}  // namespace
}  // namespace emulator_test
