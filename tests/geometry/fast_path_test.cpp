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
        {Kind::random, "random", 3000000}, {Kind::meridian, "meridian", 1},   {Kind::row, "row", 1},
        {Kind::antipodes, "antipodes", 1}, {Kind::halfTurn, "half turn", 1}, {Kind::neighbours, "neighbours", 1},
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
    return a.pathCase == b.pathCase && exactness::sameBits(a.qrbKm, b.qrbKm) && exactness::sameBits(a.azimuth, b.azimuth);
}

// Single legs of points no locator gives: zeros of either sign, the poles,
// the antimeridian, tiny, huge and non-finite values. The leg and the
// coordinates it leaves behind match the reference's.
TYPED_TEST(FastPath, EdgeLegsMatchTheReference) {
    using R = TypeParam;
    const R inf = std::numeric_limits<R>::infinity();
    const R nan = std::numeric_limits<R>::quiet_NaN();
    const R tiny = std::numeric_limits<R>::denorm_min();
    const R values[] = {R{0}, -R{0}, R{90}, R{-90}, R{180}, R{-180}, R{10}, R{45}, R{1e-30f},
                        tiny, R{1e30f}, inf, nan, R{89.99f}, R{-0.5f}};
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
