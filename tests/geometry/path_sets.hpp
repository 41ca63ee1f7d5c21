// Sets of station pairs for the exactness checks of the fast path and for
// the benchmark: random centres, and the structured sets where the fast
// functions' bounds are tested hardest (a meridian, a row, the antipodes and
// their surroundings, half a turn apart, neighbours, points off the centres).
// Each set maps an index to a pair, so that the work splits over threads.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "geometry/types.hpp"

namespace path_sets {

// Sub-square indices from the south-west corner: 18 x 10 x 24 along each axis.
inline constexpr int axisCount = 4320;
inline constexpr long centreCount = static_cast<long>(axisCount) * axisCount;

// The centre of the sub-square (lonIndex, latIndex), as decodeLocator gives
// it: a whole number of 1/24 and 1/48 degree, divided once.
template <geometry::EditionReal R>
geometry::Station<R> centre(int lonIndex, int latIndex) {
    geometry::Station<R> station;
    station.longitude = static_cast<R>(2 * lonIndex - (axisCount - 1)) / static_cast<R>(24);
    station.latitude = static_cast<R>(2 * latIndex - (axisCount - 1)) / static_cast<R>(48);
    return station;
}

inline std::string locatorOf(int lonIndex, int latIndex) {
    std::string text(6, ' ');
    text[0] = static_cast<char>('A' + lonIndex / 240);
    text[2] = static_cast<char>('0' + lonIndex / 24 % 10);
    text[4] = static_cast<char>('A' + lonIndex % 24);
    text[1] = static_cast<char>('A' + latIndex / 240);
    text[3] = static_cast<char>('0' + latIndex / 24 % 10);
    text[5] = static_cast<char>('A' + latIndex % 24);
    return text;
}

// A well-mixed 64-bit value of (seed, index): the same on every run and
// whichever thread draws it.
inline std::uint64_t mixed(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t z = seed * 0x9E3779B97F4A7C15u + index + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

inline int indexFrom(std::uint64_t bits) { return static_cast<int>(bits % axisCount); }
inline int wrapLongitude(int lonIndex) { return (lonIndex % axisCount + axisCount) % axisCount; }
inline int clampLatitude(int latIndex) { return latIndex < 0 ? 0 : latIndex >= axisCount ? axisCount - 1 : latIndex; }

template <geometry::EditionReal R>
using Pair = std::pair<geometry::Station<R>, geometry::Station<R>>;

enum class Kind { random, meridian, row, antipodes, halfTurn, neighbours, offCentre };

// One set: its kind, a seed where it draws, and a size knob (how many pairs,
// or a stride over the centres, or how many meridians or rows).
struct PairSet {
    Kind kind;
    const char* name;
    long knob;

    long size() const {
        switch (kind) {
            case Kind::random:
            case Kind::offCentre: return knob;
            case Kind::meridian:
            case Kind::row: return knob * centreCount;  // knob lines, every pair on each
            case Kind::antipodes: return centreCount / knob * 49;
            case Kind::halfTurn: return centreCount / knob * 3;
            case Kind::neighbours: return centreCount / knob * 9;
        }
        return 0;
    }

    template <geometry::EditionReal R>
    Pair<R> at(long i) const {
        const std::uint64_t seed = static_cast<std::uint64_t>(kind) + 1;
        switch (kind) {
            case Kind::random: {
                const std::uint64_t a = mixed(seed, static_cast<std::uint64_t>(i));
                const std::uint64_t b = mixed(seed + 100, static_cast<std::uint64_t>(i));
                return {centre<R>(indexFrom(a), indexFrom(a >> 20)), centre<R>(indexFrom(b), indexFrom(b >> 20))};
            }
            case Kind::meridian: {
                // Lines spread over the longitudes; every pair of rows on each.
                const int line = static_cast<int>(i / centreCount) * (axisCount / static_cast<int>(knob)) + 7;
                const long r = i % centreCount;
                return {centre<R>(line % axisCount, static_cast<int>(r / axisCount)),
                        centre<R>(line % axisCount, static_cast<int>(r % axisCount))};
            }
            case Kind::row: {
                const int line = static_cast<int>(i / centreCount) * (axisCount / static_cast<int>(knob)) + 11;
                const long r = i % centreCount;
                return {centre<R>(static_cast<int>(r / axisCount), line % axisCount),
                        centre<R>(static_cast<int>(r % axisCount), line % axisCount)};
            }
            case Kind::antipodes: {
                // A centre against its antipode and the +-3 columns and rows
                // around it.
                const long c = i / 49 * knob;
                const int k = static_cast<int>(i % 49);
                const int lon = static_cast<int>(c / axisCount);
                const int lat = static_cast<int>(c % axisCount);
                return {centre<R>(lon, lat), centre<R>(wrapLongitude(lon + axisCount / 2 + k / 7 - 3),
                                                       clampLatitude(axisCount - 1 - lat + k % 7 - 3))};
            }
            case Kind::halfTurn: {
                // Exactly 180 degrees of longitude apart, at any latitude.
                const long c = i / 3 * knob;
                const int lon = static_cast<int>(c / axisCount);
                const int lat = static_cast<int>(c % axisCount);
                return {centre<R>(lon, lat), centre<R>(wrapLongitude(lon + axisCount / 2),
                                                       indexFrom(mixed(seed, static_cast<std::uint64_t>(i))))};
            }
            case Kind::neighbours: {
                // A centre against itself and its 8 neighbours.
                const long c = i / 9 * knob;
                const int k = static_cast<int>(i % 9);
                const int lon = static_cast<int>(c / axisCount);
                const int lat = static_cast<int>(c % axisCount);
                return {centre<R>(lon, lat), centre<R>(wrapLongitude(lon + k / 3 - 1), clampLatitude(lat + k % 3 - 1))};
            }
            case Kind::offCentre: {
                // Points anywhere, not on centres: 2^-32 degree steps.
                const std::uint64_t a = mixed(seed, static_cast<std::uint64_t>(i));
                const std::uint64_t b = mixed(seed + 100, static_cast<std::uint64_t>(i));
                const auto degrees = [](std::uint64_t bits, int half) {
                    return static_cast<R>(static_cast<long double>(bits >> 32) * 0x1p-32L * 2 * half - half);
                };
                Pair<R> pair;
                pair.first.latitude = degrees(a, 90);
                pair.first.longitude = degrees(a << 32, 180);
                pair.second.latitude = degrees(b, 90);
                pair.second.longitude = degrees(b << 32, 180);
                return pair;
            }
        }
        return {};
    }
};

}  // namespace path_sets
