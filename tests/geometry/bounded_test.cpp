// The bounded arithmetic of the fast path: each operation's bound holds the
// difference from the reference's extended result, and the store decisions
// leave every rounding boundary undecided.
#include "geometry/bounded.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using geometry::Extended;
using geometry::fast::Bounded;

template <class V>
class BoundedArithmetic : public ::testing::Test {};
using FastValues = ::testing::Types<double, Extended>;
TYPED_TEST_SUITE(BoundedArithmetic, FastValues);

// Reference operands r, fast operands within a relative 2^-50 of them (as
// the fast side holds them): the fast result's bound must cover the
// reference's extended result, for every operation.
TYPED_TEST(BoundedArithmetic, BoundsCoverTheReferenceResult) {
    using V = TypeParam;
    std::mt19937_64 random(5);
    std::uniform_real_distribution<Extended> value(-4, 4);
    std::uniform_real_distribution<Extended> nudge(-0x1p-50L, 0x1p-50L);
    const auto fastOf = [&](Extended r) {
        const V f = static_cast<V>(r * (1 + nudge(random)));
        return Bounded<V>{f, static_cast<double>(std::fabs(static_cast<Extended>(f) - r)) * (1 + 0x1p-40)};
    };
    long failures = 0;
    for (int i = 0; i < 200000; ++i) {
        const Extended a = value(random);
        const Extended b = value(random);
        const Bounded<V> fa = fastOf(a);
        const Bounded<V> fb = fastOf(b);
        const auto covers = [&](const Bounded<V>& fast, Extended reference) {
            return std::fabs(static_cast<Extended>(fast.value) - reference) <= static_cast<Extended>(fast.bound);
        };
        bool ok = covers(fa + fb, a + b) && covers(fa - fb, a - b) && covers(fa * fb, a * b);
        if (geometry::fast::dividesSafely(fb)) ok = ok && covers(fa / fb, a / b);
        if (!ok && failures++ == 0) ADD_FAILURE() << static_cast<double>(a) << " " << static_cast<double>(b);
    }
    EXPECT_EQ(failures, 0);
}

TEST(BoundedStores, BoundariesStayUndecided) {
    using geometry::fast::storeDecided;
    using geometry::fast::wholeKmDecided;
    float f = 0;
    // The midpoint between 1 and the next float, and just beside it.
    EXPECT_FALSE(storeDecided(Bounded<double>{1 + 0x1p-24, 1e-20}, f));
    EXPECT_TRUE(storeDecided(Bounded<double>{1 + 0x1p-25, 0x1p-40}, f));
    EXPECT_EQ(f, 1.0f);
    // An interval that reaches zero decides no sign.
    EXPECT_FALSE(storeDecided(Bounded<double>{1e-30, 1e-29}, f));
    EXPECT_TRUE(storeDecided(Bounded<double>{-1e-30, 1e-45}, f));
    EXPECT_TRUE(std::signbit(f));
    // In extended a bound of 0 is the reference's own value.
    double d = 0;
    EXPECT_TRUE(storeDecided(Bounded<Extended>{1 + 0x1p-53L, 0}, d));
    EXPECT_EQ(d, 1.0);  // halves to even
    EXPECT_FALSE(storeDecided(Bounded<Extended>{1 + 0x1p-53L, 0x1p-70}, d));
    // Whole km: the half between two km is undecided, so is a bound across it.
    EXPECT_FALSE(wholeKmDecided(Bounded<double>{10.5, 1e-12}, f));
    EXPECT_FALSE(wholeKmDecided(Bounded<double>{10.4999999, 1e-6}, f));
    EXPECT_TRUE(wholeKmDecided(Bounded<double>{10.4999999, 1e-9}, f));
    EXPECT_EQ(f, 10.0f);
    EXPECT_FALSE(wholeKmDecided(Bounded<double>{0.2, 0.3}, f));  // not positive throughout
}

// An undecided store is open between two adjacent values at most: across
// the midpoint above 1, and below 1 where the gap halves; a wider bound
// opens it to three or more.
TEST(BoundedStores, OpenBetweenTwoAdjacentValuesAtMost) {
    using geometry::fast::storeBetween;
    double below = 0, above = 0;
    EXPECT_TRUE(storeBetween(Bounded<Extended>{1 + 0x1p-53L, 0x1p-70}, below, above));
    EXPECT_EQ(below, 1.0);
    EXPECT_EQ(above, 1 + 0x1p-52);
    EXPECT_TRUE(storeBetween(Bounded<Extended>{1 - 0x1p-54L, 0x1p-70}, below, above));
    EXPECT_EQ(below, 1 - 0x1p-53);
    EXPECT_EQ(above, 1.0);
    EXPECT_FALSE(storeBetween(Bounded<Extended>{1 + 0x1p-53L, 0x1p-52}, below, above));
    // Across zero lie all the tiny values.
    EXPECT_FALSE(storeBetween(Bounded<Extended>{-0x1p-80L, 0x1p-79}, below, above));
}

TEST(BoundedStores, DivisionNeedsADenominatorBoundedAwayFromZero) {
    EXPECT_FALSE(geometry::fast::dividesSafely(Bounded<double>{1e-20, 1e-20}));
    EXPECT_FALSE(geometry::fast::dividesSafely(Bounded<Extended>{0, 0}));
    EXPECT_TRUE(geometry::fast::dividesSafely(Bounded<double>{-1e-20, 1e-21}));
}

}  // namespace
