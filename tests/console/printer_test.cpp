#include "console/devices/printer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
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

TEST(PrinterTarget, ComesFromTheEnvironmentWithLp0AsDefault) {
    unsetenv(printerVariable);
    EXPECT_EQ(printerTargetFromEnvironment(), "/dev/lp0");
    setenv(printerVariable, "", 1);
    EXPECT_EQ(printerTargetFromEnvironment(), "/dev/lp0");
    setenv(printerVariable, "|lp -o raw", 1);
    EXPECT_EQ(printerTargetFromEnvironment(), "|lp -o raw");
    unsetenv(printerVariable);
}

}  // namespace
}  // namespace console
