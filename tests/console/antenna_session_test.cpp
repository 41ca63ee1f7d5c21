// The terminal session with an antenna port: the port is served during the
// waits, its reports become the window title, and the frames stay the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/core/antenna_port.hpp"
#include "console/core/terminal_session.hpp"
#include "tests/support/fake_terminal_port.hpp"

namespace console {
namespace {

using namespace std::chrono_literals;
using testing_port::FakeTerminalPort;

// Wants a service at the given times; each service offers the next title.
class FakeAntenna : public AntennaPort {
public:
    std::vector<Duration> wakes;
    std::vector<std::string> titles;
    std::vector<std::pair<double, Duration>> points;
    std::vector<Duration> services;
    std::optional<std::string> pending;

    void point(double azimuth, Duration now) override {
        points.emplace_back(azimuth, now);
        pending = "Rotore: verso 49.8\u00B0";
    }
    int descriptor() const override { return -1; }
    short events() const override { return 0; }
    std::optional<Duration> wakeTime() const override {
        if (services.size() >= wakes.size()) return std::nullopt;
        return wakes[services.size()];
    }
    void service(Duration now) override {
        const std::size_t due = services.size();
        if (due >= wakes.size() || now < wakes[due]) return;  // a wait that ended for another reason
        services.push_back(now);
        if (due < titles.size()) pending = titles[due];
    }
    std::optional<std::string> takeTitle() override {
        std::optional<std::string> title = std::move(pending);
        pending.reset();
        return title;
    }
};

TEST(TerminalSessionAntenna, ServedDuringWaitsAndToldInTheTitleOnly) {
    FakeTerminalPort port;
    port.typeAt(2s, "x");
    FakeAntenna antenna;
    antenna.wakes = {500ms, 1000ms};
    antenna.titles = {"Rotore: 20.0\u00B0 verso 49.8\u00B0", "Rotore: 49.8\u00B0 \x1b]2;x\a raggiunto"};
    TerminalSession session(port, TerminalProfile{});
    session.attachAntenna(antenna);
    session.present(TextScreen{});
    const std::string frame = port.written();

    session.pointAntenna(49.8);
    ASSERT_EQ(antenna.points.size(), 1u);
    EXPECT_EQ(port.lastWrite(), "\x1b[22;2t\x1b]2;Rotore: verso 49.8\u00B0\x1b\\");

    // A key wait with no time limit still wakes for the antenna, and the
    // key comes when it was typed.
    KeyBuffer keys;
    EXPECT_EQ(session.waitForInput(keys, std::nullopt), WaitResult::input);
    EXPECT_EQ(port.now(), 2s);
    EXPECT_EQ(antenna.services, (std::vector<Duration>{500ms, 1000ms}));
    const std::vector<std::string>& writes = port.writes();
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(writes[writes.size() - 2], "\x1b]2;Rotore: 20.0\u00B0 verso 49.8\u00B0\x1b\\");
    // No control byte of a title reaches the terminal.
    EXPECT_EQ(writes.back(), "\x1b]2;Rotore: 49.8\u00B0 ]2;x raggiunto\x1b\\");

    session.finish();
    EXPECT_EQ(port.lastWrite(), "\x1b[23;2t");  // the user's own title back
    EXPECT_EQ(port.written().substr(0, frame.size()), frame);
}

// On a terminal in an 8-bit set the title is in that set too: "°" as its
// one byte, not as the two bytes of UTF-8 ("Â°" in Latin-1).
TEST(TerminalSessionAntenna, TheTitleIsInTheTerminalsSet) {
    FakeTerminalPort port;
    FakeAntenna antenna;
    TerminalProfile latin1;
    latin1.style.charset = TerminalCharset::eightBit(
        [](char32_t c) { return c < 0x100 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(c)) : std::nullopt; },
        [](std::uint8_t byte) { return std::optional<char32_t>(byte); }, LineDrawing{});
    TerminalSession session(port, latin1);
    session.attachAntenna(antenna);
    session.present(TextScreen{});
    session.pointAntenna(49.8);
    EXPECT_EQ(port.lastWrite(), "\x1b[22;2t\x1b]2;Rotore: verso 49.8\xB0\x1b\\");
}

TEST(TerminalSessionAntenna, WithoutAnAntennaNothingIsSent) {
    FakeTerminalPort port;
    TerminalSession session(port, TerminalProfile{});
    session.present(TextScreen{});
    const std::string before = port.written();
    session.pointAntenna(49.8);
    session.finish();
    EXPECT_EQ(port.written(), before);
}

}  // namespace
}  // namespace console
