// Hamlib's locator2longlat and qrb over the same pairs, for comparison.
#include <benchmark/benchmark.h>

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <vector>

#include "pairs.hpp"

namespace {

struct LonLat {
    double longitude = 0;
    double latitude = 0;
};

LonLat hamlibCentre(const std::string& locator) {
    LonLat point;
    locator2longlat(&point.longitude, &point.latitude, locator.c_str());
    return point;
}

// One qrb call (one direction: distance and azimuth) on decoded points.
void hamlibQrb(benchmark::State& state) {
    rig_set_debug(RIG_DEBUG_NONE);
    std::vector<std::pair<LonLat, LonLat>> points;
    for (const auto& [own, correspondent] : benchmarks::locatorPairs()) {
        points.emplace_back(hamlibCentre(own), hamlibCentre(correspondent));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = points[i++ % points.size()];
        double distance = 0, azimuth = 0;
        benchmark::DoNotOptimize(qrb(a.longitude, a.latitude, b.longitude, b.latitude, &distance, &azimuth));
        benchmark::DoNotOptimize(distance);
        benchmark::DoNotOptimize(azimuth);
    }
    state.SetItemsProcessed(state.iterations());
}

// Both locators decoded, then one qrb call.
void hamlibDecodeAndQrb(benchmark::State& state) {
    rig_set_debug(RIG_DEBUG_NONE);
    const auto& pairs = benchmarks::locatorPairs();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& pair = pairs[i++ % pairs.size()];
        const LonLat a = hamlibCentre(pair.first);
        const LonLat b = hamlibCentre(pair.second);
        double distance = 0, azimuth = 0;
        benchmark::DoNotOptimize(qrb(a.longitude, a.latitude, b.longitude, b.latitude, &distance, &azimuth));
        benchmark::DoNotOptimize(distance);
        benchmark::DoNotOptimize(azimuth);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(hamlibQrb)->Name("hamlib/qrb");
BENCHMARK(hamlibDecodeAndQrb)->Name("hamlib/locator2longlat_x2+qrb");

}  // namespace
