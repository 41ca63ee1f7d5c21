// Compares the fast path with the reference over a set of pairs, on all
// cores: every field of the PathSolution by bit pattern.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "geometry/great_circle.hpp"
#include "path_sets.hpp"

namespace exactness {

template <class R>
bool sameBits(R a, R b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <geometry::EditionReal R>
bool sameSolution(const geometry::PathSolution<R>& a, const geometry::PathSolution<R>& b) {
    return a.pathCase == b.pathCase && sameBits(a.qrbKm, b.qrbKm) && sameBits(a.ownAzimuth, b.ownAzimuth) &&
           sameBits(a.ownAzimuthTurned, b.ownAzimuthTurned) &&
           sameBits(a.correspondentAzimuth, b.correspondentAzimuth) && sameBits(a.returnQrbKm, b.returnQrbKm);
}

struct Outcome {
    long pairs = 0;
    long mismatches = 0;
    geometry::Recomputations recomputed;
    std::string firstMismatch;

    // Values evaluated again the reference way (a tangent taken from tanl
    // counts apart: it is one tanl call, not a whole value).
    long recomputedValues() const { return recomputed.centralCosines + recomputed.distances + recomputed.azimuths; }
    void add(const Outcome& other) {
        pairs += other.pairs;
        mismatches += other.mismatches;
        recomputed.centralCosines += other.recomputed.centralCosines;
        recomputed.openCosines += other.recomputed.openCosines;
        recomputed.distances += other.recomputed.distances;
        recomputed.tangents += other.recomputed.tangents;
        recomputed.azimuths += other.recomputed.azimuths;
        recomputed.referencePairs += other.recomputed.referencePairs;
        if (firstMismatch.empty()) firstMismatch = other.firstMismatch;
    }
};

template <geometry::EditionReal R>
std::string describe(const path_sets::Pair<R>& pair) {
    std::ostringstream text;
    text.precision(sizeof(R) == 4 ? 9 : 17);
    text << "(" << pair.first.latitude << ", " << pair.first.longitude << ") -> (" << pair.second.latitude << ", "
         << pair.second.longitude << ")";
    return text.str();
}

// About count pairs spread evenly over the set (0 or more than the set: all).
template <geometry::EditionReal R>
Outcome compareOver(const path_sets::PairSet& set, long count = 0) {
    long stride = count > 0 && count < set.size() ? set.size() / count : 1;
    // Prime to the axis (2^5 3^3 5) and to the neighbourhoods (7^2, 3^2), so
    // that the sample does not sit on one row, column or neighbour.
    while (stride > 1 && (stride % 2 == 0 || stride % 3 == 0 || stride % 5 == 0 || stride % 7 == 0)) ++stride;
    const long total = set.size() / stride;
    constexpr long chunk = 1 << 14;
    std::atomic<long> next{0};
    std::mutex merging;
    Outcome outcome;
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            Outcome mine;
            for (long begin = next.fetch_add(chunk); begin < total; begin = next.fetch_add(chunk)) {
                const long end = std::min(total, begin + chunk);
                for (long i = begin; i < end; ++i) {
                    const path_sets::Pair<R> pair = set.at<R>(i * stride);
                    const auto fast = geometry::solvePath(pair.first, pair.second, mine.recomputed);
                    const auto reference = geometry::solvePathReference(pair.first, pair.second);
                    ++mine.pairs;
                    if (!sameSolution(fast, reference)) {
                        if (mine.mismatches++ == 0) mine.firstMismatch = describe(pair);
                    }
                }
            }
            const std::lock_guard<std::mutex> lock(merging);
            outcome.add(mine);
        });
    }
    for (std::thread& t : threads) t.join();
    return outcome;
}

}  // namespace exactness
