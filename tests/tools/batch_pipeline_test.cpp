// qthcalc --batch over many blocks: the lines cut as the one-line-at-a-time
// reader cuts them, results and refusals in input order whatever the count
// of threads, and a clean stop when the output or the input fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fake_io.hpp"
#include "tools/qthcalc/batch_blocks.hpp"
#include "tools/qthcalc/batch_pipeline.hpp"
#include "tools/qthcalc/input_lines.hpp"

namespace {

using qthcalc_test::FakeStreams;

// Lines of every kind: pairs of every precision, altitudes, comments, blank
// and refused lines, carriage returns, and lines past the length limit
// (some past a whole block, so that they cross block boundaries).
std::string randomInput(std::mt19937& random, int lines, bool blockLong = true) {
    const char* kinds[] = {"JO22AA IO91WM",
                           "fn31pr\tqf56od 10 20",
                           "AR09AA RR09XA",
                           "JO22AA JO22AA",
                           "KP20 KO20AA 9999 1",
                           "# a comment",
                           "",
                           "  \t ",
                           "JO22AA",
                           "JO22AA IO91WM 1 2 3",
                           "JO22AZ IO91WM",
                           "JO22AA AD27AX\r",
                           "JO22AA01AB IO91",
                           "JO22AA IO91WM 0 0"};
    std::string input;
    for (int i = 0; i < lines; ++i) {
        const auto pick = static_cast<unsigned>(random() % 200);
        if (pick == 0) {
            input += std::string(qthcalc::maxBatchLineBytes + random() % 3, 'J');  // at the limit and past it
        } else if (pick == 1 && blockLong) {
            input += std::string(200000 + random() % 1000, ' ');  // longer than a block
        } else {
            input += kinds[pick % std::size(kinds)];
        }
        input += '\n';
    }
    if (random() % 2) input += "FN31PR QF56OD";  // no line end at the end
    return input;
}

struct CutLine {
    long number;
    std::string text;  // as far as it is kept
    bool overlong;
    bool operator==(const CutLine&) const = default;
};

// The lines as the one-line-at-a-time reader gives them.
std::vector<CutLine> linesOfLineReader(const std::string& input, std::size_t readSize) {
    FakeStreams s;
    s.input = input;
    s.readSize = readSize;
    qthcalc::Io io = s.io();
    qthcalc::LineReader reader(io);
    std::vector<qthcalc::Line> lines;
    std::vector<CutLine> cut;
    while (reader.nextBlock(lines) == qthcalc::LineReader::Status::lines) {
        for (qthcalc::Line& line : lines) {
            cut.push_back({static_cast<long>(cut.size()) + 1, line.text, line.overlong});
        }
    }
    return cut;
}

// How the blocks are cut: for how many workers, and the input's size as
// told (below 0: not known).
struct Plan {
    int workers = 1;
    long long sizeTold = -1;
};

struct Blocks {
    std::vector<CutLine> lines;
    std::vector<std::size_t> sizes;
    long blocksAhead = 0;  // as told before the first read
};

// The lines as the blocks hold them.
Blocks cutIntoBlocks(const std::string& input, std::size_t readSize, Plan plan = {}) {
    FakeStreams s;
    s.input = input;
    s.readSize = readSize;
    qthcalc::Io io = s.io();
    qthcalc::BlockReader reader(io);
    if (plan.workers > 1) reader.planFor(plan.sizeTold, plan.workers);
    Blocks blocks;
    blocks.blocksAhead = reader.blocksAhead(1 << 30);
    qthcalc::BatchBlock block;
    std::vector<CutLine>& cut = blocks.lines;
    bool shortRead = false;
    while (reader.next(block, shortRead) == qthcalc::BlockReader::Status::block) {
        EXPECT_LE(block.input.size(), qthcalc::BlockReader::blockBytes + qthcalc::maxBatchLineBytes + 1);
        EXPECT_EQ(block.firstLine, static_cast<long>(cut.size()) + 1);
        blocks.sizes.push_back(block.input.size());
        std::string_view rest = block.input;
        for (long i = 0; i < block.lineCount; ++i) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            const std::string_view text = rest.substr(0, end);
            const bool overlong = text.size() > qthcalc::maxBatchLineBytes;
            cut.push_back({static_cast<long>(cut.size()) + 1,
                           std::string(overlong ? text.substr(0, qthcalc::maxBatchLineBytes) : text), overlong});
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        EXPECT_TRUE(rest.empty());
    }
    return blocks;
}

TEST(QthcalcBatchBlocks, CutLinesAsTheLineReaderDoes) {
    std::mt19937 random(42);
    for (int round = 0; round < 12; ++round) {
        const std::string input = randomInput(random, 3000 + static_cast<int>(random() % 3000));
        const auto size = static_cast<long long>(input.size());
        // However the blocks are cut: full, shorter towards a known end,
        // and past a told size that was too small or short of one too
        // large.
        const Plan plan = std::vector<Plan>{{1, -1}, {4, -1}, {4, size}, {3, size / 2}, {5, size + 9999}}[round % 5];
        for (const std::size_t readSize : {std::size_t{1} << 16, std::size_t{4093}, std::size_t{1} + random() % 97}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", reads of " << readSize);
            ASSERT_EQ(cutIntoBlocks(input, readSize, plan).lines, linesOfLineReader(input, readSize));
        }
    }
}

// Near the end of an input of known size every block takes at most a 2 x
// workers'th share of what is left. Where the size is not known, or the
// input goes on past it, the blocks are full.
TEST(QthcalcBatchBlocks, BlocksAreShortNearAKnownEnd) {
    std::string input;
    while (input.size() < 1500000) input += "JO22AA IO91WM\n";
    const auto size = static_cast<long long>(input.size());
    const std::size_t line = 14;
    constexpr std::size_t shortBlock = qthcalc::BlockReader::shortBlockBytes;
    constexpr std::size_t fullBlock = qthcalc::BlockReader::blockBytes;
    const int workers = 4;

    const Blocks known = cutIntoBlocks(input, 1 << 16, {workers, size});
    std::size_t taken = 0;
    for (std::size_t i = 0; i < known.sizes.size(); ++i) {
        const std::size_t block = known.sizes[i];
        EXPECT_LE(block, std::max(shortBlock, (input.size() - taken) / (2 * workers))) << i;
        taken += block;
    }
    EXPECT_LE(known.sizes.back(), shortBlock);
    EXPECT_EQ(*std::max_element(known.sizes.begin(), known.sizes.end()), fullBlock / line * line);
    EXPECT_NEAR(static_cast<double>(known.blocksAhead), static_cast<double>(known.sizes.size()),
                static_cast<double>(known.sizes.size()) / 20 + 1);

    for (const long long told : {-1LL, size / 2}) {
        const Blocks blocks = cutIntoBlocks(input, 1 << 16, {workers, told});
        if (told < 0) {
            EXPECT_EQ(blocks.blocksAhead, 0);
        }
        std::size_t before = 0;
        for (std::size_t i = 0; i + 1 < blocks.sizes.size(); ++i) {
            // Full from the first block past the told size on.
            if (static_cast<long long>(before) > told + 1) {
                EXPECT_GE(blocks.sizes[i], fullBlock - line) << told << " " << i;
            }
            before += blocks.sizes[i];
        }
    }
}

struct BatchRun {
    int status;
    std::string output;
    std::string error;
};

BatchRun runBatch(const std::string& input, std::vector<std::string_view> args, std::size_t readSize = 1 << 16,
                  bool sizeKnown = false) {
    FakeStreams s;
    s.input = input;
    s.readSize = readSize;
    s.sizeKnown = sizeKnown;
    args.insert(args.begin(), "--batch");
    const int status = s.run(args);
    return {status, s.output, s.error};
}

// The results of one thread and of many are the same bytes, and each
// refused line is told once, in order, with its number; and so where the
// input's size is known (the workers started at once, the blocks cut
// shorter at the end).
TEST(QthcalcBatchPipeline, EveryCountOfThreadsGivesTheSameBytes) {
    std::mt19937 random(7);
    const std::string input = randomInput(random, 60000, false);  // some ten blocks
    const std::vector<std::vector<std::string_view>> forms = {
        {"--format=tsv"}, {"--format=json", "--edition=menu"}, {"--format=text", "--long-path", "--units=mi"}};
    for (const auto& form : forms) {
        std::vector<std::string_view> one = form;
        one.push_back("--jobs=1");
        const BatchRun alone = runBatch(input, one);
        EXPECT_EQ(alone.status, 1);
        // Every refused line once, numbers rising.
        long last = 0;
        const std::string_view prefix = "qthcalc: line ";
        for (std::size_t at = alone.error.find(prefix); at != std::string::npos;
             at = alone.error.find(prefix, at + 1)) {
            const long number = std::stol(alone.error.substr(at + prefix.size()));
            EXPECT_GT(number, last);
            last = number;
        }
        EXPECT_GT(last, 50000);
        for (const std::string_view jobs : {"--jobs=2", "--jobs=7"}) {
            for (const bool sizeKnown : {false, true}) {
                std::vector<std::string_view> many = form;
                many.push_back(jobs);
                const BatchRun parallel = runBatch(input, many, 1 << 16, sizeKnown);
                EXPECT_EQ(parallel.status, alone.status) << jobs << " " << sizeKnown;
                EXPECT_TRUE(parallel.output == alone.output) << jobs << " " << form[0] << " " << sizeKnown;
                EXPECT_EQ(parallel.error, alone.error) << jobs << " " << sizeKnown;
            }
        }
    }
}

TEST(QthcalcBatchPipeline, OneResultPerLineInInputOrder) {
    // Line i names its own correspondent: the rows must come back in order.
    std::string input;
    std::vector<std::string> correspondents;
    std::mt19937 random(3);
    for (int i = 0; i < 40000; ++i) {
        std::string locator = {static_cast<char>('A' + random() % 18), static_cast<char>('A' + random() % 18),
                               static_cast<char>('0' + random() % 10), static_cast<char>('0' + random() % 10),
                               static_cast<char>('A' + random() % 24), static_cast<char>('A' + random() % 24)};
        input += "JO22AA " + locator + "\n";
        correspondents.push_back(locator);
    }
    const BatchRun run = runBatch(input, {"--format=tsv", "--jobs=5"}, 1000);
    ASSERT_EQ(run.status, 0);
    std::size_t at = run.output.find('\n') + 1;
    for (const std::string& locator : correspondents) {
        ASSERT_EQ(run.output.compare(at, 14, "JO22AA\t" + locator + "\t"), 0) << locator;
        at = run.output.find('\n', at) + 1;
    }
    EXPECT_EQ(at, run.output.size());
}

// Workers started at the outset all compute, and no more are started when
// every one of them is busy: the first blocks wait until that many
// computes run at once.
TEST(QthcalcBatchPipeline, WorkersStartedAtOnceAllComputeAndNoMore) {
    for (const int atOnce : {2, 5}) {
        std::mutex mutex;
        std::condition_variable allIn;
        int computing = 0;
        bool allMet = false;
        std::set<std::thread::id> computers;
        long blocks = 0;
        long written = 0;
        qthcalc::BatchStages stages;
        stages.read = [&blocks](qthcalc::BatchBlock& block, bool& shortRead) {
            shortRead = false;
            if (blocks == 200) return qthcalc::BlockReader::Status::end;
            block.input = "JO22AA IO91WM\n";
            ++blocks;
            return qthcalc::BlockReader::Status::block;
        };
        stages.compute = [&](qthcalc::BatchBlock& block) {
            std::unique_lock lock(mutex);
            computers.insert(std::this_thread::get_id());
            if (block.sequence >= atOnce) return;
            if (++computing == atOnce) allIn.notify_all();
            allMet = allIn.wait_for(lock, std::chrono::seconds(20), [&] { return computing == atOnce; });
        };
        stages.write = [&written](const qthcalc::BatchBlock& block) {
            EXPECT_EQ(block.sequence, written++);
            return true;
        };
        EXPECT_EQ(qthcalc::runBatchPipeline(stages, 8, atOnce), qthcalc::BatchEnd::end);
        EXPECT_TRUE(allMet) << atOnce;
        EXPECT_EQ(computers.size(), static_cast<std::size_t>(atOnce));
        EXPECT_EQ(written, 200);
    }
}

// A failing output stops the reading: one message, status 1, and no more
// read than the few blocks in flight.
TEST(QthcalcBatchPipeline, AWriteFailureStopsEverything) {
    std::mt19937 random(11);
    std::string input;
    while (input.size() < 8000000) input += randomInput(random, 10000, false);
    for (const std::string_view jobs : {"--jobs=1", "--jobs=4"}) {
        for (const std::size_t failAfter : {std::size_t{0}, std::size_t{100000}}) {
            FakeStreams s;
            s.input = input;
            qthcalc::Io io = s.io();
            std::size_t written = 0;
            io.writeOutput = [&](std::string_view bytes) {
                if (written >= failAfter) return false;
                written += bytes.size();
                return true;
            };
            EXPECT_EQ(qthcalc::runQthcalc({"--batch", "--format=json", jobs}, io), 1);
            const std::string_view message = qthcalc::cannotWriteMessage;
            EXPECT_EQ(s.error.substr(s.error.size() - message.size()), message);
            EXPECT_EQ(s.error.find(message), s.error.size() - message.size());  // once
            EXPECT_LT(s.position, input.size() / 4) << jobs;
        }
    }
}

// A read that fails after some blocks: what came before is computed and
// written, then the message names the last line read.
TEST(QthcalcBatchPipeline, AReadFailureEndsAfterTheLinesBefore) {
    std::string input;
    for (int i = 0; i < 30000; ++i) input += "JO22AA IO91WM\n";
    for (const std::string_view jobs : {"--jobs=1", "--jobs=3"}) {
        FakeStreams s;
        s.input = input;
        qthcalc::Io io = s.io();
        const std::size_t failAt = 300000;  // inside a line: the part read is no line
        std::size_t position = 0;
        io.readInput = [&](char* buffer, std::size_t size) -> long {
            if (position >= failAt) return -1;
            const std::size_t count = std::min(size, failAt - position);
            std::memcpy(buffer, input.data() + position, count);
            position += count;
            return static_cast<long>(count);
        };
        EXPECT_EQ(qthcalc::runQthcalc({"--batch", "--format=tsv", jobs}, io), 1);
        const long whole = static_cast<long>(failAt / 14);
        EXPECT_EQ(s.error, "qthcalc: cannot read standard input after line " + std::to_string(whole) + "\n");
        EXPECT_EQ(std::count(s.output.begin(), s.output.end(), '\n'), whole + 1);  // and the header
    }
}

// Running out of memory in a worker or the writer stops every thread and
// reaches the caller (which says so), on one thread and on many.
TEST(QthcalcBatchPipeline, AThrowingStageStopsEveryThread) {
    for (const bool inWriter : {false, true}) {
        for (const int workers : {1, 4}) {
            long blocks = 0;
            long written = 0;
            qthcalc::BatchStages stages;
            stages.read = [&blocks](qthcalc::BatchBlock& block, bool& shortRead) {
                shortRead = false;
                block.input = "JO22AA IO91WM\n";
                ++blocks;
                return qthcalc::BlockReader::Status::block;  // endless input
            };
            stages.compute = [inWriter](qthcalc::BatchBlock& block) {
                if (!inWriter && block.sequence == 5) throw std::bad_alloc();
            };
            stages.write = [&written, inWriter](const qthcalc::BatchBlock& block) {
                if (inWriter && block.sequence == 5) throw std::bad_alloc();
                EXPECT_EQ(block.sequence, written++);
                return true;
            };
            EXPECT_THROW(qthcalc::runBatchPipeline(stages, workers), std::bad_alloc) << workers;
            EXPECT_LE(written, 5);
            EXPECT_LE(blocks, 5 + static_cast<long>(qthcalc::blocksInFlight(workers)) + 1);
        }
    }
}

TEST(QthcalcBatchPipeline, JobsTakesAWholeNumberWithBatch) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--batch", "--jobs=0"},
                                                                  {"--batch", "--jobs=257"},
                                                                  {"--batch", "--jobs=2x"},
                                                                  {"--batch", "--jobs="},
                                                                  {"--batch", "--jobs"},
                                                                  {"--batch", "--jobs=-3"}}) {
        qthcalc_test::expectRefused({args, "--jobs takes a whole number of threads from 1 to 256"});
    }
    qthcalc_test::expectRefused({{"--jobs=4", "JO22AA", "IO91WM"}, "--jobs goes with --batch"});
    EXPECT_EQ(runBatch("JO22AA IO91WM\n", {"--jobs", "256"}).status, 0);
}

}  // namespace
