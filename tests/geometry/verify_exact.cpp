// make verify-exact: the fast path against the reference over more than
// 10^9 pairs per edition, on all cores. Prints each set's mismatches (there
// must be none) and how often a stored value was evaluated again the
// reference way, or sent the reference way at once (ref: pairs whose
// azimuths cancel). Exit status 1 on any mismatch.
// Usage: geometry_verify_exact [share]   (share of each set, default 1)
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "exactness.hpp"

namespace {

using path_sets::Kind;

// 1.09 x 10^9 pairs per edition in all.
const path_sets::PairSet sets[] = {
    {Kind::random, "random centres", 200000000},           {Kind::meridian, "5 meridians, every row pair", 5},
    {Kind::row, "5 rows, every column pair", 5},           {Kind::antipodes, "every 2nd centre, antipode +-3", 2},
    {Kind::halfTurn, "every centre, 3 at 180 degrees", 1}, {Kind::neighbours, "every centre, itself and 8", 1},
    {Kind::offCentre, "points off the centres", 20000000},
};

template <geometry::EditionReal R>
long verify(const char* edition, double share) {
    long pairs = 0;
    long mismatches = 0;
    std::printf("%s edition\n", edition);
    std::printf("  %-32s %12s %10s %9s %9s %9s %9s %9s %8s\n", "set", "pairs", "mismatches", "cos/M", "qrb/M", "tanl/M",
                "az/M", "ref/M", "seconds");
    for (const path_sets::PairSet& set : sets) {
        const auto start = std::chrono::steady_clock::now();
        const long count = static_cast<long>(static_cast<double>(set.size()) * share);
        const exactness::Outcome o = exactness::compareOver<R>(set, count);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double perMillion = 1e6 / static_cast<double>(o.pairs);
        std::printf("  %-32s %12ld %10ld %9.1f %9.1f %9.1f %9.1f %9.1f %8.1f\n", set.name, o.pairs, o.mismatches,
                    static_cast<double>(o.recomputed.centralCosines) * perMillion,
                    static_cast<double>(o.recomputed.distances) * perMillion,
                    static_cast<double>(o.recomputed.tangents) * perMillion,
                    static_cast<double>(o.recomputed.azimuths) * perMillion,
                    static_cast<double>(o.recomputed.referencePairs) * perMillion, seconds);
        if (o.mismatches > 0) std::printf("    first mismatch: %s\n", o.firstMismatch.c_str());
        pairs += o.pairs;
        mismatches += o.mismatches;
    }
    std::printf("  %-32s %12ld %10ld   (recomputations per million pairs)\n\n", "all", pairs, mismatches);
    return mismatches;
}

}  // namespace

int main(int argc, char** argv) {
    // Each set's line is the progress of a run of minutes: out at once, also
    // into a pipe or a log, not when the buffer fills at the end.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    const double share = argc > 1 ? std::atof(argv[1]) : 1.0;
    if (!(share > 0 && share <= 1)) {
        std::fprintf(stderr, "usage: geometry_verify_exact [share of each set, 0 < share <= 1]\n");
        return 2;
    }
    const long mismatches = verify<float>("menu (float)", share) + verify<double>("panel (double)", share);
    std::printf(mismatches == 0 ? "no mismatches\n" : "MISMATCHES: %ld\n", mismatches);
    return mismatches == 0 ? 0 : 1;
}
