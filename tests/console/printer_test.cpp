#include "console/devices/printer.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace console {
namespace {

using std::chrono::milliseconds;
constexpr milliseconds shortTimeout{200};

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class PrinterTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/printer_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + directory_ + "'").c_str()); }
    std::string path(const char* name) const { return directory_ + "/" + name; }
    std::string directory_;
};

// Every byte value of a report (control codes, CP437 box characters, NUL)
// goes out unchanged.
const std::string reportBytes = std::string("\x1bU\x01\x1bR\x00\r\n\x0f", 9) + "\xda\xc4\xc2 LOCATOR \xb3\r\n";

TEST_F(PrinterTest, FileIsCreatedThenAppendedToByteForByte) {
    std::string file = path("report.prn");
    {
        Printer printer(file, shortTimeout);
        EXPECT_TRUE(printer.write(bytesOf(reportBytes)));
        EXPECT_TRUE(printer.write(bytesOf("riga\r\n")));
    }
    {
        Printer printer(file, shortTimeout);  // a second run appends
        EXPECT_TRUE(printer.write(bytesOf("dopo\r\n")));
    }
    EXPECT_EQ(readFile(file), reportBytes + "riga\r\ndopo\r\n");
}

TEST_F(PrinterTest, TargetsThatCannotPrintAreFaults) {
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    const std::string cases[] = {
        path("missing/dir/report.prn"),  // a path that cannot be created
        "/dev/full",                     // a full device: the write fails
        path("fifo"),                    // a FIFO nobody reads: the open is refused at once
        "/dev/lp_missing_for_test",      // a missing device is off, not a file to create
        "|exit 3",                       // a command that fails without reading
        "|exec 0<&-; sleep 1",           // a reader that goes away (no SIGPIPE death)
        "|sleep 2",                      // a reader that never reads: not in time
    };
    const std::string large(1 << 20, 'x');  // more than any pipe holds
    for (const std::string& target : cases) {
        Printer printer(target, shortTimeout);
        EXPECT_FALSE(printer.write(bytesOf(large))) << target;
    }
    EXPECT_NE(access("/dev/lp_missing_for_test", F_OK), 0) << "nothing may be created in /dev";
}

TEST_F(PrinterTest, AfterAFaultTheNextWriteTriesAgain) {
    std::string fifo = path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Printer printer(fifo, shortTimeout);
    EXPECT_FALSE(printer.write(bytesOf("prima\r\n")));
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // the printer is switched on
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(printer.write(bytesOf("dopo\r\n")));
    char buffer[32] = {};
    EXPECT_EQ(read(reader, buffer, sizeof buffer), 6);
    EXPECT_EQ(std::string(buffer), "dopo\r\n");
    close(reader);
}

TEST_F(PrinterTest, CommandGetsTheBytesOnItsInputAndItsOutputGoesNowhere) {
    std::string file = path("piped.prn");
    {
        Printer printer("|echo rumore; cat > '" + file + "'; echo rumore >&2", shortTimeout);
        EXPECT_TRUE(printer.write(bytesOf(reportBytes)));
        EXPECT_TRUE(printer.write(bytesOf("riga\r\n")));
    }  // the command's input ends; it is waited for
    EXPECT_EQ(readFile(file), reportBytes + "riga\r\n");
}

// A signal that wakes the program while the printer is busy (the terminal's
// resize, with SA_RESTART like every handler of the terminal device) is no
// printer fault: the write goes on once the printer takes bytes again.
extern "C" void onTestSignal(int) {}

TEST_F(PrinterTest, SignalWhileThePrinterIsBusyIsNoFault) {
    std::string fifo = path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    struct sigaction action {
    }, previous{};
    action.sa_handler = onTestSignal;
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, &previous);

    const std::string large(1 << 18, 'x');  // more than the FIFO holds
    pthread_t writer = pthread_self();
    std::atomic<std::size_t> drained{0};
    std::thread printerSide([&] {
        // Once the FIFO is full the write is waiting for room: wake it a
        // few times, then take the bytes as a printer would.
        int held = 0;
        while (ioctl(reader, FIONREAD, &held) == 0 && held < fcntl(reader, F_GETPIPE_SZ)) sched_yield();
        for (int i = 0; i < 20; ++i) {
            pthread_kill(writer, SIGUSR1);
            struct timespec moment {
                0, 1000000
            };
            nanosleep(&moment, nullptr);
        }
        char buffer[4096];
        while (drained < large.size()) {
            ssize_t got = read(reader, buffer, sizeof buffer);
            if (got > 0)
                drained += static_cast<std::size_t>(got);
            else
                sched_yield();
        }
    });
    Printer printer(fifo, milliseconds(10000));
    EXPECT_TRUE(printer.write(bytesOf(large)));
    if (drained < large.size()) {
        // A failed write leaves the other side waiting for bytes that never come.
        int filler = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        std::string rest(large.size() - drained, 'x');
        while (drained < large.size()) {
            if (::write(filler, rest.data(), std::min<std::size_t>(rest.size(), 4096)) <= 0) sched_yield();
        }
        close(filler);
    }
    printerSide.join();
    sigaction(SIGUSR1, &previous, nullptr);
    close(reader);
}

// A command that outlives the moment it is given after a fault is still
// collected once it ends, during the run: many faults leave no zombies.
TEST_F(PrinterTest, CommandThatEndsLateAfterAFaultLeavesNoZombie) {
    std::string fifo = path("release");
    std::string pidFile = path("pid");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Stops reading at once (a fault), then ends only when the test says so.
    Printer printer("|exec 0<&-; echo $$ > '" + pidFile + "'; read x < '" + fifo + "'", shortTimeout);
    const std::string large(1 << 20, 'x');
    ASSERT_FALSE(printer.write(bytesOf(large)));
    int release = open(fifo.c_str(), O_WRONLY);  // the command is waiting on it
    ASSERT_GE(release, 0);
    const pid_t command = std::stoi(readFile(pidFile));
    ASSERT_EQ(::write(release, "\n", 1), 1);
    close(release);
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(command), &ended, WEXITED | WNOWAIT), 0);  // ended, not collected

    EXPECT_FALSE(printer.write(bytesOf(large)));  // the next attempt: a fault again
    siginfo_t zombie{};
    EXPECT_NE(waitid(P_PID, static_cast<id_t>(command), &zombie, WEXITED | WNOHANG | WNOWAIT), 0)
        << "the first command is left a zombie";

    release = open(fifo.c_str(), O_WRONLY);  // lets the second command end too
    ASSERT_GE(release, 0);
    ASSERT_EQ(::write(release, "\n", 1), 1);
    close(release);
}

TEST(PrinterTarget, ComesFromTheEnvironmentWithLp0AsDefault) {
    unsetenv(printerVariable);
    EXPECT_EQ(printerTargetFromEnvironment(), "/dev/lp0");
    setenv(printerVariable, "", 1);
    EXPECT_EQ(printerTargetFromEnvironment(), "/dev/lp0");
    setenv(printerVariable, "|lp -o raw", 1);
    EXPECT_EQ(printerTargetFromEnvironment(), "|lp -o raw");
    unsetenv(printerVariable);
}

// The screen only says "check the printer"; the cause is kept for the
// user, each once.
TEST_F(PrinterTest, FaultsKeepTheirCauseOnce) {
    struct Case {
        std::string target;
        std::string cause;
    };
    const Case cases[] = {
        {path("missing/printer"), "No such file or directory"},
        {"/dev/usb/lp9-absent", "No such file or directory"},
        {path("fifo"), "No such device or address"},  // nobody reads it
    };
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    for (const Case& c : cases) {
        Printer printer(c.target, shortTimeout);
        EXPECT_FALSE(printer.write(bytesOf(reportBytes))) << c.target;
        EXPECT_FALSE(printer.write(bytesOf(reportBytes))) << c.target;
        EXPECT_EQ(printer.faultCauses(), std::vector<std::string>{c.cause}) << c.target;
    }
    Printer working(path("report.prn"), shortTimeout);
    EXPECT_TRUE(working.write(bytesOf(reportBytes)));
    EXPECT_TRUE(working.faultCauses().empty());
}

}  // namespace
}  // namespace console
