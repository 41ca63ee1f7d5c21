/*
 * Checks the radio horizon of an altitude, then feeds such horizons into the coverage verdict, for
 * the real of each edition. The verdict sets the path length against the sum of both horizons, and
 * its flag is tested apart from the rounded excess because the two can seem to disagree.
 */
#include "geometry/coverage.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "editions.hpp"

namespace {

template <class R>
class Coverage : public ::testing::Test {};
TYPED_TEST_SUITE(Coverage, geometry_test::Editions);

TYPED_TEST(Coverage, HorizonOfAnAltitude) {
    using R = TypeParam;
    struct Case {
        R altitude;
        double km;
        R wholeKm;
    };
    // The distances fit 4.12 * sqrt(altitude): 25 gives 4.12 * 5 = 20.6, shown as 21.
    const Case cases[] = {{R{1}, 4.12, R{4}}, {R{25}, 20.6, R{21}}, {R{100}, 41.2, R{41}}, {R{9999}, 411.98, R{412}}};
    for (const Case& c : cases) {
        const R h = geometry::radioHorizonKm(c.altitude);
        EXPECT_NEAR(h, c.km, 1e-3) << c.altitude;
        EXPECT_EQ(std::nearbyint(h), c.wholeKm) << c.altitude;
    }
    EXPECT_EQ(geometry::radioHorizonKm(R{0}), R{0});
}

TYPED_TEST(Coverage, VerdictUsesTheUnroundedExcess) {
    using R = TypeParam;
    const R h100 = geometry::radioHorizonKm(R{100});
    const R h102 = geometry::radioHorizonKm(R{102});
    const R h9999 = geometry::radioHorizonKm(R{9999});
    struct Case {
        R qrb;
        R own;
        R correspondent;
        bool inSight;
        double excess;
        R wholeExcess;
    };
    // Two horizons of 41.2 reach 82.4, so 82 is in sight by 0.4 and 83 is out by 0.6.
    const Case cases[] = {
        {R{82}, h100, h100, true, -0.4, R{0}},     {R{83}, h100, h100, false, 0.6, R{1}},
        {R{83}, h100, h102, false, 0.19, R{0}},  // outside, yet by 0 km
        {R{824}, h9999, h9999, false, 0.04, R{0}}, {R{825}, h9999, h9999, false, 1.04, R{1}},
        {R{8}, R{4}, R{4}, true, 0.0, R{0}},  // exactly on the horizons
    };
    for (const Case& c : cases) {
        const auto result = geometry::assessCoverage(c.qrb, c.own, c.correspondent);
        EXPECT_EQ(result.inSight, c.inSight) << c.qrb;
        EXPECT_NEAR(result.excessKm, c.excess, 0.01) << c.qrb;
        EXPECT_EQ(std::nearbyint(result.excessKm), c.wholeExcess) << c.qrb;
        // An excess of exactly zero must not carry a minus sign; == treats both zeros as equal, so
        // only signbit can tell.
        EXPECT_FALSE(std::signbit(result.excessKm) && result.excessKm == 0);
    }
}

}  // namespace
