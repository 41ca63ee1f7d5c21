// The fixed sets of pairs every benchmark runs over: random locator pairs,
// and samples of the structured sets of the exactness checks.
#pragma once

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "path_sets.hpp"

namespace benchmarks {

inline std::string randomLocator(std::mt19937& random) {
    std::uniform_int_distribution<int> field(0, 17), square(0, 9), subSquare(0, 23);
    std::string text(6, ' ');
    text[0] = static_cast<char>('A' + field(random));
    text[1] = static_cast<char>('A' + field(random));
    text[2] = static_cast<char>('0' + square(random));
    text[3] = static_cast<char>('0' + square(random));
    text[4] = static_cast<char>('A' + subSquare(random));
    text[5] = static_cast<char>('A' + subSquare(random));
    return text;
}

inline constexpr int pairCount = 4096;

// The same pairs on every run.
inline const std::vector<std::pair<std::string, std::string>>& locatorPairs() {
    static const std::vector<std::pair<std::string, std::string>> pairs = [] {
        std::mt19937 random(20150401u);
        std::vector<std::pair<std::string, std::string>> made;
        for (int i = 0; i < pairCount; ++i) {
            std::string own = randomLocator(random);
            made.emplace_back(std::move(own), randomLocator(random));
        }
        return made;
    }();
    return pairs;
}

// The structured sets, each sampled at pairCount pairs spread over it.
inline const path_sets::PairSet structuredSets[] = {
    {path_sets::Kind::meridian, "meridian", 64},    {path_sets::Kind::row, "row", 64},
    {path_sets::Kind::antipodes, "antipodes", 1},   {path_sets::Kind::halfTurn, "half_turn", 1},
    {path_sets::Kind::neighbours, "neighbours", 1}, {path_sets::Kind::offCentre, "off_centre", pairCount},
};

template <geometry::EditionReal R>
std::vector<path_sets::Pair<R>> sampleOf(const path_sets::PairSet& set) {
    std::vector<path_sets::Pair<R>> pairs;
    const long step = set.size() / pairCount;
    // An odd offset, so that a sample does not sit on one position of a
    // neighbourhood.
    for (long i = 0; i < pairCount; ++i) pairs.push_back(set.at<R>(i * step + i % 47));
    return pairs;
}

}  // namespace benchmarks
