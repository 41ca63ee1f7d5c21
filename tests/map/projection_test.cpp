/*
 * Checks the way from the sphere to the map plane, and from there to pixels, against positions
 * known by other means. The tests build a projection from a centre and a scale and compare
 * projected points with hand-worked offsets, with the distances of the path solver and with the
 * radius of the rim. The layout tests go one step further, through the pixel layout to the short
 * and long path lines. Beyond the constants they share nothing, so they can run in any order.
 */
#include "map/projection.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/great_circle.hpp"
#include "geometry/locator.hpp"
#include "map/map_layout.hpp"

namespace {

using map::GeoPoint;
using map::PlanePoint;

constexpr double kmPerDegree = 111.195;  // the editions' sphere
// The antipode is 180 degrees from the centre, the greatest distance there is, so it sets the
// radius of the map: about 20015 km.
constexpr double rimKm = 180 * kmPerDegree;

TEST(MapProjection, KnownPointsLieAtTheirDistanceAndAzimuth) {
    struct Case {
        const char* what;
        GeoPoint centre;
        GeoPoint point;
        PlanePoint expected;
    };
    // The expected offsets are degrees of arc times the scale. From 80 north over the pole to 80
    // north on the opposite meridian is 10 + 10 = 20 degrees, from 33.85 south to the North Pole
    // 33.85 + 90 = 123.85, and from 175 east to 175 west 10, not 350.
    const Case cases[] = {
        {"the centre itself", {52.0208, 4.0417}, {52.0208, 4.0417}, {0, 0}},
        {"due north on the meridian", {45, 7}, {60, 7}, {0, 15 * kmPerDegree}},
        {"due south on the meridian", {45, 7}, {-30, 7}, {0, -75 * kmPerDegree}},
        {"due east along the equator", {0, 0}, {0, 10}, {10 * kmPerDegree, 0}},
        {"due west along the equator", {0, 0}, {0, -90}, {-90 * kmPerDegree, 0}},
        {"over the pole is still due north", {80, 0}, {80, 180}, {0, 20 * kmPerDegree}},
        {"across the date line, due east", {0, 175}, {0, -175}, {10 * kmPerDegree, 0}},
        {"the pole from the southern hemisphere", {-33.85, 151.2}, {90, 0}, {0, 123.85 * kmPerDegree}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlanePoint p = map::project(map::makeProjection(c.centre, kmPerDegree), c.point);
        // The tolerance is in kilometres, so this is a millimetre.
        EXPECT_NEAR(p.eastKm, c.expected.eastKm, 1e-6);
        EXPECT_NEAR(p.northKm, c.expected.northKm, 1e-6);
    }
}

// The map draws each correspondent at the distance the editions give as its
// QRB: the same central angle on the same sphere, within the QRB's rounding.
TEST(MapProjection, EachCorrespondentLiesAtItsQrbFromTheCentre) {
    const char* own = "JO22AA";
    const geometry::Station<double> centre = geometry::stationAt<double>(own);
    // The scale is the float nearest to 111.195, widened, and not the constant above. The two can
    // differ by up to 0.0007 km at the rim, more than the 1e-6 km margin the comparison below
    // leaves beside the rounding.
    const map::Projection projection =
        map::makeProjection({centre.latitude, centre.longitude}, static_cast<double>(111.195f));
    for (const char* correspondent : {"JO22AB", "JO32AA", "FN31PR", "QF56OD", "KP20LE", "AR73AT", "RR99XX", "AD27AW"}) {
        const geometry::Station<double> to = geometry::stationAt<double>(correspondent);
        const PlanePoint p = map::project(projection, GeoPoint{to.latitude, to.longitude});
        // Rounding to a whole kilometre moves the QRB by up to 0.5 km; the small extra absorbs
        // floating point error in a distance that falls close to the half.
        EXPECT_NEAR(std::hypot(p.eastKm, p.northKm), geometry::solvePath(centre, to).qrbKm, 0.5 + 1e-6)
            << correspondent;
    }
}

TEST(MapProjection, TheAntipodeIsOnTheRimAndEveryPointWithinIt) {
    const GeoPoint own = {52.0208, 4.0417};
    const map::Projection projection = map::makeProjection(own, kmPerDegree);
    EXPECT_NEAR(map::rimKm(projection), rimKm, 1e-9);
    // Taking 180 from an eastern longitude keeps it in range: 4.0417 becomes -175.9583.
    const PlanePoint antipode = map::project(projection, GeoPoint{-own.latitude, own.longitude - 180});
    EXPECT_NEAR(std::hypot(antipode.eastKm, antipode.northKm), rimKm, 1e-6);
    // All directions from the centre lead to the antipode, so its azimuth is undefined. The test
    // accepts any point on the rim but no NaN.
    EXPECT_FALSE(std::isnan(antipode.eastKm) || std::isnan(antipode.northKm));
    // Steps of 7.5 are exact in binary, so the loops do reach 90 and 180, and the poles and both
    // forms of the date line are among the 1225 points.
    for (double lat = -90; lat <= 90; lat += 7.5) {
        for (double lon = -180; lon <= 180; lon += 7.5) {
            const PlanePoint p = map::project(projection, GeoPoint{lat, lon});
            ASSERT_LE(std::hypot(p.eastKm, p.northKm), rimKm + 1e-6) << lat << " " << lon;
        }
    }
}

TEST(MapLayout, ThePathEndsAtItsCorrespondentAndTheLongPathGoesRoundByTheRim) {
    const map::Projection projection = map::makeProjection({52.0208, 4.0417}, kmPerDegree);
    const map::MapLayout layout = map::mapLayout(800, projection);
    const GeoPoint sydney = {-33.8542, 151.2083};
    const map::PixelPoint there = map::toPixels(layout, map::project(projection, sydney));
    const map::PathLines lines = map::pathLines(layout, projection, sydney);
    // The end points of the long path are checked below, and they mean something only when there
    // is a direction.
    ASSERT_TRUE(lines.hasDirection);
    EXPECT_DOUBLE_EQ(lines.shortPath.from.x, layout.centre.x);
    EXPECT_DOUBLE_EQ(lines.shortPath.from.y, layout.centre.y);
    EXPECT_DOUBLE_EQ(lines.shortPath.to.x, there.x);
    EXPECT_DOUBLE_EQ(lines.shortPath.to.y, there.y);
    // The long path comes as two segments because it leaves the map at the rim and comes in again
    // on the opposite side. The second segment ends at the correspondent.
    EXPECT_DOUBLE_EQ(lines.longPathBack.to.x, there.x);
    EXPECT_DOUBLE_EQ(lines.longPathBack.to.y, there.y);

    const auto length = [](const map::Segment& s) { return std::hypot(s.to.x - s.from.x, s.to.y - s.from.y); };
    const auto fromCentre = [&layout](const map::PixelPoint& p) {
        return std::hypot(p.x - layout.centre.x, p.y - layout.centre.y);
    };
    // Out to the rim the other way, back in from the rim on this side: the
    // two paths make up the whole great circle.
    EXPECT_NEAR(fromCentre(lines.longPathOut.to), layout.radiusPx, 1e-9);
    EXPECT_NEAR(fromCentre(lines.longPathBack.from), layout.radiusPx, 1e-9);
    // The same antipode is drawn at two opposite points of the rim, so the offsets from the centre
    // are mirrored.
    EXPECT_NEAR(lines.longPathOut.to.x - layout.centre.x, -(lines.longPathBack.from.x - layout.centre.x), 1e-9);
    // In kilometres, with Sydney at 16645: the short path, 20015 out to the rim and 3370 back in
    // add up to 40030, twice the radius.
    EXPECT_NEAR(length(lines.shortPath) + length(lines.longPathOut) + length(lines.longPathBack), 2 * layout.radiusPx,
                1e-9);
    // Azimuth 62.4 (east of north-east): right of and above the centre.
    EXPECT_GT(there.x, layout.centre.x);
    // Pixel y grows downwards, so above the centre means a smaller y.
    EXPECT_LT(there.y, layout.centre.y);
}

// From a point to itself there is no azimuth and so no opposite one. The short path shrinks to the
// centre, and the long path segments are left unchecked.
TEST(MapLayout, ACorrespondentAtTheCentreHasNoLongPathDirection) {
    const map::Projection projection = map::makeProjection({52.0208, 4.0417}, kmPerDegree);
    const map::MapLayout layout = map::mapLayout(800, projection);
    const map::PathLines lines = map::pathLines(layout, projection, {52.0208, 4.0417});
    EXPECT_FALSE(lines.hasDirection);
    EXPECT_DOUBLE_EQ(lines.shortPath.to.x, layout.centre.x);
    EXPECT_DOUBLE_EQ(lines.shortPath.to.y, layout.centre.y);
}

}  // namespace
