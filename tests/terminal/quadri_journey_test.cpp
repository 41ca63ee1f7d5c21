// Whole journeys of the built quadri in a pseudo-terminal: the banner, the
// own station, correspondents with Space between them, F1 and Esc.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/terminal/pty_session.hpp"

namespace terminal_test {
namespace {

constexpr milliseconds bannerTimeout{10000};
// How long a key gets to end a wait before the next one is pressed.
constexpr milliseconds keyRepeat{100};
// The refusal tone (6 ticks of 1/18.2 s) and the two ticks within which
// the terminal joins the next tone to it, with room to spare.
constexpr milliseconds refusalToneAndJoin{600};
const std::string keysLine = " <Spazio>=Continua   <F1>=Inizio   <Esc>=Fine ";

class QuadriJourney : public testing::Test {
protected:
    void SetUp() override { session_ = std::make_unique<PtySession>(QUADRI_PATH); }

    std::string screen() const {
        std::string all;
        for (int r = 1; r <= session_->rows(); ++r) all += session_->rowText(r) + "\n";
        return all;
    }
    // Waits for the banner to stand still, ends its pause with a key, and
    // waits for the own locator prompt.
    void passBanner() {
        ASSERT_TRUE(session_->waitForRow(23, " R A D I O   B E A M   P O I N T E R  (v1.47)", 5, bannerTimeout))
            << screen();
        endBannerPause();
        ASSERT_TRUE(session_->waitForRow(23, "Immetti il WW Locator", 30, bannerTimeout)) << screen();
    }
    // The screen does not show when the pause begins, and a key that comes
    // during the last scroll step is already waiting then, so it does not
    // end the pause. Backspace is pressed until the banner moves on: one
    // that comes during the scroll-out reaches the empty own locator field,
    // which ignores it without a tone. On a loaded machine the 3 s may pass
    // before the first Backspace arrives: the banner has then gone on alone.
    void endBannerPause() {
        const auto deadline = std::chrono::steady_clock::now() + bannerTimeout;
        do {
            session_->press(VTERM_KEY_BACKSPACE);
            if (session_->waitForRow(23, " R A D I O", 6, keyRepeat)) return;
            if (session_->waitForRow(23, "Immetti il WW Locator", 30, milliseconds(0))) return;
        } while (std::chrono::steady_clock::now() < deadline);
        FAIL() << "the banner pause did not end\n" << screen();
    }
    // Types keys one at a time, each once the field shows the one before.
    void typeInto(int row, int column, const std::string& keys, const std::string& shown) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            session_->type(keys.substr(i, 1));
            ASSERT_TRUE(session_->waitForRow(row, shown.substr(0, i + 1), column)) << screen();
        }
    }
    void waitForPrompt(const std::string& text, int column, milliseconds timeout = defaultTimeout) {
        ASSERT_TRUE(session_->waitForRow(23, text, column, timeout)) << screen();
    }
    std::unique_ptr<PtySession> session_;
};

TEST_F(QuadriJourney, OwnStationTwoCorrespondentsF1AndEsc) {
    PtySession& s = *session_;
    ASSERT_TRUE(s.waitForRow(23, " R A D I O", 5, bannerTimeout)) << screen();
    EXPECT_EQ(s.text(2, 1, 39), " │ ┌────┤ Campo Dati Personale ├──────┐");
    EXPECT_EQ(s.cell(2, 10).pcForeground, 15);
    EXPECT_EQ(s.cell(2, 10).pcBackground, 0);
    EXPECT_EQ(s.cell(4, 6).pcForeground, 0);    // sunken: dark top-left
    EXPECT_EQ(s.cell(4, 20).pcForeground, 15);  // light top-right
    EXPECT_EQ(s.cell(12, 40).pcBackground, 7);
    EXPECT_FALSE(s.cursor().visible);
    passBanner();

    typeInto(5, 10, "jo22aa", "JO22AA");
    waitForPrompt("Immetti l'Altitudine, <0> per annullare", 20);
    EXPECT_EQ(s.text(9, 7, 12), " 52° 1'15\" N");
    EXPECT_TRUE(s.cursor().visible);
    typeInto(13, 11, "1000", "1000");
    ASSERT_TRUE(s.waitForRow(13, " 130 ", 27)) << screen();

    // First correspondent: out of coverage by 12 km.
    waitForPrompt("Immetti il WW Locator", 30);
    typeInto(5, 48, "io91wm", "IO91WM");
    waitForPrompt("Immetti l'Altitudine, <0> per annullare", 20);
    typeInto(13, 49, "1320", "1320");
    waitForPrompt("Tratta Fuori Copertura : 12 Km", 25);
    EXPECT_EQ(s.text(19, 39, 3), "292");
    EXPECT_EQ(s.text(5, 27, 5), "260.7");
    EXPECT_EQ(s.text(5, 65, 5), " 77.4");
    EXPECT_TRUE(s.waitForBells(1)) << s.bells();
    s.type("x");  // ends the message early
    waitForPrompt(keysLine, 17);
    EXPECT_FALSE(s.cursor().visible);

    // Space: the correspondent and the results go, the own station stays.
    s.type(" ");
    waitForPrompt("Immetti il WW Locator", 30);
    EXPECT_EQ(s.text(19, 34, 13), std::string(13, ' '));
    EXPECT_EQ(s.text(9, 45, 13), std::string(13, ' '));
    EXPECT_EQ(s.text(5, 10, 6), "JO22AA");
    EXPECT_EQ(s.text(13, 11, 4), "1000");
    typeInto(5, 48, "jo21aa", "JO21AA");
    typeInto(13, 49, "0", "0");
    s.press(VTERM_KEY_ENTER);
    ASSERT_TRUE(s.waitForRow(19, "111", 39)) << screen();
    waitForPrompt(keysLine, 17);
    EXPECT_EQ(s.text(5, 27, 5), "180.0");
    EXPECT_EQ(s.text(13, 6, 15), std::string(15, ' '));  // altitude frames erased

    // F1: everything again from the banner.
    s.press(functionKey(1));
    ASSERT_TRUE(s.waitForRow(12, " │ │ ┌─Altitudine──┐", 1, bannerTimeout)) << screen();
    passBanner();
    EXPECT_EQ(s.text(5, 10, 6), "      ");
    EXPECT_EQ(s.text(19, 34, 13), std::string(13, ' '));

    s.press(VTERM_KEY_ESCAPE);
    const auto status = s.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    EXPECT_FALSE(s.alternateScreen());
    EXPECT_TRUE(s.cursor().visible);
}

TEST_F(QuadriJourney, BadLocatorIsAskedAgainAndEscInAnAltitudeIsRefused) {
    PtySession& s = *session_;
    passBanner();
    typeInto(5, 10, "zz00a", "ZZ00A");
    s.type("a");
    waitForPrompt("Campo Caratteri Errato !", 28);
    EXPECT_TRUE(s.waitForBells(1)) << s.bells();
    // The terminal rings one bell for tones that follow each other within
    // two clock ticks; the next refusal may ring only once this 6-tick tone
    // is well over.
    const auto refusalToneOver = std::chrono::steady_clock::now() + refusalToneAndJoin;
    // A key ends the message, as it would for a user, and is discarded: a
    // Backspace that reached the blanked field would do nothing either.
    s.press(VTERM_KEY_BACKSPACE);
    waitForPrompt("Immetti il WW Locator", 30);
    EXPECT_EQ(s.text(5, 10, 6), "      ");
    typeInto(5, 10, "jo22aa", "JO22AA");
    waitForPrompt("Immetti l'Altitudine, <0> per annullare", 20);
    s.waitUntil([&] { return std::chrono::steady_clock::now() >= refusalToneOver; });
    s.press(VTERM_KEY_ESCAPE);  // only refused here
    ASSERT_TRUE(s.waitForBells(2)) << s.bells();
    EXPECT_TRUE(s.running());
    typeInto(13, 11, "000", "000");
    // The fourth digit ends the entry and takes the frames away; the keys
    // that came with it in one burst are typed after the entry ended and
    // are discarded, so the correspondent's field gets only what follows.
    s.sendBytes("0io91wm");
    waitForPrompt("Immetti il WW Locator", 30);
    EXPECT_EQ(s.text(12, 6, 15), std::string(15, ' '));
    typeInto(5, 48, "j", "J     ");
    s.press(VTERM_KEY_ESCAPE);
    const auto status = s.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->code, 0);
}

}  // namespace
}  // namespace terminal_test
