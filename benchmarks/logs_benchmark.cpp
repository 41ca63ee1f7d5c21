// qthcalc --adif over a 100,000-QSO log and --edi over contest logs of
// 10^4, 10^5 and 10^6 QSOs, end to end through the command line's own code:
// bytes and records a second, and the most heap the run held at once (for
// --edi also per QSO beyond the log's own bytes).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "heap_counter.hpp"
#include "pairs.hpp"
#include "tools/qthcalc/qthcalc.hpp"


namespace {

std::string field(std::string_view name, std::string_view data) {
    return "<" + std::string(name) + ":" + std::to_string(data.size()) + ">" + std::string(data) + " ";
}

// A log as a logger exports it: a header, then records of a dozen fields.
std::string adifLog(int records) {
    std::mt19937 random(7);
    std::string log = "Generated for the benchmark\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>bench <EOH>\r\n";
    for (int i = 0; i < records; ++i) {
        log += field("CALL", "DL" + std::to_string(i % 10) + "ABC") + field("QSO_DATE", "20260101") +
               field("TIME_ON", "1200") + field("BAND", "2m") + field("MODE", "SSB") + field("RST_SENT", "59") +
               field("RST_RCVD", "59") + field("FREQ", "144.300") + field("NAME", "Hans") +
               field("GRIDSQUARE", benchmarks::randomLocator(random)) + field("COMMENT", "tnx fer the qso") +
               "<EOR>\r\n";
    }
    return log;
}

// A station a VHF contest reaches from JO55WW: a square of field JO, so
// that a log of a million QSOs still totals fewer than 10^9 points.
std::string nearLocator(std::mt19937& random) {
    std::string text = benchmarks::randomLocator(random);
    text[0] = 'J';
    text[1] = 'O';
    return text;
}

std::string ediLog(int records) {
    std::mt19937 random(9);
    std::string log = "[REG1TEST;1]\r\nTName=Benchmark\r\nPCall=OZ1ABC\r\nPWWLo=JO55WW\r\nPBand=144 MHz\r\nCQSOs=" +
                      std::to_string(records) + ";1\r\nCQSOP=0\r\nCODXC=X;JO55WW;0\r\n[Remarks]\r\n[QSORecords;" +
                      std::to_string(records) + "]\r\n";
    for (int i = 0; i < records; ++i) {
        log += "260704;1400;OZ" + std::to_string(i) + "X;1;59;" + std::to_string(i) + ";59;001;;" +
               nearLocator(random) + ";100;;N;;\r\n";
    }
    return log;
}

// Runs qthcalc over the log as standard input, its output discarded.
void runOver(benchmark::State& state, const std::string& log, std::vector<std::string_view> args) {
    long long peak = 0;
    for (auto _ : state) {
        std::size_t position = 0;
        qthcalc::Io io;
        io.readInput = [&](char* buffer, std::size_t size) -> long {
            const std::size_t count = std::min(size, log.size() - position);
            std::memcpy(buffer, log.data() + position, count);
            position += count;
            return static_cast<long>(count);
        };
        io.writeOutput = [](std::string_view bytes) {
            benchmark::DoNotOptimize(bytes.data());
            return true;
        };
        io.writeError = [](std::string_view) {};
        benchmarks::startHeapPeak();
        benchmark::DoNotOptimize(qthcalc::runQthcalc(args, io));
        peak = std::max(peak, benchmarks::peakHeapBytes());
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(log.size()));
    state.counters["peak_heap_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["input_MiB"] = static_cast<double>(log.size()) / (1 << 20);
}

void adifFill(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const std::string log = adifLog(records);
    runOver(state, log, {"--adif", "-", "--own", "JO22AA"});
    state.SetItemsProcessed(state.iterations() * records);
}

void adifTable(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const std::string log = adifLog(records);
    runOver(state, log, {"--adif", "-", "--own", "JO22AA", "--format=tsv"});
    state.SetItemsProcessed(state.iterations() * records);
}

// The log as a file, as a contest organiser checks them: read into a buffer
// of its own size. Written once per size, removed at exit.
const std::string& ediFile(int records) {
    static std::map<int, std::string> paths;
    std::string& path = paths[records];
    if (path.empty()) {
        const char* folder = std::getenv("TMPDIR");
        std::string name = std::string(folder != nullptr ? folder : "/tmp") + "/rbp_bench_XXXXXX";
        const int fd = ::mkstemp(name.data());
        if (fd >= 0) ::close(fd);
        std::ofstream(name, std::ios::binary) << ediLog(records);
        path = name;
        std::atexit([] {
            for (const auto& entry : paths) std::remove(entry.second.c_str());
        });
    }
    return path;
}

void ediScore(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const std::string& path = ediFile(records);
    const std::string log = ediLog(records);
    runOver(state, log, {"--edi", path});
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["beyond_log_B_per_qso"] =
        (state.counters["peak_heap_MiB"] * (1 << 20) - static_cast<double>(log.size())) / records;
    state.counters["ns_per_qso"] = benchmark::Counter(
        static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ediRewrite(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const std::string log = ediLog(records);
    runOver(state, log, {"--edi", "-", "--rewrite"});
    state.SetItemsProcessed(state.iterations() * records);
}

BENCHMARK(adifFill)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(adifTable)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ediScore)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ediRewrite)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
