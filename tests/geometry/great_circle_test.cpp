#include "geometry/great_circle.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "editions.hpp"

namespace {

using geometry::PathCase;
using geometry::PathSolution;
using geometry_test::stationAt;
using geometry_test::tenths;

template <class R>
PathSolution<R> solve(const char* own, const char* correspondent) {
    return geometry::solvePath(stationAt<R>(own), stationAt<R>(correspondent));
}

template <class R>
class GreatCircle : public ::testing::Test {};
TYPED_TEST_SUITE(GreatCircle, geometry_test::Editions);

TYPED_TEST(GreatCircle, OrdinaryPathsShowTheSameFiguresInBothEditions) {
    using R = TypeParam;
    struct Case {
        const char* own;
        const char* correspondent;
        long qrbKm;
        long ownAzimuth;  // tenths of a degree, as shown
        long turned;
        long correspondentAzimuth;
    };
    const Case cases[] = {
        {"JO22AA", "IO91WM", 292, 2607, 807, 774},
        {"FN31PR", "QF56OD", 16102, 2683, 883, 639},
        {"JO22AA", "JO21AA", 111, 1800, 3600, 0},    // same meridian, target south
        {"JJ00AA", "JJ10AA", 222, 900, 2700, 2700},  // along the equator, east
        {"AR09AA", "RR09XA", 34, 2790, 990, 810},    // across the date line by the pole
        {"KP20AA", "KO20AA", 1112, 1800, 3600, 0},
        {"JP00AA", "JE00AA", 12231, 1800, 3600, 0},  // meridian rule beyond a quarter circle
        {"JE00AA", "JP00AA", 12231, 0, 1800, 1800},
        {"JO22AA", "AD27BX", 20009, 2700, 900, 900},  // one sub-square off the antipode
    };
    for (const Case& c : cases) {
        const PathSolution<R> s = solve<R>(c.own, c.correspondent);
        SCOPED_TRACE(std::string(c.own) + " " + c.correspondent);
        EXPECT_EQ(s.pathCase, PathCase::ordinary);
        EXPECT_EQ(s.qrbKm, static_cast<R>(c.qrbKm));
        EXPECT_EQ(tenths(s.ownAzimuth), c.ownAzimuth);
        EXPECT_EQ(tenths(s.ownAzimuthTurned), c.turned);
        EXPECT_EQ(tenths(s.correspondentAzimuth), c.correspondentAzimuth);
    }
}

TYPED_TEST(GreatCircle, MeridianBearingsAreExactAndNeverNegative) {
    using R = TypeParam;
    // The return leg starts from converted-back coordinates: on a meridian
    // the azimuth fraction then holds a rounding residue of either sign,
    // while the longitudes compare equal again. These pairs gave residues.
    const char* pairs[][2] = {
        {"JO22AA", "JO21AA"}, {"BJ94JL", "BA93JV"}, {"JR05EL", "JN01EE"}, {"FG53NV", "FC55NE"},
        {"HR02RF", "HE09RR"}, {"JR17SS", "JD14SB"}, {"RF88KC", "RC87KI"},
    };
    for (const auto& pair : pairs) {
        const PathSolution<R> s = solve<R>(pair[0], pair[1]);
        SCOPED_TRACE(std::string(pair[0]) + " " + pair[1]);
        EXPECT_EQ(s.ownAzimuth, R{180});
        EXPECT_EQ(s.ownAzimuthTurned, R{360});
        // Due north: exactly 0 or a residue that still shows as 0.0 or 360.0.
        EXPECT_FALSE(std::signbit(s.correspondentAzimuth));
        const long shown = tenths(s.correspondentAzimuth);
        EXPECT_TRUE(shown == 0 || shown == 3600) << s.correspondentAzimuth;
    }
    EXPECT_EQ(solve<R>("JO22AA", "JO21AA").correspondentAzimuth, R{0});
}

TYPED_TEST(GreatCircle, QuarterCircleAlongAMeridianKeepsItsDirection) {
    using R = TypeParam;
    // Exactly 90 degrees of latitude apart on one meridian: the QRB rounds to
    // the quarter-circle limit, and the converted-back latitudes differ by a
    // hair more or less than 90.
    const char* pairs[][2] = {
        {"JO22AA", "JF22AA"}, {"QL63KR", "QC63KR"}, {"HO63XT", "HF63XT"},
        {"RO46NP", "RF46NP"}, {"KJ04DR", "KA04DR"}, {"FM60AG", "FD60AG"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::string(pair[0]) + " " + pair[1]);
        const PathSolution<R> south = solve<R>(pair[0], pair[1]);
        EXPECT_EQ(south.qrbKm, R{10008});
        EXPECT_EQ(south.ownAzimuth, R{180});
        EXPECT_EQ(tenths(south.correspondentAzimuth) % 3600, 0) << south.correspondentAzimuth;
        const PathSolution<R> north = solve<R>(pair[1], pair[0]);
        EXPECT_EQ(tenths(north.ownAzimuth) % 3600, 0) << north.ownAzimuth;
        EXPECT_EQ(north.correspondentAzimuth, R{180});
    }
}

TYPED_TEST(GreatCircle, SpecialPathsCarryNoAzimuths) {
    using R = TypeParam;
    struct Case {
        const char* own;
        const char* correspondent;
        PathCase pathCase;
        long qrbKm;
    };
    const Case cases[] = {
        {"JO22AA", "JO22AA", PathCase::sameLocator, 1},
        {"JO22AA", "AD27AX", PathCase::antipodes, 20015},
        {"AA00AA", "JR09AX", PathCase::antipodes, 20015},
        {"RR99XX", "IA90XA", PathCase::antipodes, 20015},
    };
    for (const Case& c : cases) {
        const PathSolution<R> s = solve<R>(c.own, c.correspondent);
        SCOPED_TRACE(std::string(c.own) + " " + c.correspondent);
        EXPECT_EQ(s.pathCase, c.pathCase);
        EXPECT_EQ(s.qrbKm, static_cast<R>(c.qrbKm));
        EXPECT_EQ(s.returnQrbKm, s.qrbKm);
        EXPECT_EQ(s.ownAzimuth, R{0});
        EXPECT_EQ(s.correspondentAzimuth, R{0});
    }
}

TYPED_TEST(GreatCircle, SpecialLegsLeaveTheCoordinatesUntouched) {
    using R = TypeParam;
    const auto own = geometry::decodeLocator<R>("JO22AA");
    const auto antipode = geometry::decodeLocator<R>("AD27AX");
    R latO = own.latitude, lonO = own.longitude, latT = antipode.latitude, lonT = antipode.longitude;
    EXPECT_EQ(geometry::computeLeg(latO, lonO, latT, lonT).pathCase, PathCase::antipodes);
    EXPECT_EQ(latO, own.latitude);
    EXPECT_EQ(lonT, antipode.longitude);
}

TYPED_TEST(GreatCircle, HalfATurnApartGoesOverTheNearerPole) {
    using R = TypeParam;
    struct Case {
        const char* own;
        const char* correspondent;
        R ownAzimuth;
        R correspondentAzimuth;
    };
    const Case cases[] = {
        {"JO22AA", "AD27AW", R{180}, R{180}},  // latitudes sum below 0: over the south pole
        {"JO22AA", "AD28AA", R{0}, R{0}},      // sum above 0: over the north pole
        {"AA00AA", "JA00AB", R{180}, R{180}},
        {"JR99XX", "AR99XW", R{0}, R{0}},
    };
    for (const Case& c : cases) {
        const PathSolution<R> s = solve<R>(c.own, c.correspondent);
        SCOPED_TRACE(std::string(c.own) + " " + c.correspondent);
        EXPECT_EQ(s.pathCase, PathCase::ordinary);
        EXPECT_EQ(s.ownAzimuth, c.ownAzimuth);
        EXPECT_FALSE(std::signbit(s.ownAzimuth));
        EXPECT_EQ(s.correspondentAzimuth, c.correspondentAzimuth);
        EXPECT_FALSE(std::signbit(s.correspondentAzimuth));
    }
}

TYPED_TEST(GreatCircle, CosineRoundedToOneGivesTheLimits) {
    using R = TypeParam;
    // In single precision the stored cosine reaches 1 for these neighbours
    // near the pole and -1 for this nearly antipodal pair.
    const PathSolution<R> near = solve<R>("JR09AX", "JR09BX");
    EXPECT_EQ(near.pathCase, PathCase::ordinary);
    EXPECT_EQ(near.qrbKm, R{0});
    EXPECT_EQ(near.returnQrbKm, R{0});
    EXPECT_FALSE(std::isnan(near.ownAzimuth));
    EXPECT_FALSE(std::isnan(near.correspondentAzimuth));

    const PathSolution<R> far = solve<R>("JR09BX", "AA00AA");
    EXPECT_EQ(far.pathCase, PathCase::ordinary);
    EXPECT_GE(far.qrbKm, R{20013});
    EXPECT_LE(far.qrbKm, R{20015});
    EXPECT_FALSE(std::isnan(far.ownAzimuth));
}

TEST(GreatCircle, SinglePrecisionCosineLimitsAreTheExactValues) {
    EXPECT_EQ(solve<float>("JR09AX", "JR09BX").qrbKm, 0.0f);
    EXPECT_EQ(solve<float>("JR09BX", "AA00AA").qrbKm, 20015.0f);
}

TYPED_TEST(GreatCircle, ZeroDenominatorGivesTheRightAngleLimit) {
    using R = TypeParam;
    // Both points on the equator: the azimuth fraction has a zero denominator.
    R latO = 0, lonO = 0, latT = 0, lonT = 10;
    EXPECT_EQ(geometry::computeLeg(latO, lonO, latT, lonT).azimuth, R{90});
    latO = 0, lonO = 10, latT = 0, lonT = 0;
    EXPECT_EQ(geometry::computeLeg(latO, lonO, latT, lonT).azimuth, R{270});
}

TYPED_TEST(GreatCircle, TurnAzimuth) {
    using R = TypeParam;
    const R cases[][2] = {{R{180}, R{360}}, {R{0}, R{180}}, {R{360}, R{180}}, {R{180.5}, R{0.5}}, {R{90}, R{270}}};
    for (const auto& c : cases) EXPECT_EQ(geometry::turnAzimuth(c[0]), c[1]) << c[0];
}

}  // namespace
