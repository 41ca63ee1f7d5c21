#include "geometry/sphere.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using geometry::Degrees;
using geometry::UnitVector;

UnitVector<double> at(Degrees<double> p) { return geometry::unitVectorOf(p.latitude, p.longitude); }

// The cosine of the central angle by the law of cosines, in long double.
long double lawOfCosinesAngle(Degrees<double> a, Degrees<double> b) {
    const long double radian = std::acos(-1.0L) / 180;
    const long double latA = a.latitude * radian, latB = b.latitude * radian;
    const long double dLon = (static_cast<long double>(b.longitude) - a.longitude) * radian;
    return std::acos(
        geometry::centralAngleCosine(std::sin(latA), std::cos(latA), std::sin(latB), std::cos(latB), std::cos(dLon)));
}

// Both arctangent forms of the unit vectors measure the angle the law of
// cosines gives, wherever its arc cosine is well conditioned.
TEST(SphereTrig, TheVectorFormsAndTheLawOfCosinesGiveOneCentralAngle) {
    struct Case {
        const char* what;
        Degrees<double> a, b;
    };
    const Case cases[] = {
        {"a degree along a meridian", {45, 7}, {46, 7}},
        {"across the equator and the date line", {-12.5, 179}, {8.25, -171}},
        {"over the pole", {80, 10}, {75, -170}},
        {"a quarter circle", {0, 0}, {0, 90}},
        {"Europe to Australia", {52.0208, 4.0417}, {-33.8542, 151.2083}},
        {"near the antipode", {30, 20}, {-29, -161}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double expected = static_cast<double>(lawOfCosinesAngle(c.a, c.b));
        EXPECT_NEAR(geometry::angleBetween(at(c.a), at(c.b)), expected, 1e-13);
        EXPECT_NEAR(geometry::angleBetween(at(c.b), at(c.a)), expected, 1e-13);
        EXPECT_NEAR(geometry::angleFromAxis(at(c.a), at(c.b)), expected, 1e-13);
    }
}

// A centimetre from a point, or from its antipode, the cosine is 1 or -1
// to within a unit in the last place and its arc cosine says little; the
// vector forms still give the angle to within 10^-5 of itself.
TEST(SphereTrig, TheVectorFormsKeepTheAnglesNearNoneAndNearHalfACircle) {
    const double step = 1e-7;  // degrees, about 1.1 cm
    const double stepRadians = step * geometry::radiansPerDegree<double>;
    const Degrees<double> own = {52.0208, 4.0417};
    const UnitVector<double> near = at({own.latitude + step, own.longitude});
    const UnitVector<double> nearAntipode = at({-own.latitude + step, own.longitude - 180});
    for (double angle : {geometry::angleBetween(at(own), near), geometry::angleFromAxis(at(own), near)}) {
        EXPECT_NEAR(angle, stepRadians, 1e-5 * stepRadians);
    }
    for (double angle :
         {geometry::angleBetween(at(own), nearAntipode), geometry::angleFromAxis(at(own), nearAntipode)}) {
        EXPECT_NEAR(std::acos(-1.0) - angle, stepRadians, 1e-5 * stepRadians);
    }
}

// A cosine that rounding took past +-1 is a distance of none or of half the
// circle, never NaN; between, the km per degree scales the arc.
TEST(SphereTrig, TheGreatCircleKmOfACosineOnEitherSphere) {
    struct Case {
        long double cosine;
        long double degrees;
    };
    const Case cases[] = {{1.0L + 1e-18L, 0}, {1, 0},    {0.5L, 60},           {0, 90},
                          {-0.5L, 120},       {-1, 180}, {-1.0L - 1e-18L, 180}};
    for (const Case& c : cases) {
        for (long double kmPerDegree : {111.2L, static_cast<long double>(111.195f)}) {
            const long double km = geometry::greatCircleKm(c.cosine, kmPerDegree);
            EXPECT_LE(std::fabs(km - c.degrees * kmPerDegree), 1e-11L) << static_cast<double>(c.cosine);
        }
    }
}

// degreesOf takes a unit vector back to its point, and the frame's tangents
// are the point's horizon: at right angles to it and to each other, east
// and north the ways the longitude and the latitude grow.
TEST(SphereTrig, DegreesOfInvertsUnitVectorOfAndTheFrameIsThePointsHorizon) {
    const Degrees<double> points[] = {{0, 0}, {52.0208, 4.0417}, {-33.8542, 151.2083}, {89.5, -179.5}, {-70, -60}};
    const double d = 1e-4;  // degrees
    for (const Degrees<double>& p : points) {
        SCOPED_TRACE(testing::Message() << p.latitude << " " << p.longitude);
        const Degrees<double> back = geometry::degreesOf(at(p));
        EXPECT_NEAR(back.latitude, p.latitude, 1e-12);
        EXPECT_NEAR(back.longitude, p.longitude, 1e-12);
        const geometry::LocalFrame<double> frame = geometry::localFrameOf(p.latitude, p.longitude);
        for (const UnitVector<double>& t : {frame.east, frame.north}) {
            EXPECT_NEAR(dot(t, t), 1, 1e-15);
            EXPECT_NEAR(dot(t, frame.up), 0, 1e-15);
        }
        EXPECT_NEAR(dot(frame.east, frame.north), 0, 1e-15);
        const UnitVector<double> north = at({p.latitude + d, p.longitude});
        const UnitVector<double> east = at({p.latitude, p.longitude + d});
        const double dRadians = d * geometry::radiansPerDegree<double>;
        EXPECT_NEAR(dot(north, frame.north), dRadians, 1e-6 * dRadians);
        EXPECT_NEAR(dot(east, frame.east), dRadians * std::cos(p.latitude * geometry::radiansPerDegree<double>),
                    1e-6 * dRadians);
    }
}

}  // namespace
