// qthcalc --follow: datagrams of WSJT-X (built from the published format),
// N1MM Logger+ and PstRotator clients on the loopback turn Hamlib's dummy
// rotator, or a recording fake where the test looks at the commands sent.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/rotator/peers.hpp"
#include "tests/rotator/wsjtx_datagrams.hpp"
#include "tools/qthcalc/qthcalc.hpp"

namespace {

using rotator_test::FakeDaemon;
using rotator_test::RealDaemon;
using namespace std::chrono_literals;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Binding to port 0 lets the kernel pick a free port, and getsockname reads back which one it
// chose. The probing socket is closed before the return because qthcalc has to bind the same
// number itself.
int freeUdpPort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = rotator_test::loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The kernel keeps sin_port in network byte order, while the callers put the number into a
    // command line as decimal text.
    return ntohs(address.sin_port);
}

// A UDP socket of the test: sends from a loopback address of its choice.
struct Sender {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    // With port 0 the kernel picks the source port at the bind. A test gives a fixed one where the
    // peer answers to a known port, as the N1MM test does with 13010. SO_REUSEADDR has to be set
    // before the bind to have an effect on it.
    explicit Sender(const char* from = "127.0.0.1", int port = 0) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, from, &address.sin_addr);
        const int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // Datagrams to a multicast group leave by this interface. Without it the routing table
        // would choose one, and a qthcalc that joined the group on the loopback would not hear
        // them. Unicast sends are not affected.
        in_addr loopbackInterface{};
        loopbackInterface.s_addr = htonl(INADDR_LOOPBACK);
        ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &loopbackInterface, sizeof loopbackInterface);
    }
    ~Sender() { ::close(fd); }
    // The result of sendto is dropped, so a datagram that could not be sent shows up later, as a
    // wait for qthcalc's answer that runs out.
    void send(const std::string& bytes, int port, const char* to = "127.0.0.1") const {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, to, &address.sin_addr);
        (void)::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    // A datagram sent back to this socket within the time, or "".
    std::string receive(std::chrono::milliseconds within = 3000ms) const {
        pollfd in{fd, POLLIN, 0};
        // poll gives 0 when the time runs out and a negative value on an error, and both become
        // "". An empty datagram gives "" too, so a caller cannot tell the three apart.
        if (::poll(&in, 1, static_cast<int>(within.count())) <= 0) return "";
        char buffer[512];
        // A datagram longer than the buffer is cut to its first 512 bytes, since recv drops the
        // rest of it.
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : "";
    }
};

// qthcalc --follow in a thread of its own, its streams collected under a
// lock; Ctrl-C through a pipe.
class Following {
public:
    // Starts the run and returns once qthcalc says that it is following, so that a test may send
    // at once. A run that ends early, as on a refused command line, ends the wait too, through
    // status_. After 3 seconds the constructor returns in either case, and the test's own waits
    // then fail.
    explicit Following(std::vector<std::string> args, std::optional<std::string> countryFile = std::nullopt) {
        (void)::pipe(ctrlC_);
        qthcalc::Io io;
        // Both write callbacks run on the follow thread while the test reads the same strings, so
        // they go through append and its lock.
        io.writeOutput = [this](std::string_view bytes) { return append(output_, bytes); };
        io.writeError = [this](std::string_view bytes) { append(error_, bytes); };
        // qthcalc gets the read end of the pipe in place of a signal descriptor: a byte that
        // arrives there is Ctrl-C, and no signal reaches the test process.
        io.watchInterrupt = [this] { return ctrlC_[0]; };
        io.countryFileSetting = std::move(countryFile);
        thread_ = std::thread([this, args = std::move(args), io]() mutable {
            // The views point into the args that the lambda itself owns, so the strings live as
            // long as the run that reads them.
            const std::vector<std::string_view> views(args.begin(), args.end());
            const int result = qthcalc::runQthcalc(views, io);
            // The lock is taken only after runQthcalc has returned. Held during the run, it would
            // block the first append for ever, as the mutex is not recursive.
            std::lock_guard<std::mutex> lock(mutex_);
            status_ = result;
            changed_.notify_all();
        });
        // The condition reads error_ and status_ directly because waitFor calls it with mutex_
        // held; error() would lock the same mutex again.
        waitFor([this] { return contains(error_, "qthcalc: following ") || status_; });
    }
    // The interrupt comes first, or the join would wait for a run that has no reason to end. The
    // pipe is closed after the join, when the thread can no longer be watching its read end. A
    // test that leaves early on a failed ASSERT is cleaned up the same way.
    ~Following() {
        interrupt();
        thread_.join();
        ::close(ctrlC_[0]);
        ::close(ctrlC_[1]);
    }
    void interrupt() {
        // A test may call interrupt() itself before the destructor does, and the flag keeps that
        // to a single byte in the pipe. It needs no lock, as the follow thread does not touch it.
        if (!interrupted_) (void)::write(ctrlC_[1], "x", 1);
        interrupted_ = true;
    }
    // The status once it has ended within the time, else -1.
    int status(std::chrono::milliseconds within = 8000ms) {
        waitFor([this] { return status_.has_value(); }, within);
        // waitFor has released the lock by now, so it is taken again for the read. status_ is set
        // once and never cleared, so nothing can be lost in between.
        std::lock_guard<std::mutex> lock(mutex_);
        return status_.value_or(-1);
    }
    // The search covers everything written since the start, not just what is new. A test with
    // several steps must therefore wait for text that no earlier step has printed, or the wait
    // succeeds at once.
    bool waitForOutput(const std::string& part, std::chrono::milliseconds within = 8000ms) {
        return waitFor([&] { return contains(output_, part); }, within);
    }
    bool waitForError(const std::string& part, std::chrono::milliseconds within = 3000ms) {
        return waitFor([&] { return contains(error_, part); }, within);
    }
    // Gives a copy made under the lock, since the follow thread may go on appending. The text is
    // final only once status() has seen the run end.
    std::string output() {
        std::lock_guard<std::mutex> lock(mutex_);
        return output_;
    }
    std::string error() {
        std::lock_guard<std::mutex> lock(mutex_);
        return error_;
    }

private:
    bool append(std::string& to, std::string_view bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        to += bytes;
        changed_.notify_all();
        // Reports the write as successful to qthcalc, through writeOutput.
        return true;
    }
    // Tests the condition before it sleeps, so text that is already there returns at once, and
    // again after each notify. When the time runs out, the result is the condition's last value.
    // The condition runs with mutex_ held and must not call output(), error() or another method
    // that locks.
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds within = 3000ms) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, within, done);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_, error_;
    // Empty while the run lasts, which keeps a run still going apart from one that ended with
    // status 0.
    std::optional<int> status_;
    // The read end, which qthcalc watches, then the write end, which interrupt() uses.
    int ctrlC_[2] = {-1, -1};
    bool interrupted_ = false;
    std::thread thread_;
};

// rfind with position 0 can match only at the start of a line, so this is a prefix test. The
// commands keep the order in which the daemon lists them, which the tests compare exactly.
std::vector<std::string> commandsOf(const FakeDaemon& daemon, const std::string& start) {
    std::vector<std::string> found;
    for (const std::string& line : daemon.lines())
        if (line.rfind(start, 0) == 0) found.push_back(line);
    return found;
}

// The DE grid is fixed, so a run without an own locator on its command line still has one to
// reckon from. An empty dxGrid makes the status of a call without a grid.
wsjtx_test::Status statusTo(const char* dxCall, const char* dxGrid, const char* id = "WSJT-X") {
    wsjtx_test::Status s;
    s.id = id;
    s.dxCall = dxCall;
    s.dxGrid = dxGrid;
    s.deGrid = "JO22AA";
    return s;
}

TEST(QthcalcFollowRealDaemon, AStatusTurnsTheRotatorAndATxOffsetMovesNothing) {
    RealDaemon daemon("-180", "180");
    const int port = freeUdpPort();
    Following follow({"--follow=wsjtx:" + std::to_string(port), "--rotate=" + daemon.address()});
    Sender wsjtx;
    wsjtx.send(wsjtx_test::heartbeat(), port);
    wsjtx.send(wsjtx_test::status(statusTo("G4ABC", "JO23EA")), port);
    // The newline ends the report, so after this wait the comparison below sees a complete line.
    ASSERT_TRUE(follow.waitForOutput("\n")) << follow.error();
    EXPECT_EQ(follow.output(),
              "wsjtx 'WSJT-X' G4ABC JO23EA QRB 113 Km azimuth 11.3\u00B0: reached 11.3\u00B0 (target 11.3\u00B0)\n");
    EXPECT_NEAR(daemon.azimuth(), 11.3, 1.0);
    // The same call and grid with another Tx offset: no new target.
    wsjtx_test::Status offset = statusTo("G4ABC", "JO23EA");
    offset.txDf = 1800;
    wsjtx.send(wsjtx_test::status(offset), port);
    wsjtx.send(wsjtx_test::close(), port);
    // The close was sent after the status with the new offset, so its message shows that qthcalc
    // is past that status. Without this wait, the count of one line could be taken before the
    // offset had its chance to move anything.
    ASSERT_TRUE(follow.waitForError("qthcalc: wsjtx: 'WSJT-X' closed"));
    follow.interrupt();
    EXPECT_EQ(follow.status(), 0);
    const std::string output = follow.output();
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_TRUE(contains(follow.error(), "qthcalc: wsjtx: 'WSJT-X' 2.6.1 is sending (schema 3)")) << follow.error();
}

TEST(QthcalcFollow, BadDatagramsAreDroppedAndMoveNothing) {
    FakeDaemon daemon(rotator_test::instantRotator("0", "360"));
    const int port = freeUdpPort();
    Following follow({"--follow=wsjtx:" + std::to_string(port), "--rotate=" + daemon.address(), "JO22AA"});
    std::string wrongMagic = wsjtx_test::status(statusTo("G4ABC", "IO91WM"));
    // The magic number is the first four bytes of a WSJT-X datagram, and this spoils the last of
    // them.
    wrongMagic[3] = 'x';
    const std::string whole = wsjtx_test::status(statusTo("G4ABC", "IO91WM"));
    std::string longLength = whole;
    // Steps to the length of the DX call, at byte 37: 12 bytes of magic, schema and type, 10 for
    // the id (a 4-byte length and the 6 letters of WSJT-X), 8 for the dial frequency and 7 for a
    // three-letter mode with its length. The new length is just below the largest signed 32-bit
    // number, so adding it to a position in 32 bits would overflow.
    longLength.replace(12 + 10 + 8 + 7, 4, std::string("\x7f\xff\xff\xf0", 4));
    // Each datagram has one thing wrong, and no message is part of another, so each wait below can
    // be met only by its own case. RR73 has the shape of a four-character locator, but in FT8 it
    // is a sign-off and no place to turn to.
    const struct {
        std::string datagram;
        const char* message;
    } cases[] = {
        {wrongMagic, "wrong magic number"},
        {whole.substr(0, whole.size() / 2), "the datagram ends inside the DE call"},
        {longLength, "the length of the DX call runs past the datagram"},
        {wsjtx_test::status(statusTo("G4\x1b[31m", "IO91WM")), "a DX call with bytes no call has"},
        {wsjtx_test::status(statusTo("G4ABC", "RR73")), "a DX grid that is no locator"},
    };
    Sender wsjtx;
    for (const auto& c : cases) {
        wsjtx.send(c.datagram, port);
        EXPECT_TRUE(follow.waitForError(c.message)) << c.message << "\n" << follow.error();
    }
    follow.interrupt();
    // The run has ended when this returns 0, so the checks for no output and no +P command cannot
    // miss a late one.
    EXPECT_EQ(follow.status(), 0);
    EXPECT_EQ(follow.output(), "");
    EXPECT_TRUE(commandsOf(daemon, "+P").empty());
    EXPECT_FALSE(contains(follow.error(), "\x1b")) << "a peer's bytes reach the terminal escaped";
}

TEST(QthcalcFollow, TwoInstancesQsoLoggedAndTheOwnLocator) {
    FakeDaemon daemon(rotator_test::instantRotator("0", "360"));
    const int port = freeUdpPort();
    // No OWN: the DE grid of each message.
    Following follow({"--follow=wsjtx:" + std::to_string(port), "--rotate=" + daemon.address()});
    Sender wsjtx;
    wsjtx.send(wsjtx_test::status(statusTo("G4ABC", "JO23EA")), port);
    ASSERT_TRUE(follow.waitForOutput("azimuth 11.3\u00B0: reached")) << follow.output() << follow.error();
    // Another id from the same socket: the reports are told apart by the id in the datagram and
    // not by the sender's address.
    wsjtx.send(wsjtx_test::status(statusTo("DL1ABC", "JO22LX", "JTDX")), port);
    ASSERT_TRUE(follow.waitForOutput("wsjtx 'JTDX' DL1ABC JO22LX QRB")) << follow.output();
    // The logged contact brings its own locator in myGrid, and a grid other than the one in
    // G4ABC's status, so it is a new target for the same call.
    wsjtx_test::Logged logged;
    logged.dxCall = "G4ABC";
    logged.dxGrid = "JO13VA";
    logged.myGrid = "JO22AA";
    wsjtx.send(wsjtx_test::qsoLogged(logged), port);
    ASSERT_TRUE(follow.waitForOutput("wsjtx 'WSJT-X' G4ABC JO13VA QRB")) << follow.output();
    wsjtx_test::Status noOwn = statusTo("G4XYZ", "IO91WM");
    // With neither a DE grid nor a locator on the command line there is nothing to reckon an
    // azimuth from: the target is reported and no command is sent.
    noOwn.deGrid = std::nullopt;
    wsjtx.send(wsjtx_test::status(noOwn), port);
    ASSERT_TRUE(follow.waitForOutput("G4XYZ IO91WM: not turned: no own locator")) << follow.output();
    follow.interrupt();
    EXPECT_EQ(follow.status(), 0);
    // Three commands for four datagrams, in the order sent: JO23EA, JO22LX and JO13VA. The one
    // without an own locator added none.
    EXPECT_EQ(commandsOf(daemon, "+P"), (std::vector<std::string>{"+P 11.3 0.0", "+P 29.8 0.0", "+P 351.4 0.0"}));
}

TEST(QthcalcFollow, ACallWithoutAGridTakesItsCountry) {
    FakeDaemon daemon(rotator_test::instantRotator("0", "360"));
    const int port = freeUdpPort();
    Following follow({"--follow=wsjtx:" + std::to_string(port), "--rotate=" + daemon.address(), "JN45FO"});
    Sender wsjtx;
    wsjtx.send(wsjtx_test::status(statusTo("G4ABC", "")), port);
    ASSERT_TRUE(follow.waitForOutput("\n")) << follow.error();
    // The status held no grid, so the locator printed after the call is the one the country file
    // gave for England.
    EXPECT_TRUE(contains(follow.output(), "wsjtx 'WSJT-X' G4ABC IO")) << follow.output();
    EXPECT_TRUE(contains(follow.output(), "('England', from the country file) QRB")) << follow.output();
    EXPECT_EQ(commandsOf(daemon, "+P").size(), 1u);

    // Without a country file the call is reported and nothing moves.
    const int other = freeUdpPort();
    // A second run beside the first, on its own port but with the same daemon. The +P count at the
    // end therefore covers both runs, and staying at 1 shows that this one sent nothing.
    Following without({"--follow=wsjtx:" + std::to_string(other), "--rotate=" + daemon.address(), "JN45FO"},
                      "/no/such/cty.dat");
    wsjtx.send(wsjtx_test::status(statusTo("DL1ABC", "")), other);
    ASSERT_TRUE(without.waitForOutput("wsjtx 'WSJT-X' DL1ABC (no grid): not turned: no country file"))
        << without.output();
    // Why, and how to give one, in full.
    EXPECT_TRUE(
        without.waitForOutput("no country file for a call without a grid: cannot open '/no/such/cty.dat': "
                              "No such file or directory (named by RBP_CTY; unset, the file is "))
        << without.output();
    EXPECT_EQ(commandsOf(daemon, "+P").size(), 1u);
}

TEST(QthcalcFollow, N1mmTurnsStopsAndHearsTheHeading) {
    FakeDaemon daemon(rotator_test::instantRotator("-180", "180"));
    const int port = freeUdpPort();
    Following follow({"--follow=n1mm:" + std::to_string(port), "--rotate=" + daemon.address()});
    // N1MM Logger+ listens for the heading on port 13010 of its own host:
    // here another loopback address, so as not to meet anything on 127.0.0.1.
    Sender n1mm("127.0.0.2", 13010);
    n1mm.send(
        "<N1MMRotor>\r\n  <rotor>Yagi 20m</rotor>\r\n  <goazi>200.0</goazi>\r\n  <offset>10.0</offset>\r\n"
        "  <bidirectional>1</bidirectional>\r\n  <freqband>14</freqband>\r\n</N1MMRotor>",
        port);
    ASSERT_TRUE(follow.waitForOutput("\n")) << follow.error();
    // The logger's offset and two-way antenna: the back end, 10 degrees off.
    EXPECT_EQ(commandsOf(daemon, "+P"), (std::vector<std::string>{"+P 10.0 0.0"}));
    // The report has the azimuth asked for and the rotator's own reading. With the rotator at 10
    // and the offset of 10 the front points to 20, so the back points to 200, as asked: 200 - 180
    // - 10 = 10.
    EXPECT_TRUE(contains(follow.output(), "n1mm 'Yagi 20m' azimuth 200.0\u00B0: reached 10.0\u00B0"))
        << follow.output();
    // The heading as the antenna's front points: 10 before the move, 20 after.
    std::vector<std::string> reports;
    // The first report may take up to 3 seconds; after that, half a second of silence ends the
    // collection.
    for (std::string report = n1mm.receive(); !report.empty(); report = n1mm.receive(500ms)) reports.push_back(report);
    ASSERT_FALSE(reports.empty());
    // The heading is sent in tenths of a degree: 100 is 10.0, which is the rotator at 0 plus the
    // offset of 10.
    EXPECT_EQ(reports.front(), "Yagi 20m @ 100");
    EXPECT_EQ(reports.back(), "Yagi 20m @ 200");
    n1mm.send(
        "<N1MMRotor>\r\n  <stop>\r\n    <rotor>Yagi 20m</rotor>\r\n    <freqband>14</freqband>\r\n  </stop>\r\n"
        "</N1MMRotor>",
        port);
    ASSERT_TRUE(follow.waitForOutput("n1mm 'Yagi 20m' stop: the rotator is not turning")) << follow.output();
    follow.interrupt();
    EXPECT_EQ(follow.status(), 0);
}

TEST(QthcalcFollow, PstTurnsAndStopsAndCtrlCStopsATurningRotator) {
    // The rotator has to be slow here, so that it is still turning when the stop and, later,
    // Ctrl-C arrive.
    FakeDaemon daemon(rotator_test::creepingRotator());
    const int port = freeUdpPort();
    Following follow({"--follow=pst:" + std::to_string(port), "--rotate=" + daemon.address()});
    Sender logger;
    logger.send("<PST><AZIMUTH>85</AZIMUTH></PST>", port);
    logger.send("<PST><ELEVATION>10</ELEVATION></PST>", port);
    // Gives the move time to begin, so that the stop has something to interrupt.
    std::this_thread::sleep_for(1200ms);
    logger.send("<PST><STOP>1</STOP></PST>", port);
    ASSERT_TRUE(follow.waitForOutput("pst stop: interrupted at ")) << follow.output() << follow.error();
    EXPECT_TRUE(contains(follow.output(), "pst azimuth 85.0\u00B0: stopped by the next command\n")) << follow.output();
    // One command for the two datagrams before the stop: the elevation moved nothing, and the
    // azimuth went out with elevation 0.0.
    EXPECT_EQ(commandsOf(daemon, "+P"), (std::vector<std::string>{"+P 85.0 0.0"}));
    // Ctrl-C while it turns: S, and status 0.
    logger.send("<PST><AZIMUTH>170</AZIMUTH></PST>", port);
    std::this_thread::sleep_for(1200ms);
    // The stop above may have left +S commands of its own, so the check counts from here and
    // expects one more from Ctrl-C.
    const std::size_t stops = commandsOf(daemon, "+S").size();
    follow.interrupt();
    EXPECT_EQ(follow.status(), 0);
    EXPECT_EQ(commandsOf(daemon, "+S").size(), stops + 1);
    EXPECT_TRUE(contains(follow.output(), "pst azimuth 170.0\u00B0: interrupted at ")) << follow.output();
}

TEST(QthcalcFollow, AMulticastGroupJoinedOnTheLoopback) {
    FakeDaemon daemon(rotator_test::instantRotator("0", "360"));
    const int port = freeUdpPort();
    Following follow({"--follow=wsjtx:239.255.0.1:" + std::to_string(port), "--rotate=" + daemon.address(), "JO22AA"});
    // The constructor has already waited for the start of this message, so no further wait is
    // made.
    ASSERT_TRUE(
        contains(follow.error(), "following wsjtx on group 239.255.0.1:" + std::to_string(port) + " on the loopback"))
        << follow.error();
    Sender wsjtx;
    wsjtx.send(wsjtx_test::status(statusTo("G4ABC", "JO23EA")), port, "239.255.0.1");
    ASSERT_TRUE(follow.waitForOutput("azimuth 11.3\u00B0: reached")) << follow.output() << follow.error();
}

// These runs end by themselves, so they are called directly, without a thread or a pipe. Status 2
// is for a command line that is refused. The last case has a valid one and fails only on
// listening, at an address reserved for documentation, hence status 1.
TEST(QthcalcFollow, Refusals) {
    struct Case {
        std::vector<std::string_view> args;
        int status;
        const char* message;
    };
    // The values sit past a limit or break a rule: 99999 is above the highest port, 65535, and
    // XX99 starts with letters beyond R, the last one of a locator's first pair.
    const Case cases[] = {
        {{"--follow=wsjtx"}, 2, "--follow turns a rotator: give --rotate[=HOST[:PORT]] too"},
        {{"--follow=flrig", "--rotate"}, 2, "unknown source for --follow: use wsjtx, n1mm or pst"},
        {{"--follow=wsjtx:host;x:2237", "--rotate"}, 2, "the --follow host may hold only"},
        {{"--follow=wsjtx:99999", "--rotate"}, 2, "port must be a number from 1 to 65535"},
        {{"--follow=wsjtx", "--rotate", "JO22", "IO91"}, 2, "--follow takes at most one locator"},
        {{"--follow=wsjtx", "--rotate", "XX99"}, 2, "own "},
        {{"--follow=wsjtx", "--rotate", "--batch"}, 2, "do not go together"},
        {{"--follow=wsjtx:203.0.113.1:2237", "--rotate=127.0.0.1:1"}, 1, "cannot listen on 203.0.113.1:2237"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string output, error;
        qthcalc::Io io;
        io.writeOutput = [&](std::string_view b) {
            output += b;
            return true;
        };
        io.writeError = [&](std::string_view b) { error += b; };
        EXPECT_EQ(qthcalc::runQthcalc(c.args, io), c.status);
        EXPECT_TRUE(contains(error, c.message)) << error;
        EXPECT_EQ(output, "");
    }
}

}  // namespace
