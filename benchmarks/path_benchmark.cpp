// solvePath (both legs) in each edition over the fixed pairs.
#include <benchmark/benchmark.h>

#include <vector>

#include "geometry/great_circle.hpp"
#include "geometry/locator.hpp"
#include "pairs.hpp"

namespace {

// The path of already decoded stations: what the programs compute per result.
template <class R>
void solvePathBenchmark(benchmark::State& state) {
    std::vector<std::pair<geometry::Station<R>, geometry::Station<R>>> stations;
    for (const auto& [own, correspondent] : benchmarks::locatorPairs()) {
        stations.emplace_back(geometry::stationAt<R>(own), geometry::stationAt<R>(correspondent));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& pair = stations[i++ % stations.size()];
        benchmark::DoNotOptimize(geometry::solvePath(pair.first, pair.second));
    }
    state.SetItemsProcessed(state.iterations());
}

// Decoding both locators as well, the counterpart of locator2longlat + qrb.
template <class R>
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

BENCHMARK_TEMPLATE(solvePathBenchmark, float)->Name("solvePath/menu_float");
BENCHMARK_TEMPLATE(solvePathBenchmark, double)->Name("solvePath/panel_double");
BENCHMARK_TEMPLATE(decodeAndSolveBenchmark, float)->Name("decodeLocator_x2+solvePath/menu_float");
BENCHMARK_TEMPLATE(decodeAndSolveBenchmark, double)->Name("decodeLocator_x2+solvePath/panel_double");

}  // namespace
