// qthcalc --batch: pairs from standard input.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <poll.h>

#include "fake_io.hpp"
#include "tools/qthcalc/batch_blocks.hpp"

namespace {

using qthcalc_test::FakeStreams;

// The tsv row that the single-pair mode gives for these arguments.
std::string singleRow(std::vector<std::string_view> args) {
    FakeStreams s;
    args.insert(args.begin(), "--format=tsv");
    s.run(args);
    return s.output.substr(s.output.find('\n') + 1);
}

const char* mixedInput =
    "JO22AA IO91WM\n"
    "\n"
    "# own correspondent\n"
    "   \t \n"
    "jo22aa\tio91wm\t00100  100\n"  // leading zeros pad an altitude
    "JO22AA\n"
    "JO22AA IO91WM 100\n"
    "JO22AA IO91WM 1 2 3\n"
    "JO22AZ IO91WM\n"
    "JO22AA IO91WM 100 x\n"
    "JO22AA \xC3\x28\xA0\xA1\n"
    "JO22AA AD27AX\r\n"
    "FN31PR QF56OD";  // no line end at the end

TEST(QthcalcBatch, RefusedLinesAreReportedAndTheRestComputed) {
    FakeStreams s;
    s.input = mixedInput;
    EXPECT_EQ(s.run({"--batch", "--format=tsv"}), 1);
    EXPECT_EQ(
        s.error,
        "qthcalc: line 6: expected OWN CORRESPONDENT [OWN_ALT CORR_ALT], found 1 field\n"
        "qthcalc: line 7: expected OWN CORRESPONDENT [OWN_ALT CORR_ALT], found 3 fields\n"
        "qthcalc: line 8: expected OWN CORRESPONDENT [OWN_ALT CORR_ALT], found 5 fields\n"
        "qthcalc: line 9: own locator 'JO22AZ': not a WW Locator: character 6 'Z' is not a letter A-X "
        "(WW Locators have 2, 4, 6, 8 or 10 characters: JO, JO22, JO22AA, JO22AA01, JO22AA01AB)\n"
        "qthcalc: line 10: correspondent altitude 'x': whole metres from 0 to 9999\n"
        "qthcalc: line 11: correspondent locator '\\xC3(\\xA0\\xA1': not a WW Locator: character 1 '\\xC3' "
        "is not a letter A-R (WW Locators have 2, 4, 6, 8 or 10 characters: JO, JO22, JO22AA, JO22AA01, JO22AA01AB)\n");
    FakeStreams header;
    header.run({"--format=tsv", "JO22AA", "IO91WM"});
    EXPECT_EQ(s.output, header.output + singleRow({"JO22AA", "IO91WM", "100", "100"}) +
                            singleRow({"JO22AA", "AD27AX"}) + singleRow({"FN31PR", "QF56OD"}));
}

TEST(QthcalcBatch, AllGoodLinesGiveStatusZeroInEveryFormat) {
    struct Case {
        std::vector<std::string_view> args;
        const char* output;
    };
    const Case cases[] = {
        {{"--batch", "--format=json", "--edition=menu"},
         "{\"own\":\"JO22AA\",\"correspondent\":\"JO22AA\",\"edition\":\"menu\",\"case\":\"sameLocator\","
         "\"qrb_km\":1,\"own_azimuth\":null,\"own_azimuth_turned\":null,\"correspondent_azimuth\":null,"
         "\"return_qrb_km\":1,\"own_horizon_km\":null,\"correspondent_horizon_km\":null,\"excess_km\":null,"
         "\"in_sight\":null}\n"
         "{\"own\":\"JO22AA\",\"correspondent\":\"AD27AX\",\"edition\":\"menu\",\"case\":\"antipodes\","
         "\"qrb_km\":20015,\"own_azimuth\":null,\"own_azimuth_turned\":null,\"correspondent_azimuth\":null,"
         "\"return_qrb_km\":20015,\"own_horizon_km\":null,\"correspondent_horizon_km\":null,\"excess_km\":null,"
         "\"in_sight\":null}\n"},
        {{"--batch"},
         "Locator Proprio           JO22AA   52\u00B0 1'15\" N   4\u00B0 2'30\" E\n"
         "Locator Corrispondente    JO22AA   52\u00B0 1'15\" N   4\u00B0 2'30\" E\n"
         "QRB                       1 Km\n"
         "Medesimo Locator\n"
         "\n"
         "Locator Proprio           JO22AA   52\u00B0 1'15\" N   4\u00B0 2'30\" E\n"
         "Locator Corrispondente    AD27AX   52\u00B0 1'15\" S  175\u00B057'30\" W\n"
         "QRB                       20015 Km\n"
         "Antipodi !\n"},
    };
    for (const Case& c : cases) {
        FakeStreams s;
        s.input = "JO22AA JO22AA\n# comment\nJO22AA AD27AX\n";
        EXPECT_EQ(s.run(c.args), 0);
        EXPECT_EQ(s.output, c.output);
        EXPECT_EQ(s.error, "");
    }
}

TEST(QthcalcBatch, LinesSplitAcrossReadsAndOverlongLines) {
    std::string input = "JO22AA IO91WM\n";
    input += std::string(5000, 'J') + "\n";                     // refused, never held whole
    input += "JO22AA  " + std::string(2000, ' ') + "IO91WM\n";  // over the limit through blanks alone
    input += "FN31PR QF56OD\n";
    input += std::string(3000, '#');  // overlong last line without a line end
    for (const std::size_t readSize : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16}) {
        FakeStreams s;
        s.input = input;
        s.readSize = readSize;
        EXPECT_EQ(s.run({"--batch", "--format=tsv"}), 1);
        EXPECT_EQ(s.error,
                  "qthcalc: line 2: line longer than 1024 bytes\n"
                  "qthcalc: line 3: line longer than 1024 bytes\n"
                  "qthcalc: line 5: line longer than 1024 bytes\n")
            << readSize;
        EXPECT_EQ(s.output.substr(s.output.find('\n') + 1),
                  singleRow({"JO22AA", "IO91WM"}) + singleRow({"FN31PR", "QF56OD"}));
    }
}

TEST(QthcalcBatch, ManyLinesKeepTheirOrderAndNumbers) {
    // Enough lines in one read to be computed on several threads.
    const char* pairs[] = {"JO22AA IO91WM",        "FN31PR QF56OD 10 20", "AR09AA RR09XA", "JO22AA AD27AX",
                           "KP20AA KO20AA 9999 1", "JO22AA JO22AA",       "bad line here"};
    std::string input, expectedOutput, expectedError;
    for (int i = 0; i < 7000; ++i) {
        const char* pair = pairs[i % 7];
        input += pair;
        input += '\n';
        if (i % 7 == 6) {
            expectedError += "qthcalc: line " + std::to_string(i + 1) + ": expected OWN CORRESPONDENT " +
                             "[OWN_ALT CORR_ALT], found 3 fields\n";
        }
    }
    std::vector<std::string> rows;
    for (int p = 0; p < 6; ++p) {
        std::vector<std::string_view> args;
        std::string_view rest = pairs[p];
        while (!rest.empty()) {
            const std::size_t blank = rest.find(' ');
            args.push_back(rest.substr(0, blank));
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        }
        rows.push_back(singleRow(args));
    }
    for (int i = 0; i < 7000; ++i) {
        if (i % 7 != 6) expectedOutput += rows[i % 7];
    }
    FakeStreams s;
    s.input = input;
    s.readSize = input.size();
    EXPECT_EQ(s.run({"--batch", "--format=tsv"}), 1);
    EXPECT_EQ(s.output.substr(s.output.find('\n') + 1), expectedOutput);
    EXPECT_EQ(s.error, expectedError);
}

// Standard input given as these reads, one a call, with the output written
// before each read kept: what a program that writes and waits has seen.
struct ReadsInTurn {
    explicit ReadsInTurn(std::vector<std::string> inTurn) : reads(std::move(inTurn)) {}

    const std::vector<std::string> reads;
    std::vector<std::string> outputBeforeRead;
    std::size_t next = 0;

    void attach(qthcalc::Io& io, const std::string& output) {
        io.readInput = [this, &output](char* buffer, std::size_t) -> long {
            outputBeforeRead.push_back(output);
            const std::string& read = reads[next++];
            read.copy(buffer, read.size());
            return static_cast<long>(read.size());
        };
    }
    void restart() {
        outputBeforeRead.clear();
        next = 0;
    }
};

TEST(QthcalcBatch, AnswersEachReadBeforeWaitingForTheNext) {
    // A logger that writes one line and waits for its answer must get it.
    FakeStreams s;
    qthcalc::Io io = s.io();
    ReadsInTurn input({"JO22AA IO91WM\n", "FN31PR QF56OD\n", ""});
    input.attach(io, s.output);
    EXPECT_EQ(qthcalc::runQthcalc({"--batch", "--format=tsv"}, io), 0);
    const std::vector<std::string>& outputBeforeRead = input.outputBeforeRead;
    ASSERT_EQ(outputBeforeRead.size(), 3u);
    EXPECT_NE(outputBeforeRead[1].find("JO22AA\tIO91WM"), std::string::npos);
    EXPECT_NE(outputBeforeRead[2].find("FN31PR\tQF56OD"), std::string::npos);
}

TEST(QthcalcBatch, AnswersAFullReadWhenNothingMoreIsAtHand) {
    // A logger that sends exactly one read's worth of lines and waits.
    std::string full;
    while (full.size() < qthcalc::BlockReader::readBytes) full += "JO22AA IO91WM  \n";
    ASSERT_EQ(full.size(), qthcalc::BlockReader::readBytes);
    FakeStreams s;
    qthcalc::Io io = s.io();
    ReadsInTurn input({full, "FN31PR QF56OD\n", ""});
    input.attach(io, s.output);
    const std::vector<std::string>& outputBeforeRead = input.outputBeforeRead;
    io.inputWaiting = [] { return false; };
    for (const char* jobs : {"--jobs=1", "--jobs=3"}) {
        s.output.clear();
        input.restart();
        EXPECT_EQ(qthcalc::runQthcalc({"--batch", "--format=tsv", jobs}, io), 0) << jobs << s.error;
        ASSERT_EQ(outputBeforeRead.size(), 3u) << jobs;
        EXPECT_EQ(std::count(outputBeforeRead[1].begin(), outputBeforeRead[1].end(), '\n'), 4097) << jobs;
    }
    // The wait for the answers that also watches the input: no input
    // comes, the writer's word ends the wait.
    io.awaitInput = [](int wakeFd) {
        pollfd wake{wakeFd, POLLIN, 0};
        EXPECT_EQ(poll(&wake, 1, 20000), 1);
        return false;
    };
    s.output.clear();
    input.restart();
    EXPECT_EQ(qthcalc::runQthcalc({"--batch", "--format=tsv", "--jobs=3"}, io), 0) << s.error;
    ASSERT_EQ(outputBeforeRead.size(), 3u);
    EXPECT_EQ(std::count(outputBeforeRead[1].begin(), outputBeforeRead[1].end(), '\n'), 4097);
}

// Standard input read in pieces of at most `piece` bytes, and the first
// block's write (after the header) held until the reading has come to
// `holdUntil` or twenty seconds have passed: what the reader does while the
// writer waits is what these tests look at.
struct HeldWriter {
    HeldWriter(const std::string& text, std::size_t pieceBytes, std::size_t holdUntilByte)
        : input(text), piece(pieceBytes), holdUntil(holdUntilByte) {}

    const std::string& input;
    const std::size_t piece;  // 0: as much as asked for
    const std::size_t holdUntil;
    std::mutex mutex;
    std::condition_variable readOn;
    std::size_t position = 0;
    int writes = 0;
    bool readBeforeWritten = false;

    void attach(qthcalc::Io& io, std::string& output) {
        io.readInput = [this](char* buffer, std::size_t size) -> long {
            const std::lock_guard lock(mutex);
            const std::size_t count = std::min({size, piece == 0 ? size : piece, input.size() - position});
            std::memcpy(buffer, input.data() + position, count);
            position += count;
            readOn.notify_all();
            return static_cast<long>(count);
        };
        io.writeOutput = [this, &output](std::string_view bytes) {
            std::unique_lock lock(mutex);
            if (++writes == 2) {
                readBeforeWritten =
                    readOn.wait_for(lock, std::chrono::seconds(20), [this] { return position >= holdUntil; });
            }
            output += bytes;
            return true;
        };
    }
};

TEST(QthcalcBatch, ReadsOnWhileMoreInputIsAtHand) {
    // A pipe from a fast program gives reads of any size with more behind
    // them, or more soon after a moment of none: waiting for the answers
    // each time would leave all but one thread idle. The writer is held
    // until the reading has gone on: with more at hand until the whole
    // input is read (it fits in the blocks in flight); with a moment of
    // none after each read, each read is a block of its own, and ten of
    // them must be read.
    struct Case {
        const char* name;
        bool atHand;      // what a poll right after each read says
        bool awaitInput;  // whether the wait for the answers also watches the input
        std::size_t readOnTo;
    };
    std::string input;
    for (int i = 0; i < 20000; ++i) input += "JO22AA IO91WM\n";
    for (const Case& c : {Case{"more at hand", true, false, input.size()},
                          Case{"more comes while the answers wait", false, true, 10000}}) {
        FakeStreams s;
        qthcalc::Io io = s.io();
        HeldWriter held(input, 1000, c.readOnTo);
        held.attach(io, s.output);
        io.inputWaiting = [&c] { return c.atHand; };
        if (c.awaitInput) io.awaitInput = [](int) { return true; };
        EXPECT_EQ(qthcalc::runQthcalc({"--batch", "--format=tsv", "--jobs=3"}, io), 0) << c.name << s.error;
        EXPECT_TRUE(held.readBeforeWritten) << c.name;
        EXPECT_EQ(std::count(s.output.begin(), s.output.end(), '\n'), 20001) << c.name;
    }
}

TEST(QthcalcBatch, AMissingCountryFileIsToldBeforeTheLinesOfItsBlock) {
    // The writer is held on the first block until the reader has read the
    // whole input, so that the country file has failed while blocks before
    // the call are still to be written: the message must still come after
    // their refusals, as it does on one thread.
    const std::string good = "JO22AA IO91WM\n";
    std::string input;
    while (input.size() < 200000) input += good;
    const auto lineAfter = [&] { return std::to_string(std::count(input.begin(), input.end(), '\n') + 1); };
    const std::string badLine = lineAfter();
    input += "bad line\n";
    while (input.size() < 300000) input += good;
    const std::string callLine = lineAfter();
    input += "JO22AA DL1ABC\n";
    while (input.size() < 400000) input += good;

    FakeStreams s;
    s.countryFile = "/nonexistent/cty.dat";
    qthcalc::Io io = s.io();
    HeldWriter held(input, 0, input.size());
    held.attach(io, s.output);
    EXPECT_EQ(qthcalc::runQthcalc({"--batch", "--format=tsv", "--jobs=2"}, io), 1);
    const std::string bad = "qthcalc: line " + badLine + ": own locator 'bad'";
    const std::string call = "qthcalc: line " + callLine + ": no country file for the call 'DL1ABC'";
    const std::size_t badAt = s.error.find(bad);
    const std::size_t missingAt = s.error.find("qthcalc: cannot open '/nonexistent/cty.dat'");
    const std::size_t callAt = s.error.find(call);
    ASSERT_NE(badAt, std::string::npos) << s.error;
    ASSERT_NE(missingAt, std::string::npos) << s.error;
    ASSERT_NE(callAt, std::string::npos) << s.error;
    EXPECT_LT(badAt, missingAt) << s.error;
    EXPECT_LT(missingAt, callAt) << s.error;
}

TEST(QthcalcBatch, StreamFailuresGiveStatusOne) {
    FakeStreams unreadable;
    unreadable.failReads = true;
    EXPECT_EQ(unreadable.run({"--batch"}), 1);
    EXPECT_NE(unreadable.error.find("cannot read standard input"), std::string::npos);

    FakeStreams unwritable;
    unwritable.input = "JO22AA IO91WM\n";
    unwritable.failWrites = true;
    EXPECT_EQ(unwritable.run({"--batch"}), 1);
    EXPECT_NE(unwritable.error.find("cannot write"), std::string::npos);

    FakeStreams empty;
    EXPECT_EQ(empty.run({"--batch", "--format=tsv"}), 0);
    EXPECT_EQ(empty.output.find('\n'), empty.output.size() - 1);  // the header alone
}

}  // namespace
