// Hamlib's locator2longlat and qrb over the same pairs, for comparison.
#include <benchmark/benchmark.h>

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <string>
#include <vector>

#include "pairs.hpp"

namespace {

// Hamlib writes a debug message into its own buffer on every call unless
// told not to, which is most of what a qrb call costs; silenced here, before
// any benchmark or pair set calls into it.
const bool hamlibSilenced = [] {
    rig_set_debug(RIG_DEBUG_NONE);
    return true;
}();

struct LonLat {
    double longitude = 0;
    double latitude = 0;
};

LonLat hamlibCentre(const std::string& locator) {
    LonLat point;
    locator2longlat(&point.longitude, &point.latitude, locator.c_str());
    return point;
}

// qrb gives one leg (distance and azimuth); a path is both legs, as
// solvePath gives them, so each pair costs two calls.
void bothLegs(const LonLat& a, const LonLat& b) {
    double distance = 0, azimuth = 0, returnDistance = 0, returnAzimuth = 0;
    benchmark::DoNotOptimize(qrb(a.longitude, a.latitude, b.longitude, b.latitude, &distance, &azimuth));
    benchmark::DoNotOptimize(qrb(b.longitude, b.latitude, a.longitude, a.latitude, &returnDistance, &returnAzimuth));
    benchmark::DoNotOptimize(distance);
    benchmark::DoNotOptimize(azimuth);
    benchmark::DoNotOptimize(returnDistance);
    benchmark::DoNotOptimize(returnAzimuth);
}

void hamlibQrbOver(benchmark::State& state, const std::vector<path_sets::Pair<double>>& pairs) {
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        bothLegs({a.longitude, a.latitude}, {b.longitude, b.latitude});
    }
    state.SetItemsProcessed(state.iterations());
}

// The random locator pairs, decoded by Hamlib.
void hamlibQrb(benchmark::State& state) {
    std::vector<path_sets::Pair<double>> points;
    for (const auto& [own, correspondent] : benchmarks::locatorPairs()) {
        benchmark::DoNotOptimize(hamlibSilenced);
        path_sets::Pair<double> pair;
        const LonLat a = hamlibCentre(own);
        const LonLat b = hamlibCentre(correspondent);
        pair.first.longitude = a.longitude, pair.first.latitude = a.latitude;
        pair.second.longitude = b.longitude, pair.second.latitude = b.latitude;
        points.push_back(pair);
    }
    hamlibQrbOver(state, points);
}

// Both locators decoded, then both legs.
void hamlibDecodeAndQrb(benchmark::State& state) {
    const auto& pairs = benchmarks::locatorPairs();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& pair = pairs[i++ % pairs.size()];
        const LonLat a = hamlibCentre(pair.first);
        const LonLat b = hamlibCentre(pair.second);
        bothLegs(a, b);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(hamlibQrb)->Name("hamlib/qrb_both_legs/random");
const bool registered = [] {
    for (const path_sets::PairSet& set : benchmarks::structuredSets) {
        const auto pairs = benchmarks::sampleOf<double>(set);
        benchmark::RegisterBenchmark((std::string("hamlib/qrb_both_legs/") + set.name).c_str(),
                                     [pairs](benchmark::State& s) { hamlibQrbOver(s, pairs); });
    }
    return true;
}();
BENCHMARK(hamlibDecodeAndQrb)->Name("hamlib/locator2longlat_x2+qrb_both_legs");

}  // namespace
