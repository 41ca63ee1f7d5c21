/*
 * Checks how rings of latitude and longitude become closed outlines on the map plane, above all
 * round the antipode of the centre, which the projection stretches along the whole rim. The tests
 * pass rings through clipRing and judge the result by its effect: which projected points the
 * even-odd rule fills, and how long the steps between neighbouring points are. Exact vertices are
 * not compared. The last test sends the real land rings the same way from several centres.
 */
#include "map/ring_clip.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using map::GeoPoint;
using map::GeoRing;
using map::PlanePoint;
using map::PlaneRing;

constexpr double kmPerDegree = 111.195;
// The step length asked of clipRing. The first test holds the outlines to it, with one percent to
// spare.
constexpr double toleranceKm = 20;

// Even-odd: is the point inside the outlines taken together?
bool filled(const std::vector<PlaneRing>& outlines, PlanePoint p) {
    bool inside = false;
    for (const PlaneRing& ring : outlines) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const PlanePoint& a = ring[i];
            // The modulo joins the last point to the first, since the rings don't repeat their
            // starting point.
            const PlanePoint& b = ring[(i + 1) % ring.size()];
            // The two ends must lie on different sides of the point's height. That also keeps the
            // divisor from being zero, because a level edge fails the first condition.
            if ((a.northKm > p.northKm) != (b.northKm > p.northKm) &&
                p.eastKm < a.eastKm + (p.northKm - a.northKm) * (b.eastKm - a.eastKm) / (b.northKm - a.northKm)) {
                inside = !inside;
            }
        }
    }
    return inside;
}

// Includes the closing edge, where a jump across the map could hide as well. It returns 0 when
// there are no outlines, so a caller has to rule that out separately.
double longestStep(const std::vector<PlaneRing>& outlines) {
    double longest = 0;
    for (const PlaneRing& ring : outlines) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const PlanePoint& a = ring[i];
            const PlanePoint& b = ring[(i + 1) % ring.size()];
            longest = std::max(longest, std::hypot(b.eastKm - a.eastKm, b.northKm - a.northKm));
        }
    }
    return longest;
}

// A box of latitude and longitude, land on its left (anticlockwise seen
// from above, as the land rings run).
GeoRing box(double south, double west, double north, double east) {
    // Gives just the four corners. Points along the sides have to come from clipRing.
    return {{south, west}, {south, east}, {north, east}, {north, west}};
}

TEST(RingClip, ARingAwayFromTheAntipodeIsOneAnticlockwiseOutline) {
    const map::Projection projection = map::makeProjection({52, 4}, kmPerDegree);
    const std::vector<PlaneRing> outlines = map::clipRing(projection, box(40, 10, 50, 30), toleranceKm);
    ASSERT_EQ(outlines.size(), 1u);
    // A positive area means anticlockwise: the land stays on the left on the plane, as it was on
    // the sphere.
    EXPECT_GT(map::signedArea(outlines[0]), 0);
    EXPECT_TRUE(filled(outlines, map::project(projection, GeoPoint{45, 20})));
    EXPECT_FALSE(filled(outlines, map::project(projection, GeoPoint{45, 0})));
    // The south side of the box is about 1700 km long, so steps this short show that the sides
    // were divided.
    EXPECT_LE(longestStep(outlines), toleranceKm * 1.01);
}

TEST(RingClip, ARingAcrossTheAntipodeIsCutAlongTheRimInsteadOfJumpingAcrossTheMap) {
    const GeoPoint own = {52, 4};
    const map::Projection projection = map::makeProjection(own, kmPerDegree);
    const double cut = map::cutRadiusKm(projection);
    // The antipode is -52, -176: the west side of this box runs over it.
    const std::vector<PlaneRing> outlines = map::clipRing(projection, box(-60, -176, -45, -160), toleranceKm);
    // No outlines at all would pass the checks of radius and step length below.
    ASSERT_FALSE(outlines.empty());
    for (const PlaneRing& ring : outlines) {
        for (const PlanePoint& p : ring) ASSERT_LE(std::hypot(p.eastKm, p.northKm), cut + 1e-6);
    }
    // Steps along the outline are short; only the cut circle takes
    // degree-long steps (about 350 km), never a chord across the map.
    EXPECT_LT(longestStep(outlines), cut * 2 * std::numbers::pi / 360 * 1.01);
    EXPECT_TRUE(filled(outlines, map::project(projection, GeoPoint{-50, -170})));
    // Only about 0.6 degrees from the antipode, yet inside the box, so the land has to reach far
    // out towards the rim.
    EXPECT_TRUE(filled(outlines, map::project(projection, GeoPoint{-52.5, -175.5})));
    EXPECT_FALSE(filled(outlines, map::project(projection, GeoPoint{-50, -179})));
    // The centre is sea here. It would be filled if the cut had kept the wrong side of the ring.
    EXPECT_FALSE(filled(outlines, {0, 0}));
}

TEST(RingClip, ARegionHoldingTheAntipodeFillsTheRimAroundItsOutline) {
    const map::Projection projection = map::makeProjection({52, 4}, kmPerDegree);
    // A box round the antipode (-52, -176) without touching the cut cap.
    const std::vector<PlaneRing> outlines = map::clipRing(projection, box(-62, -186, -42, -166), toleranceKm);
    // One outline is the cut circle and the other the box, which on the map runs round the centre.
    // A point near the antipode lies within the circle alone and is filled; the centre lies within
    // both and is not.
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_TRUE(filled(outlines, map::project(projection, GeoPoint{-50, -176})));
    EXPECT_TRUE(filled(outlines, map::project(projection, GeoPoint{-60, -170})));
    EXPECT_FALSE(filled(outlines, map::project(projection, GeoPoint{-30, -176})));
    EXPECT_FALSE(filled(outlines, {0, 0}));
}

TEST(RingClip, RingsOfFewerThanThreePointsAndRingsInsideTheCapGiveNothing) {
    const map::Projection projection = map::makeProjection({52, 4}, kmPerDegree);
    EXPECT_TRUE(map::clipRing(projection, {{1, 1}, {2, 2}}, toleranceKm).empty());
    // The corners are 0.05 degrees from the antipode in each direction, less than 7 km away, so
    // the whole ring falls inside the part that is cut off.
    EXPECT_TRUE(map::clipRing(projection, box(-52.05, -176.05, -51.95, -175.95), toleranceKm).empty());
}

TEST(LandOutlines, TheWorldIsLandAndSeaWhereItShouldBeFromAnyCentre) {
    struct Place {
        const char* what;
        GeoPoint point;
        bool land;
    };
    const Place places[] = {
        {"the Sahara", {22, 12}, true},       {"Siberia", {62, 100}, true},
        {"Brazil", {-10, -50}, true},         {"Antarctica", {-85, 30}, true},
        {"Australia", {-25, 135}, true},      {"the North Atlantic", {35, -40}, false},
        {"the Pacific", {-20, -140}, false},  {"the Indian Ocean", {-20, 80}, false},
        {"the North Pole", {89.5, 0}, false}, {"the Caspian Sea", {42, 50.5}, false},
    };
    // The centres include one beside the South Pole and one on the equator in the Pacific, so that
    // the cut falls in a different part of the world each time.
    const GeoPoint centres[] = {{52.0208, 4.0417}, {-41, 174.8}, {-89, 0}, {0, -160}, {64, -150}};
    const std::vector<map::GeoRing> rings = map::landRings();
    for (const GeoPoint& centre : centres) {
        const map::Projection projection = map::makeProjection(centre, kmPerDegree);
        // The outlines of all rings must be gathered before a place is tested, because the
        // even-odd answer depends on the crossings of all of them together.
        std::vector<PlaneRing> outlines;
        for (const GeoRing& ring : rings) {
            // The vector returned by clipRing lives until the loop ends, so its outlines can be
            // moved out instead of copied.
            for (PlaneRing& outline : map::clipRing(projection, ring, 50)) outlines.push_back(std::move(outline));
        }
        for (const Place& place : places) {
            EXPECT_EQ(filled(outlines, map::project(projection, place.point)), place.land)
                << place.what << " from " << centre.latitude << " " << centre.longitude;
        }
    }
}

}  // namespace
