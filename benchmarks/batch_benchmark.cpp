// qthcalc --batch end to end through the command line's own code, over
// 200,000 random pairs held in memory: the time per pair in each form and
// edition on one thread (--jobs=1) and on every CPU the process may use,
// and the most heap a run held. Wall time: the work is spread over threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "heap_counter.hpp"
#include "pairs.hpp"
#include "tools/qthcalc/cpu_count.hpp"
#include "tools/qthcalc/qthcalc.hpp"

namespace {

constexpr int pairCount = 200000;

// The text is built once, on the first call, and the fixed seed gives the same pairs on every run.
// A line is 6 + 1 + 6 + 1 = 14 bytes, so 200,000 pairs make 2,800,000 bytes.
const std::string& batchInput() {
    static const std::string input = [] {
        std::mt19937 random(1);
        std::string text;
        for (int i = 0; i < pairCount; ++i) {
            text += benchmarks::randomLocator(random);
            text += ' ';
            text += benchmarks::randomLocator(random);
            text += '\n';
        }
        return text;
    }();
    return input;
}

void batch(benchmark::State& state, std::vector<std::string_view> args) {
    // Fetched before the timed loop, so that generating the pairs is not measured.
    const std::string& input = batchInput();
    long long peak = 0;
    std::size_t outputBytes = 0;
    for (auto _ : state) {
        // Each iteration reads the input from its start; a position carried over would leave later
        // iterations nothing to read.
        std::size_t position = 0;
        outputBytes = 0;
        qthcalc::Io io;
        io.readInput = [&](char* buffer, std::size_t size) -> long {
            // Clamped to what is left: with 100 bytes remaining and a 4096-byte buffer, 100 are
            // copied, and the next call returns 0.
            const std::size_t count = std::min(size, input.size() - position);
            std::memcpy(buffer, input.data() + position, count);
            position += count;
            return static_cast<long>(count);
        };
        io.writeOutput = [&](std::string_view bytes) {
            benchmark::DoNotOptimize(bytes.data());
            outputBytes += bytes.size();
            return true;
        };
        io.writeError = [](std::string_view) {};
        // The peak restarts here, after the input exists, so the 2.8 MB of pair text is not
        // counted as heap the run held.
        benchmarks::startHeapPeak();
        benchmark::DoNotOptimize(qthcalc::runQthcalc(args, io));
        // The largest peak of all iterations is kept, whereas outputBytes holds the last
        // iteration's total alone.
        peak = std::max(peak, benchmarks::peakHeapBytes());
    }
    state.SetItemsProcessed(state.iterations() * pairCount);
    state.counters["peak_heap_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["output_MiB"] = static_cast<double>(outputBytes) / (1 << 20);
}

// Runs during static initialisation, before main, and registers 3 x 2 x 2 = 12 benchmarks with
// names such as batch/tsv/panel/one_thread.
const bool registered = [] {
    for (const char* format : {"tsv", "json", "text"}) {
        for (const char* edition : {"panel", "menu"}) {
            for (const bool alone : {true, false}) {
                const std::string name =
                    std::string("batch/") + format + "/" + edition + "/" + (alone ? "one_thread" : "all_cpus");
                // The views in args point into these strings. A deque's push_back leaves its
                // elements in place; a growing vector would move them and leave the earlier views
                // dangling.
                static std::deque<std::string> texts;  // the arguments outlive the registration, unmoved
                texts.push_back(std::string("--format=") + format);
                texts.push_back(std::string("--edition=") + edition);
                // Without --jobs=1 the slot repeats --batch, so args has four entries either way.
                texts.push_back(alone ? "--jobs=1" : "--batch");
                const std::vector<std::string_view> args = {"--batch", texts[texts.size() - 3], texts[texts.size() - 2],
                                                            texts[texts.size() - 1]};
                benchmark::RegisterBenchmark(name.c_str(), [args](benchmark::State& s) { batch(s, args); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Added before the run, since the context is reported ahead of the results; the all_cpus rows
    // depend on this number.
    benchmark::AddCustomContext("usable_cpus", std::to_string(qthcalc::usableCpuCount()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
