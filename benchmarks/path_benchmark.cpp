// solvePath (both legs) in each edition, the fast path and the reference,
// over the random pairs and the structured sets.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/great_circle.hpp"
#include "geometry/locator.hpp"
#include "pairs.hpp"
#include "tools/qthcalc/cpu_count.hpp"

namespace {

template <geometry::EditionReal R>
std::vector<path_sets::Pair<R>> randomStations() {
    std::vector<path_sets::Pair<R>> stations;
    for (const auto& [own, correspondent] : benchmarks::locatorPairs()) {
        stations.emplace_back(geometry::stationAt<R>(own), geometry::stationAt<R>(correspondent));
    }
    return stations;
}

// The share of pairs whose stored values the fast path evaluated again the
// reference way, counted once over the set outside the timing; ref is the
// share of pairs it sent the reference way at once (cancelling azimuths).
template <geometry::EditionReal R>
void countRecomputations(benchmark::State& state, const std::vector<path_sets::Pair<R>>& pairs) {
    geometry::Recomputations tally;
    for (const auto& pair : pairs) geometry::solvePath(pair.first, pair.second, tally);
    const double n = static_cast<double>(pairs.size());
    state.counters["recomputed/pair"] =
        static_cast<double>(tally.centralCosines + tally.distances + tally.azimuths) / n;
    state.counters["cos"] = static_cast<double>(tally.centralCosines) / n;
    state.counters["open"] = static_cast<double>(tally.openCosines) / n;
    state.counters["qrb"] = static_cast<double>(tally.distances) / n;
    state.counters["az"] = static_cast<double>(tally.azimuths) / n;
    state.counters["ref"] = static_cast<double>(tally.referencePairs) / n;
}

// The path of already decoded stations: what the programs compute per result.
template <geometry::EditionReal R, bool reference>
void solveOver(benchmark::State& state, const std::vector<path_sets::Pair<R>>& pairs) {
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& pair = pairs[i++ % pairs.size()];
        if constexpr (reference) {
            benchmark::DoNotOptimize(geometry::solvePathReference(pair.first, pair.second));
        } else {
            benchmark::DoNotOptimize(geometry::solvePath(pair.first, pair.second));
        }
    }
    state.SetItemsProcessed(state.iterations());
    // Once, however many threads run it (the counters of all are summed).
    if (!reference && state.thread_index() == 0) countRecomputations(state, pairs);
}

template <geometry::EditionReal R>
void registerEdition(const std::string& edition) {
    const auto add = [&](const std::string& set, std::vector<path_sets::Pair<R>> pairs) {
        benchmark::RegisterBenchmark(("solvePath/" + edition + "/" + set).c_str(),
                                     [pairs](benchmark::State& s) { solveOver<R, false>(s, pairs); });
        benchmark::RegisterBenchmark(("solvePathReference/" + edition + "/" + set).c_str(),
                                     [pairs](benchmark::State& s) { solveOver<R, true>(s, pairs); });
    };
    add("random", randomStations<R>());
    // The same pairs solved on every CPU the batch would use, all at once:
    // what one CPU gets through while all of them compute (a core alone
    // may run at a higher clock than all of them together).
    const std::vector<path_sets::Pair<R>> random = randomStations<R>();
    benchmark::RegisterBenchmark(("solvePath/" + edition + "/random_all_cpus").c_str(),
                                 [random](benchmark::State& s) { solveOver<R, false>(s, random); })
        ->Threads(qthcalc::usableCpuCount())
        ->UseRealTime();
    for (const path_sets::PairSet& set : benchmarks::structuredSets) add(set.name, benchmarks::sampleOf<R>(set));
}

// Decoding both locators as well, the counterpart of locator2longlat + qrb.
template <geometry::EditionReal R>
void decodeAndSolveBenchmark(benchmark::State& state) {
    const auto& pairs = benchmarks::locatorPairs();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& pair = pairs[i++ % pairs.size()];
        geometry::Station<R> own, correspondent;
        const geometry::LatLon<R> a = geometry::decodeLocator<R>(pair.first);
        const geometry::LatLon<R> b = geometry::decodeLocator<R>(pair.second);
        own.latitude = a.latitude, own.longitude = a.longitude;
        correspondent.latitude = b.latitude, correspondent.longitude = b.longitude;
        benchmark::DoNotOptimize(geometry::solvePath(own, correspondent));
    }
    state.SetItemsProcessed(state.iterations());
}

// The physical floor of each precision: the great circle as a plain program
// computes it with libm in the edition's real, both legs (law of cosines and
// atan2 each way), with no exactness at all.
template <class R>
R plainLeg(R latitude1, R longitude1, R latitude2, R longitude2, R& azimuth) {
    constexpr R radians = std::numbers::pi_v<R> / 180;
    const R f1 = latitude1 * radians, f2 = latitude2 * radians, dl = (longitude2 - longitude1) * radians;
    const R s1 = std::sin(f1), c1 = std::cos(f1), s2 = std::sin(f2), c2 = std::cos(f2);
    const R sdl = std::sin(dl), cdl = std::cos(dl);
    const R cosine = std::fmin(R(1), std::fmax(R(-1), s1 * s2 + c1 * c2 * cdl));
    R degrees = std::atan2(sdl * c2, c1 * s2 - s1 * c2 * cdl) / radians;
    if (degrees < 0) degrees += 360;
    azimuth = degrees;
    return std::acos(cosine) * R(6371.0);
}

template <geometry::EditionReal R>
void plainLibmBenchmark(benchmark::State& state, const std::vector<path_sets::Pair<R>>& pairs) {
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        R azimuth = 0, returnAzimuth = 0;
        benchmark::DoNotOptimize(plainLeg(a.latitude, a.longitude, b.latitude, b.longitude, azimuth));
        benchmark::DoNotOptimize(plainLeg(b.latitude, b.longitude, a.latitude, a.longitude, returnAzimuth));
        benchmark::DoNotOptimize(azimuth);
        benchmark::DoNotOptimize(returnAzimuth);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_TEMPLATE(decodeAndSolveBenchmark, float)->Name("decodeLocator_x2+solvePath/menu_float");
BENCHMARK_TEMPLATE(decodeAndSolveBenchmark, double)->Name("decodeLocator_x2+solvePath/panel_double");

const bool registered = [] {
    registerEdition<float>("menu_float");
    registerEdition<double>("panel_double");
    benchmark::RegisterBenchmark("libm_floor/float/random", [pairs = randomStations<float>()](benchmark::State& s) {
        plainLibmBenchmark<float>(s, pairs);
    });
    benchmark::RegisterBenchmark("libm_floor/double/random", [pairs = randomStations<double>()](benchmark::State& s) {
        plainLibmBenchmark<double>(s, pairs);
    });
    return true;
}();

// The console report, then the ratios of the fast path to Hamlib's qrb
// (both legs) and to the plain libm floor of its precision, from the same
// run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double ns = run.GetAdjustedCPUTime();
            auto [at, added] = cpuNs_.emplace(run.benchmark_name(), ns);
            if (!added && ns < at->second) at->second = ns;  // the best of repetitions
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios of CPU time per pair (random pairs):\n");
        ratio("solvePath/menu_float/random", "hamlib/qrb_both_legs/random");
        ratio("solvePath/panel_double/random", "hamlib/qrb_both_legs/random");
        ratio("solvePath/menu_float/random", "libm_floor/float/random");
        ratio("solvePath/panel_double/random", "libm_floor/double/random");
        ratio("hamlib/qrb_both_legs/random", "libm_floor/double/random");
        std::fflush(stdout);
    }

private:
    void ratio(const std::string& of, const std::string& to) const {
        const auto a = cpuNs_.find(of), b = cpuNs_.find(to);
        if (a == cpuNs_.end() || b == cpuNs_.end()) return;  // not run (a filter, or no Hamlib)
        std::printf("  %-32s / %-30s %6.2f x  (%.1f ns / %.1f ns)\n", of.c_str(), to.c_str(), a->second / b->second,
                    a->second, b->second);
    }

    std::map<std::string, double> cpuNs_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
