// solvePath (both legs) in each edition, the fast path and the reference,
// over the random pairs and the structured sets.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "geometry/great_circle.hpp"
#include "geometry/locator.hpp"
#include "pairs.hpp"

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
    if (!reference) countRecomputations(state, pairs);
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

BENCHMARK_TEMPLATE(decodeAndSolveBenchmark, float)->Name("decodeLocator_x2+solvePath/menu_float");
BENCHMARK_TEMPLATE(decodeAndSolveBenchmark, double)->Name("decodeLocator_x2+solvePath/panel_double");

const bool registered = [] {
    registerEdition<float>("menu_float");
    registerEdition<double>("panel_double");
    return true;
}();

}  // namespace
