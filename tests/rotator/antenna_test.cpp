// The programs' rotator link over fake daemons: what the window title says
// and what the failure summary keeps, driven as the terminal session does.
#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "rotator/antenna.hpp"
#include "tests/rotator/peers.hpp"

namespace {

using rotator_test::FakeDaemon;

// Serves the link the way the terminal session's waits do, until it has
// nothing more to do or the limit passes; gives the last title.
std::string serveUntilQuiet(rotator::AntennaLink& link, std::chrono::seconds limit = std::chrono::seconds(5)) {
    std::string title;
    const auto end = rotator::monotonicNow() + limit;
    while (rotator::monotonicNow() < end) {
        if (std::optional<std::string> t = link.takeTitle()) title = *t;
        const std::optional<rotator::Duration> wake = link.wakeTime();
        if (link.descriptor() < 0 && !wake) break;
        int timeout = 100;
        if (wake)
            timeout = static_cast<int>(std::clamp<long long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(*wake - rotator::monotonicNow()).count() + 1, 0,
                100));
        pollfd fd{link.descriptor(), link.events(), 0};
        ::poll(&fd, link.descriptor() >= 0 ? 1 : 0, timeout);
        link.service(rotator::monotonicNow());
        if (!wake && fd.revents == 0 && link.events() == POLLIN) {
            if (std::optional<std::string> t = link.takeTitle()) title = *t;
            break;  // connected, nothing awaited: the pointing is over
        }
    }
    return title;
}

rotator::AntennaLink linkTo(const FakeDaemon& daemon) {
    const rotator::ParsedEndpoint parsed = rotator::parseEndpoint(daemon.address());
    return rotator::AntennaLink(parsed.endpoint, rotator::resolveEndpoint(parsed.endpoint));
}

TEST(AntennaLink, TitlesAndFailuresOfEachOutcome) {
    struct Case {
        FakeDaemon::Reply reply;
        const char* title;
        const char* failure;  // "" when none is kept
    };
    const Case cases[] = {
        {rotator_test::instantRotator("-180", "180"), "Rotore: 260.7\u00B0 raggiunto", ""},
        {rotator_test::instantRotator("0", "180"), "Rotore: 260.7\u00B0 fuori dalla sua escursione",
         "260.7\u00B0: azimuth 260.7\u00B0 is outside the rotator's range 0.0..180.0"},
        {[](const std::string& line) {
             return line.rfind("+P", 0) == 0 ? std::string("RPRT -9\n")
                                             : rotator_test::instantRotator("0", "360")(line);
         },
         "Rotore: 260.7\u00B0 rifiutato",
         "260.7\u00B0: the rotator refused: RPRT -9 (command rejected by the rotator)"},
        {[](const std::string&) { return std::string("Azimuth: \x1b]2;evil\a\nRPRT 0\n"); },
         "Rotore: nessuna risposta valida",
         "260.7\u00B0: cannot read the rotator's answer: control characters in a line"},
        {[](const std::string&) { return std::string("<close>"); }, "Rotore non raggiungibile",
         "260.7\u00B0: connection to the rotator lost (closed by the daemon)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FakeDaemon daemon(c.reply);
        rotator::AntennaLink link = linkTo(daemon);
        link.point(260.69999, rotator::monotonicNow());
        EXPECT_EQ(link.takeTitle(), "Rotore: verso 260.7\u00B0");  // at once, before any answer
        EXPECT_EQ(serveUntilQuiet(link), c.title);
        if (std::string(c.failure).empty()) {
            EXPECT_EQ(link.failureCount(), 0u);
        } else {
            ASSERT_EQ(link.failures().size(), 1u);
            EXPECT_EQ(link.failures()[0], c.failure);
        }
    }
}

// An answer given up on must not be read later as the answer to another
// command: the conversation starts again on a new connection.
TEST(AntennaLink, AnAnswerGivenUpOnIsNotTakenForTheNextOne) {
    auto first = std::make_shared<std::atomic<bool>>(true);
    const FakeDaemon::Reply rotator = rotator_test::instantRotator("-180", "180");
    FakeDaemon daemon([first, rotator](const std::string& line) {
        // The first range comes only after the programs' answer time.
        if (line == "+\\dump_state" && first->exchange(false))
            std::this_thread::sleep_for(rotator::programAnswerTime + std::chrono::milliseconds(500));
        return rotator(line);
    });
    rotator::AntennaLink link = linkTo(daemon);
    link.point(49.8, rotator::monotonicNow());
    EXPECT_EQ(serveUntilQuiet(link), "Rotore: nessuna risposta valida");
    link.point(260.7, rotator::monotonicNow());  // before the late answer comes
    EXPECT_EQ(serveUntilQuiet(link), "Rotore: 260.7\u00B0 raggiunto");
    EXPECT_EQ(link.failureCount(), 1u);
}

// Bytes the daemon sends out of turn, after the pointing is over, would be
// read as the next pointing's answer: they end the connection instead.
TEST(AntennaLink, BytesOutOfTurnEndTheConnection) {
    const FakeDaemon::Reply rotator = rotator_test::instantRotator("-180", "180");
    auto turned = std::make_shared<bool>(false);
    FakeDaemon daemon([rotator, turned](const std::string& line) {
        // One line too many after the reading that ends the pointing.
        const std::string answer = rotator(line);
        if (line.rfind("+P", 0) == 0) *turned = true;
        if (line != "+p" || !*turned) return answer;
        *turned = false;
        return answer + "RPRT 0\n";
    });
    rotator::AntennaLink link = linkTo(daemon);
    link.point(49.8, rotator::monotonicNow());
    EXPECT_EQ(serveUntilQuiet(link), "Rotore: 49.8\u00B0 raggiunto");
    link.point(260.7, rotator::monotonicNow());
    EXPECT_EQ(serveUntilQuiet(link), "Rotore: 260.7\u00B0 raggiunto");
    EXPECT_EQ(link.failureCount(), 0u) << link.failures().front();
}

TEST(AntennaLink, ASilentDaemonIsGivenUpOnAndTheFailuresStayBounded) {
    FakeDaemon daemon([](const std::string&) { return std::string(); });
    rotator::AntennaLink link = linkTo(daemon);
    link.point(49.8, rotator::monotonicNow());
    EXPECT_EQ(serveUntilQuiet(link), "Rotore: nessuna risposta valida");
    EXPECT_EQ(link.failures().back(), "49.8\u00B0: the rotator did not answer in time");

    // Nothing listening: every pointing fails and is counted, the summary
    // keeps the last ones.
    const rotator_test::ReservedPort deadPort;
    const rotator::ParsedEndpoint dead = rotator::parseEndpoint("127.0.0.1:" + std::to_string(deadPort.port()));
    rotator::AntennaLink none(dead.endpoint, rotator::resolveEndpoint(dead.endpoint));
    for (int i = 0; i < 30; ++i) {
        none.point(i, rotator::monotonicNow());
        EXPECT_EQ(serveUntilQuiet(none), "Rotore non raggiungibile");
    }
    EXPECT_EQ(none.failureCount(), 30u);
    EXPECT_EQ(none.failures().size(), rotator::keptFailures);
    EXPECT_EQ(none.failures().back(), "29.0\u00B0: nothing listening at " + rotator::endpointText(dead.endpoint));
}

}  // namespace

namespace {

// The station's settings of RBP_ROTATOR reach the programs' pointings: the
// offset in the value sent, the tolerance and the no-go sectors in the title.
TEST(AntennaLink, TheStationsSettingsOfTheSetting) {
    struct Case {
        const char* settings;
        double start;
        const char* title;
        const char* command;  // "" when none is sent
    };
    const Case cases[] = {
        {",offset=20", 0, "Rotore: 260.7\u00B0 raggiunto", "+P 240.7 0.0"},
        {",tolerance=5", 257, "Rotore: 260.7\u00B0 gi\u00E0 puntato", ""},
        {",avoid=200-210", 0, "Rotore: 260.7\u00B0 oltre un settore escluso", ""},
        {",bidirectional", 0, "Rotore: 260.7\u00B0 raggiunto", "+P 80.7 0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        FakeDaemon daemon(rotator_test::instantRotator("0", "360", c.start));
        const rotator::RotatorSetting setting = rotator::parseRotatorSetting(daemon.address() + c.settings);
        ASSERT_TRUE(setting.ok) << setting.error;
        rotator::AntennaLink link(setting.endpoint, rotator::resolveEndpoint(setting.endpoint), setting.station);
        link.point(260.7, rotator::monotonicNow());
        EXPECT_EQ(serveUntilQuiet(link), c.title);
        std::string sent;
        for (const std::string& line : daemon.lines())
            if (line.rfind("+P", 0) == 0) sent = line;
        EXPECT_EQ(sent, c.command);
        EXPECT_EQ(link.failureCount(), std::string(c.command).empty() && c.start == 0 ? 1u : 0u);
    }
}

}  // namespace
