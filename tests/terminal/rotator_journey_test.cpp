// Both programs with RBP_ROTATOR set, against the real rotctld (Hamlib's
// dummy rotator): the antenna turns to each ordinary result, the window
// title tells how it went, and every cell of the screen stays exactly as
// it is without a rotator.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/rotator/peers.hpp"
#include "tests/terminal/pty_session.hpp"

namespace terminal_test {
namespace {

// The rotator turns at a few degrees a second: 49.8 degrees take seconds.
constexpr milliseconds moveTimeout{30000};
constexpr milliseconds bannerTimeout{10000};

// Every cell's text and colours and the cursor, for comparing two screens.
std::string snapshot(const PtySession& s) {
    std::string all;
    for (int row = 1; row <= s.rows(); ++row) {
        for (int column = 1; column <= s.columns(); ++column) {
            const ScreenCell cell = s.cell(row, column);
            all += cell.text + "\x01" + std::to_string(cell.pcForeground) + "," + std::to_string(cell.pcBackground) +
                   (cell.bold ? "b" : "") + (cell.reverse ? "r" : "") + "\x02";
        }
        all += "\n";
    }
    const CursorState cursor = s.cursor();
    return all + std::to_string(cursor.row) + "," + std::to_string(cursor.column) + (cursor.visible ? "v" : "h");
}

// qthmenu from the own locator to the results of JO22AA - JO33AA (own
// azimuth 49.8 degrees), no coverage, no printing.
void qthmenuToResults(PtySession& s) {
    ASSERT_TRUE(s.waitForRow(18, "Introduci il tuo WW LOCATOR", 27)) << s.screenDump();
    s.type("jo22aa");
    ASSERT_TRUE(s.waitForRow(18, "Calcolo la tratta coperta ? [S]", 26)) << s.screenDump();
    s.type("n");
    ASSERT_TRUE(s.waitForRow(18, "Quale opzione scegli ?", 30)) << s.screenDump();
    s.type("1");
    ASSERT_TRUE(s.waitForRow(18, "Vuoi stampare i dati ? [S]", 28)) << s.screenDump();
    s.type("n");
    ASSERT_TRUE(s.waitForRow(18, "Locator Corrispondente ?", 30)) << s.screenDump();
    s.type("jo33aa");
    ASSERT_TRUE(s.waitForRow(23, "Premi <SPAZIO> per continuare  <ESC> per Menu'", 18)) << s.screenDump();
    ASSERT_EQ(s.text(18, 7, 13), " 49.8°/229.8°");
}

void qthmenuEnd(PtySession& s) {
    s.press(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(s.waitForRow(18, "Quale opzione scegli ?", 30)) << s.screenDump();
    s.type("4");
    ASSERT_TRUE(s.waitForRow(12, "SEI SICURO DI VOLER TERMINARE ? (S/N)", 20)) << s.screenDump();
    s.type("s");
    const auto status = s.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->code, 0);
}

// Keys one at a time, each once the field shows the one before.
void typeInto(PtySession& s, int row, int column, const std::string& keys, const std::string& shown) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        s.type(keys.substr(i, 1));
        ASSERT_TRUE(s.waitForRow(row, shown.substr(0, i + 1), column)) << s.screenDump();
    }
}

// quadri past its banner to the results of JO22AA - JO33AA without altitudes.
void quadriToResults(PtySession& s) {
    ASSERT_TRUE(s.waitForRow(23, " R A D I O   B E A M   P O I N T E R", 5, bannerTimeout)) << s.screenDump();
    const auto deadline = std::chrono::steady_clock::now() + bannerTimeout;
    while (!s.waitForRow(23, "Immetti il WW Locator", 30, milliseconds(100))) {
        s.press(VTERM_KEY_BACKSPACE);  // ends the banner's pause; the empty field ignores it
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << s.screenDump();
    }
    typeInto(s, 5, 10, "jo22aa", "JO22AA");
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(s.waitForRow(23, "Immetti l'Altitudine, <0> per annullare", 20)) << s.screenDump();
    s.type("0");
    ASSERT_TRUE(s.waitForRow(13, "0", 11)) << s.screenDump();
    s.press(VTERM_KEY_ENTER);
    ASSERT_TRUE(s.waitForRow(23, "Immetti il WW Locator", 30)) << s.screenDump();
    typeInto(s, 5, 48, "jo33aa", "JO33AA");
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(s.waitForRow(23, " <Spazio>=Continua   <F1>=Inizio   <Esc>=Fine ", 17)) << s.screenDump();
    ASSERT_EQ(s.text(5, 27, 5), " 49.8");
}

void quadriEnd(PtySession& s) {
    s.press(VTERM_KEY_ESCAPE);
    const auto status = s.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->code, 0);
}

struct Program {
    const char* path;
    std::function<void(PtySession&)> toResults;
    std::function<void(PtySession&)> end;
};

class RotatorJourney : public testing::TestWithParam<const char*> {
protected:
    Program program() const {
        if (std::string(GetParam()) == "qthmenu") return {QTHMENU_PATH, qthmenuToResults, qthmenuEnd};
        return {QUADRI_PATH, quadriToResults, quadriEnd};
    }
};

TEST_P(RotatorJourney, TheAntennaTurnsToTheResultAndTheScreenStaysAsWithout) {
    const Program p = program();
    std::string without;
    {
        PtySession plain(p.path);
        p.toResults(plain);
        if (HasFatalFailure()) return;
        without = snapshot(plain);
        EXPECT_EQ(plain.titleChanges(), 0);
        p.end(plain);
    }
    rotator_test::RealDaemon daemon("-180", "180");
    PtySession s(p.path, {"RBP_ROTATOR=" + daemon.address()});
    p.toResults(s);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(s.waitUntil([&] { return s.title().find(" verso 49.8°") != std::string::npos; }, moveTimeout))
        << s.title();
    EXPECT_TRUE(s.waitForTitle("Rotore: 49.8° raggiunto", moveTimeout)) << s.title();
    EXPECT_NEAR(daemon.azimuth(), 49.8, 1.0);
    EXPECT_EQ(snapshot(s), without);
    p.end(s);
    EXPECT_FALSE(s.screenContains("non riusciti") || s.screenContains("non riuscito")) << s.screenDump();
}

TEST_P(RotatorJourney, ADeadDaemonIsToldInTheTitleAndAfterTheEnd) {
    const Program p = program();
    const rotator_test::ReservedPort dead;
    const int port = dead.port();
    PtySession s(p.path, {"RBP_ROTATOR=127.0.0.1:" + std::to_string(port)});
    p.toResults(s);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(s.waitForTitle("Rotore non raggiungibile")) << s.title();
    p.end(s);
    EXPECT_TRUE(s.waitUntil([&] { return s.screenContains("1 turn failed:"); })) << s.screenDump();
    EXPECT_TRUE(s.screenContains("49.8°: nothing listening at 127.0.0.1:" + std::to_string(port))) << s.screenDump();
}

// An empty RBP_ROTATOR is as if it were not set, as the other settings
// are: clearing it turns the rotator off, not towards localhost:4533.
TEST_P(RotatorJourney, AnEmptySettingIsAsUnset) {
    const Program p = program();
    PtySession s(p.path, {"RBP_ROTATOR="});
    p.toResults(s);
    if (HasFatalFailure()) return;
    EXPECT_EQ(s.titleChanges(), 0) << s.title();
    p.end(s);
    EXPECT_FALSE(s.screenContains("non riusciti") || s.screenContains("non riuscito")) << s.screenDump();
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, RotatorJourney, testing::Values("qthmenu", "quadri"));

}  // namespace
}  // namespace terminal_test
