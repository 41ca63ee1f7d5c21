// The fast path gives, bit for bit, what the reference gives: over random
// pairs and samples of each structured set (make verify-exact runs them
// whole), and over single legs of edge inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "editions.hpp"
#include "exactness.hpp"
#include "geometry/fast_trig.hpp"
#include "geometry/great_circle.hpp"

namespace {

using path_sets::Kind;
using path_sets::PairSet;

template <class R>
class FastPath : public ::testing::Test {};
TYPED_TEST_SUITE(FastPath, geometry_test::Editions);

TYPED_TEST(FastPath, SameBitsAsTheReferenceOverEachSet) {
    using R = TypeParam;
    // 3 million random pairs, and about a million of each other set, spread
    // over it.
    const PairSet sets[] = {
        {Kind::random, "random", 3000000},        {Kind::meridian, "meridian", 1},  {Kind::row, "row", 1},
        {Kind::antipodes, "antipodes", 1},        {Kind::halfTurn, "half turn", 1}, {Kind::neighbours, "neighbours", 1},
        {Kind::offCentre, "off centre", 1500000},
    };
    for (const PairSet& set : sets) {
        const exactness::Outcome outcome = exactness::compareOver<R>(set, set.kind == Kind::random ? 0 : 1000000);
        SCOPED_TRACE(set.name);
        EXPECT_GT(outcome.pairs, 700000);
        EXPECT_EQ(outcome.mismatches, 0) << "first: " << outcome.firstMismatch;
        std::cout << set.name << ": " << outcome.pairs << " pairs, "
                  << static_cast<double>(outcome.recomputedValues()) / static_cast<double>(outcome.pairs)
                  << " values recomputed per pair\n";
    }
}

// The sets' centres are decodeLocator's, so the sets test what the programs
// compute.
TYPED_TEST(FastPath, SetCentresAreTheDecodedLocators) {
    using R = TypeParam;
    for (int i = 0; i < path_sets::axisCount; ++i) {
        const int j = path_sets::axisCount - 1 - i;
        const geometry::Station<R> centre = path_sets::centre<R>(i, j);
        const geometry::LatLon<R> decoded = geometry::decodeLocator<R>(path_sets::locatorOf(i, j));
        ASSERT_EQ(centre.latitude, decoded.latitude) << i;
        ASSERT_EQ(centre.longitude, decoded.longitude) << i;
    }
}

template <class R>
bool sameLeg(const geometry::Leg<R>& a, const geometry::Leg<R>& b) {
    return a.pathCase == b.pathCase && exactness::sameBits(a.qrbKm, b.qrbKm) &&
           exactness::sameBits(a.azimuth, b.azimuth);
}

// Single legs of points no locator gives: zeros of either sign, the poles,
// the antimeridian, tiny, huge and non-finite values. The leg and the
// coordinates it leaves behind match the reference's.
TYPED_TEST(FastPath, EdgeLegsMatchTheReference) {
    using R = TypeParam;
    const R inf = std::numeric_limits<R>::infinity();
    const R nan = std::numeric_limits<R>::quiet_NaN();
    const R tiny = std::numeric_limits<R>::denorm_min();
    const R values[] = {R{0},      -R{0}, R{90},    R{-90}, R{180}, R{-180},   R{10},   R{45},
                        R{1e-30f}, tiny,  R{1e30f}, inf,    nan,    R{89.99f}, R{-0.5f}};
    long compared = 0;
    for (const R latO : values) {
        for (const R lonO : values) {
            for (const R latT : {R{0}, R{-45}, R{90}, R{1e-30f}, tiny, nan}) {
                for (const R lonT : {R{0}, R{10}, R{-180}, R{180}, R{1e30f}, inf}) {
                    R fast[4] = {latO, lonO, latT, lonT};
                    R reference[4] = {latO, lonO, latT, lonT};
                    const geometry::Leg<R> f = geometry::computeLeg(fast[0], fast[1], fast[2], fast[3]);
                    const geometry::Leg<R> r =
                        geometry::computeLegReference(reference[0], reference[1], reference[2], reference[3]);
                    ++compared;
                    EXPECT_TRUE(sameLeg(f, r) && std::memcmp(fast, reference, sizeof fast) == 0)
                        << latO << " " << lonO << " -> " << latT << " " << lonT;
                }
            }
        }
    }
    EXPECT_EQ(compared, 15 * 15 * 6 * 6);
}

// Pairs a few km apart, or as near each other's antipode, also across the
// antimeridian: the double edition takes the reference sines and cosines at
// once for them (the fast ones cannot decide their azimuths), and pairs
// just beyond that reach, or with no raw azimuth to evaluate, still go the
// fast way; either way the same bits.
TEST(FastPath, CancellingAzimuthsTakeTheReferenceSinesAtOnce) {
    struct Case {
        double latO, lonO, latT, lonT;
        bool atOnce;
    };
    const Case cases[] = {
        {45.0208333, 9.0416667, 45.0208333, 9.125, true},           // east-west neighbours
        {45.0208333, 179.9583333, 45.0625, -179.9583333, true},     // across the antimeridian
        {-60.1041667, 10.0416667, 60.1458333, -169.7083333, true},  // near the antipode
        {30.0208333, -120.0416667, -30.0208333, 60.0416667, true},  // one column east of the antipode
        {30.0208333, -120.0, -30.0625, 60.0, false},                // half a turn apart: no raw azimuth
        {45.0208333, 9.0416667, 45.0625, 9.0416667, false},         // one meridian: no raw azimuth
        {45.0208333, 9.0416667, 45.0208333, 9.375, false},          // 0.33 degrees east
        {-60.1041667, 10.0416667, 60.5, -169.7083333, false},       // 0.4 degrees short of the antipode
    };
    for (const Case& c : cases) {
        geometry::Station<double> own, correspondent;
        own.latitude = c.latO, own.longitude = c.lonO;
        correspondent.latitude = c.latT, correspondent.longitude = c.lonT;
        geometry::Recomputations tally;
        const auto fast = geometry::solvePath(own, correspondent, tally);
        SCOPED_TRACE(exactness::describe(path_sets::Pair<double>{own, correspondent}));
        EXPECT_TRUE(exactness::sameSolution(fast, geometry::solvePathReference(own, correspondent)));
        if (geometry::fast::hasFastPath<double>) {
            EXPECT_EQ(tally.referencePairs, c.atOnce ? 1 : 0);
            if (c.atOnce) {
                EXPECT_EQ(tally.centralCosines + tally.azimuths, 0);
            }
        }
    }
}

// On this machine the fast path must be in use where the platform allows
// it: a reference-only build would make the exactness checks hollow.
TEST(FastPath, TakenWhereThePlatformAllows) {
#if defined(__x86_64__) && defined(__GLIBC__)
    EXPECT_TRUE(geometry::fast::hasFastPath<float>);
    EXPECT_TRUE(geometry::fast::hasFastPath<double>);
#endif
    geometry::Recomputations tally;
    const auto own = path_sets::centre<double>(100, 200);
    const auto correspondent = path_sets::centre<double>(2000, 3000);
    EXPECT_TRUE(exactness::sameSolution(geometry::solvePath(own, correspondent, tally),
                                        geometry::solvePathReference(own, correspondent)));
}

}  // namespace
