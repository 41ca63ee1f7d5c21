// qthcalc --rotate against the real rotctld (Hamlib's dummy rotator) and,
// for the faults it cannot produce, a fake daemon on loopback.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fake_io.hpp"
#include "tests/rotator/peers.hpp"

namespace {

using qthcalc_test::FakeStreams;
using rotator_test::FakeDaemon;
using rotator_test::RealDaemon;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Callers keep the result in a variable when they pass it in a list of views, since the views do
// not own the text.
std::string rotateTo(const std::string& address) { return "--rotate=" + address; }

TEST(QthcalcRotateRealDaemon, TurnsAHalfTurnEachWayRotatorToTheOwnAzimuth) {
    RealDaemon daemon("-180", "180");
    FakeStreams s;
    const std::string option = rotateTo(daemon.address());
    EXPECT_EQ(s.run({option, "JO22AA", "IO91WM"}), 0) << s.error;
    EXPECT_TRUE(
        contains(s.output, "Azimut Proprio            260.7\u00B0/ 80.7\u00B0\n"));  // the results as without --rotate
    EXPECT_TRUE(contains(s.error, "reached")) << s.error;
    // 260.7 lies outside -180..180, so the rotator must be sent to the same direction one turn
    // lower, 260.7 - 360 = -99.3.
    EXPECT_NEAR(daemon.azimuth(), -99.3, 1.0);
}

TEST(QthcalcRotateRealDaemon, TheDaemonKilledInTheMiddleOfAMove) {
    RealDaemon daemon("-180", "180");
    // The delay has to end after the move has begun and before the rotator arrives; a kill outside
    // that time would test a failed connection or a finished move instead.
    std::thread killer([&daemon] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        daemon.kill();
    });
    FakeStreams s;
    const std::string option = rotateTo(daemon.address());
    EXPECT_EQ(s.run({option, "JO22AA", "IO91WM"}), 1);
    // The thread uses the daemon by reference and must end before the daemon does. Destroying a
    // thread that was not joined would also end the whole test program.
    killer.join();
    EXPECT_TRUE(contains(s.error, "qthcalc: rotator: connection to the rotator lost")) << s.error;
}

TEST(QthcalcRotate, MapsTheAzimuthIntoTheRotatorsRange) {
    struct Case {
        const char* minimum;
        const char* maximum;
        double start;
        std::vector<std::string_view> extra;
        const char* command;
    };
    // The expected position is the one within the range that is nearest to the start. From 400 the
    // long path's 80.7 is 319.3 degrees away, but 440.7 is 40.7 away. From 200 in -180..450, 260.7
    // is 60.7 away and -99.3 is 299.3 away. In 0..450 the short path has one position, as 620.7 is
    // outside.
    const Case cases[] = {
        {"-180", "180", 0, {}, "+P -99.3 0.0"},
        {"0", "450", 0, {}, "+P 260.7 0.0"},
        {"0", "450", 400, {"--long-path"}, "+P 440.7 0.0"},
        {"-180", "450", 200, {}, "+P 260.7 0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        FakeDaemon daemon(rotator_test::instantRotator(c.minimum, c.maximum, c.start));
        FakeStreams s;
        const std::string option = rotateTo(daemon.address());
        std::vector<std::string_view> args = {option, "JO22AA", "IO91WM"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(s.run(args), 0) << s.error;
        const std::vector<std::string> lines = daemon.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.command), lines.end());
    }
}

TEST(QthcalcRotate, EveryFaultNamesItsCause) {
    const std::string longLine(1000, 'A');
    struct Case {
        FakeDaemon::Reply reply;
        const char* message;
    };
    // An empty reply stands for silence, so that case ends through the time limit, and the text
    // <close> makes the fake drop the connection. 1e999 is written like a number but is too large
    // for a double. For 0..180 neither 260.7 nor -99.3 lies in the range, so no other turn can
    // help.
    const Case cases[] = {
        {[](const std::string&) { return std::string(); }, "the rotator did not answer in time"},
        {[](const std::string&) { return std::string("<close>"); }, "connection to the rotator lost"},
        {[](const std::string&) { return std::string("\x01\x02garbage\n"); },
         "cannot read the rotator's answer: control characters in a line"},
        {[longLine](const std::string&) { return longLine; },
         "cannot read the rotator's answer: a line longer than 256 bytes"},
        {[](const std::string&) { return std::string("Azimuth: 1e999\nRPRT 0\n"); },
         "cannot read the rotator's answer"},
        {[](const std::string& line) {
             // The move alone is refused. The other requests get the answers of a working rotator;
             // otherwise the run would fail before it sent the move.
             if (line.rfind("+P", 0) == 0) return std::string("set_pos: 260.7 0\nRPRT -1\n");
             return rotator_test::instantRotator("0", "360")(line);
         },
         "the rotator refused: RPRT -1 (invalid parameter)"},
        {rotator_test::instantRotator("0", "180"), "azimuth 260.7\u00B0 is outside the rotator's range 0.0..180.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FakeDaemon daemon(c.reply);
        FakeStreams s;
        const std::string option = rotateTo(daemon.address());
        const auto began = std::chrono::steady_clock::now();
        EXPECT_EQ(s.run({option, "--rotate-timeout=1", "JO22AA", "IO91WM"}), 1);
        // The time limit of the run is 1 second, and the rest is a margin for connecting and for
        // slow machines. The steady clock is used because a change of the system time cannot
        // disturb it.
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));  // no hang
        EXPECT_TRUE(contains(s.error, std::string("qthcalc: rotator: ") + c.message)) << s.error;
    }
}

TEST(QthcalcRotate, NothingListening) {
    const rotator_test::ReservedPort dead;
    const int port = dead.port();
    FakeStreams s;
    const std::string option = "--rotate=127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(s.run({option, "JO22AA", "IO91WM"}), 1);
    // Comparing the whole message shows that a refused connection is told in one line, without a
    // usage hint, as the command line itself was good.
    EXPECT_EQ(s.error, "qthcalc: rotator: nothing listening at 127.0.0.1:" + std::to_string(port) + "\n");
}

// qthcalc run in a child with a network namespace of its own, with no route
// and no name server, so that an address fails at once and nothing leaves
// the machine: "STATUS|standard error", or "skip: ..." where no namespace
// can be had.
std::string runWithoutNetwork(std::vector<std::string_view> args) {
    int ends[2];
    // This text neither begins with "skip: " nor matches what a caller expects, so a failed pipe
    // makes the test fail and shows the reason.
    if (::pipe(ends) != 0) return std::string("no pipe (") + std::strerror(errno) + ")";
    // The namespace is changed in a child because the change would otherwise stay with the test
    // program and cut the later tests off from their daemons. A failed expectation in the child
    // would not reach the parent's test report, so the child sends its result back as text for the
    // parent to judge.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        std::string report;
        // A new network namespace holds nothing but a loopback interface that is down. Creating
        // one needs privileges that an ordinary user may lack, so a failure is reported as a
        // reason to skip.
        if (::unshare(CLONE_NEWNET) != 0) {
            report = std::string("skip: no network namespace (") + std::strerror(errno) + ")";
        } else {
            FakeStreams s;
            report = std::to_string(s.run(args)) + "|" + s.error;
        }
        // The child leaves through _exit, which runs no exit handlers and does not flush output
        // buffers copied from the parent; a normal exit could print the parent's pending test
        // output a second time.
        if (::write(ends[1], report.data(), report.size()) < 0) ::_exit(3);
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string report;
    char buffer[512];
    // The loop ends when read returns 0, which happens once no write end is open any more; that is
    // why the parent closes its own copy first. Reading comes before waitpid, so a report larger
    // than the pipe's buffer cannot leave the child blocked in write while the parent waits for
    // it.
    for (ssize_t count; (count = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return report;
}

// A network with no way to it is told as unreachable, not as a daemon that
// is not running.
TEST(QthcalcRotate, AnUnreachableNetworkIsToldAsOne) {
    const std::string report = runWithoutNetwork({"--rotate=192.0.2.1:4533", "JO22AA", "IO91WM"});
    // The six characters of "skip: " are cut off to leave the reason. The skip also returns from
    // the test, so the comparison below is not reached.
    if (report.rfind("skip: ", 0) == 0) GTEST_SKIP() << report.substr(6) << "; needs root";
    EXPECT_EQ(report, "1|qthcalc: rotator: the rotator at 192.0.2.1:4533 cannot be reached (Network is unreachable)\n");
}

// A name the resolver cannot find, for the rotator or for the socket the
// targets come in on, is told with the resolver's reason.
TEST(QthcalcRotate, AnUnknownHostIsToldWithTheResolversReason) {
    struct Case {
        std::vector<std::string_view> args;
        std::string_view start;  // of the report
    };
    // Names under .invalid are reserved and cannot exist, so the lookup fails on any machine. The
    // expected texts stop at the opening bracket because the wording of the resolver's reason
    // differs between systems.
    const Case cases[] = {
        {{"--rotate=nosuchhost.invalid:4533", "JO22AA", "IO91WM"},
         "1|qthcalc: rotator: cannot find the rotator host nosuchhost.invalid ("},
        {{"--follow=wsjtx:nosuchhost.invalid:2237", "--rotate=127.0.0.1:4533"},
         "1|qthcalc: cannot find the address nosuchhost.invalid to listen on ("},
    };
    for (const Case& c : cases) {
        const std::string report = runWithoutNetwork(c.args);
        if (report.rfind("skip: ", 0) == 0) GTEST_SKIP() << report.substr(6) << "; needs root";
        EXPECT_TRUE(report.starts_with(c.start)) << report;
    }
}

TEST(QthcalcRotate, CtrlCStopsTheRotatorBeforeLeaving) {
    FakeDaemon daemon(rotator_test::creepingRotator());
    int pipeFds[2];
    // This check is fatal and comes before the thread is started, since leaving the test with a
    // thread still to be joined would end the program.
    ASSERT_EQ(::pipe(pipeFds), 0);
    FakeStreams s;
    qthcalc::Io io = s.io();
    // The read end of the pipe plays the part of the interrupt: it becomes readable when the
    // thread writes one byte, as it would on Ctrl-C.
    io.watchInterrupt = [&] { return pipeFds[0]; };
    std::thread ctrlC([&] {
        // The rotator creeps, so it is still on its way after this delay and there is a move to
        // interrupt.
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        (void)::write(pipeFds[1], "x", 1);
    });
    const std::string option = rotateTo(daemon.address());
    EXPECT_EQ(qthcalc::runQthcalc({option, "JO22AA", "IO91WM"}, io), 1);
    // The thread has to finish before the pipe is closed, or it could write to a descriptor that
    // is closed or already used for something else.
    ctrlC.join();
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    // The stop command must be the last thing the daemon hears: a request sent after it, or
    // leaving without it, would fail here.
    EXPECT_EQ(daemon.lines().back(), "+S");
    EXPECT_TRUE(contains(s.error, "qthcalc: rotator: interrupted at ")) << s.error;
}

TEST(QthcalcRotate, TheInterruptWatchEndsWithTheMove) {
    FakeDaemon daemon(rotator_test::instantRotator("0", "360"));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    FakeStreams s;
    qthcalc::Io io = s.io();
    io.watchInterrupt = [&] { return pipeFds[0]; };
    // No descriptor is ever -1, so this value remains if the watch is not ended at all.
    int stopped = -1;
    io.stopWatching = [&](int fd) { stopped = fd; };
    // The option may be a temporary here, because it lives until the end of the full expression
    // and so outlasts the call.
    EXPECT_EQ(qthcalc::runQthcalc({rotateTo(daemon.address()), "JO22AA", "IO91WM"}, io), 0) << s.error;
    // The descriptor handed back must be the one that watchInterrupt gave. This move ends
    // normally, so the watch has to be ended without any interrupt.
    EXPECT_EQ(stopped, pipeFds[0]);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

TEST(QthcalcRotate, TheTimeLimitStopsTheRotator) {
    FakeDaemon daemon(rotator_test::creepingRotator());
    FakeStreams s;
    const std::string option = rotateTo(daemon.address());
    // The limit is given as a separate argument and with a fraction, so this also covers both of
    // those forms. As after an interrupt, the rotator must be stopped before the run gives up.
    EXPECT_EQ(s.run({option, "--rotate-timeout", "1.5", "JO22AA", "IO91WM"}), 1);
    EXPECT_EQ(daemon.lines().back(), "+S");
    EXPECT_TRUE(contains(s.error, "time limit reached at ")) << s.error;
}

TEST(QthcalcRotate, ProgressOnATerminalAndTheEnvironmentDefault) {
    FakeDaemon daemon(rotator_test::instantRotator("0", "360"));
    FakeStreams s;
    qthcalc::Io io = s.io();
    io.rotatorSetting = daemon.address();
    io.errorIsTerminal = true;
    EXPECT_EQ(qthcalc::runQthcalc({"--rotate", "JO22AA", "IO91WM"}, io), 0);
    // The carriage return and the erase sequence rewrite one line in place. The final state shows
    // the target reached, a bar with all 20 places filled, and a line end so that later text
    // starts on its own line.
    EXPECT_TRUE(contains(s.error, "\r\033[Krotator 260.7\u00B0 -> 260.7\u00B0  [####################]\n")) << s.error;
    // The option's address wins over the environment's.
    FakeStreams t;
    qthcalc::Io other = t.io();
    // Using this address would make the run fail, so its success shows that the option's address
    // was taken.
    other.rotatorSetting = "127.0.0.1:1";
    const std::string option = rotateTo(daemon.address());
    EXPECT_EQ(qthcalc::runQthcalc({option, "JO22AA", "IO91WM"}, other), 0) << t.error;
    EXPECT_FALSE(contains(t.error, "\r")) << "no progress when standard error is not a terminal";
}

TEST(QthcalcRotate, RefusedBeforeAnyConnection) {
    struct Case {
        std::vector<std::string_view> args;
        int status;
        const char* message;
    };
    // Malformed options and --rotate without a single pair are refused with status 2. The last two
    // command lines are well formed, but the path has no azimuth, so they end with 1. Their
    // message is about the path and not about a failed connection, which shows that the path is
    // checked first.
    const Case cases[] = {
        {{"--rotate=host:99999", "JO22AA", "IO91WM"}, 2, "the rotator port must be a number from 1 to 65535"},
        {{"--rotate=a;b", "JO22AA", "IO91WM"}, 2, "the rotator host may hold only"},
        {{"--rotate=", "JO22AA", "IO91WM"}, 2, "--rotate= needs HOST[:PORT]"},
        {{"--rotate", "--batch"}, 2, "--rotate points at one path"},
        {{"--rotate", "JO22AA"}, 2, "--rotate points at one path"},
        {{"--rotate", "--rotate-timeout=0", "JO22AA", "IO91WM"}, 2, "--rotate-timeout must be a number of seconds"},
        {{"--rotate", "--rotate-timeout=abc", "JO22AA", "IO91WM"}, 2, "--rotate-timeout must be a number of seconds"},
        {{"--rotate=127.0.0.1:1", "JO22AA", "JO22AA"}, 1, "the same locator has no azimuth to point at"},
        {{"--rotate=127.0.0.1:1", "JO22AA", "AD27AX"}, 1, "an antipodal path has no azimuth to point at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FakeStreams s;
        EXPECT_EQ(s.run(c.args), c.status);
        EXPECT_TRUE(contains(s.error, c.message)) << s.error;
        // The check is limited to refused command lines; for the paths without an azimuth, nothing
        // is said here about standard output.
        if (c.status == 2) {
            EXPECT_EQ(s.output, "") << "a refused command line computes nothing";
        }
    }
}

// A bad RBP_ROTATOR is a bad command line too, named as the variable's:
// the user typed no address.
TEST(QthcalcRotate, ABadEnvironmentAddressIsNamedAndRefusedFirst) {
    FakeStreams s;
    qthcalc::Io io = s.io();
    io.rotatorSetting = "rotator:99999";
    EXPECT_EQ(qthcalc::runQthcalc({"--rotate", "JO22AA", "IO91WM"}, io), 2);
    EXPECT_EQ(s.output, "");
    // The usage hint belongs to the message, as for any refused command line. The empty output
    // shows that the setting is checked before the path is printed.
    EXPECT_EQ(s.error,
              "qthcalc: RBP_ROTATOR 'rotator:99999': the rotator port must be a number from 1 to 65535\n"
              "Try 'qthcalc --help'.\n");
    // Without --rotate the setting is not read at all.
    FakeStreams t;
    qthcalc::Io plain = t.io();
    plain.rotatorSetting = "rotator:99999";
    // The same bad value as above must have no effect at all here: the status is 0 and standard
    // error stays empty.
    EXPECT_EQ(qthcalc::runQthcalc({"JO22AA", "IO91WM"}, plain), 0);
    EXPECT_EQ(t.error, "");
}

}  // namespace
