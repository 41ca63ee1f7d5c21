// The night side on the map: the terminator read back from the SVG lies 90
// degrees from the subsolar point, and the shaded regions hold the points
// they should, wherever the sun stands relative to the own station.
#include "map/night_side.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "map/map_layout.hpp"
#include "map/svg_map.hpp"

namespace {

// Handed both to the request and to the test's own projection, so that undoing the projection uses
// the scale the map was drawn with.
constexpr double kmPerDegree = 111.195;
// The size of one degree in radians: multiply by it to get radians, divide by it to get degrees.
constexpr double degree = std::numbers::pi / 180;

// The azimuthal equidistant projection undone: a plane point back to the
// sphere.
map::UnitVector unproject(const map::Projection& p, map::PlanePoint point) {
    // Distances from the centre are true on this projection, so dividing by the km per radian
    // gives the central angle. A point 10007.55 km out is 90 degrees away at 111.195 km per
    // degree.
    const double distance = std::hypot(point.eastKm, point.northKm) / p.kmPerRadian;
    // East comes first, so the angle counts clockwise from north: a point due east gives pi / 2.
    // At the centre itself the azimuth is arbitrary, but its terms are multiplied by sin(0) and
    // drop out.
    const double azimuth = std::atan2(point.eastKm, point.northKm);
    const double c = std::cos(distance), s = std::sin(distance);
    // Goes the cosine of the angle along the centre vector and the sine along the horizontal
    // direction of the azimuth. The result has unit length as long as centre, east and north are
    // perpendicular unit vectors.
    return {p.centre.x * c + s * (std::sin(azimuth) * p.east.x + std::cos(azimuth) * p.north.x),
            p.centre.y * c + s * (std::sin(azimuth) * p.east.y + std::cos(azimuth) * p.north.y),
            p.centre.z * c + s * (std::sin(azimuth) * p.east.z + std::cos(azimuth) * p.north.z)};
}

double degreesBetween(const map::UnitVector& a, const map::UnitVector& b) {
    // Rounding can carry the dot product of two nearly equal or opposite unit vectors just past 1
    // or -1, where acos returns NaN, hence the clamp.
    return std::acos(std::clamp(map::dot(a, b), -1.0, 1.0)) / degree;
}

// The numbers of the path with the given id, as pixel points.
std::vector<map::PixelPoint> pathPoints(const std::string& svg, const std::string& id) {
    // Relies on the d attribute following the id directly, with one blank between them. Any other
    // order of attributes yields an empty result.
    const std::string prefix = "id=\"" + id + "\" d=\"";
    const std::size_t at = svg.find(prefix);
    if (at == std::string::npos) return {};
    const std::size_t from = at + prefix.size();
    std::string d = svg.substr(from, svg.find('"', from) - from);
    // Blanks let the stream read the path as a plain list of numbers. Another command letter, such
    // as L, would stay in the text and end the reading there.
    for (char& c : d) {
        if (c == 'M' || c == 'Z' || c == ',') c = ' ';
    }
    std::istringstream numbers(d);
    std::vector<map::PixelPoint> points;
    double x = 0, y = 0;
    while (numbers >> x >> y) points.push_back({x, y});
    return points;
}

// Even-odd point in the outlines.
bool inside(const std::vector<map::PlaneRing>& outlines, map::PlanePoint p) {
    bool in = false;
    for (const map::PlaneRing& ring : outlines) {
        // j trails i by one and starts at the last point, so the closing edge is tested too. On an
        // empty ring the wrapped start value is not used, because the loop doesn't run.
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const map::PlanePoint& a = ring[i];
            const map::PlanePoint& b = ring[j];
            // Counts the edges crossed by a ray going east from p. An edge from (10, 0) to (10,
            // 10) and p = (5, 5) give 5 < 10, a crossing. Comparing both ends with the same strict
            // > counts a vertex level with p once for two edges passing through it, and leaves out
            // level edges, which would divide by zero.
            if ((a.northKm > p.northKm) != (b.northKm > p.northKm) &&
                p.eastKm < (b.eastKm - a.eastKm) * (p.northKm - a.northKm) / (b.northKm - a.northKm) + a.eastKm) {
                in = !in;
            }
        }
    }
    // The state carries over from ring to ring, so a point within two nested rings counts as
    // outside. That is how a hole is represented.
    return in;
}

struct Case {
    const char* name;
    map::GeoPoint own;
    map::GeoPoint subsolar;
};

// The sun far from the station, at its zenith, at its antipode (the night
// centred on the rim) and near a pole of the map.
const Case cases[] = {
    {"winter afternoon", {52.02, 4.04}, {-23.4, -40.0}},
    {"sun overhead", {10.0, 30.0}, {10.0, 30.0}},
    {"sun at the antipode", {10.0, 30.0}, {-10.0, -150.0}},
    {"near the pole", {-77.8, 166.7}, {23.0, 100.0}},
};

// Draws the whole map, takes the pixel points of the terminator out of the text and carries them
// back to the sphere, so the drawing steps are tested along with the geometry.
TEST(NightSide, TerminatorReadFromTheSvgIsNinetyDegreesFromTheSun) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map::MapRequest request;
        request.ownLocator = "XX00XX";
        request.centre = c.own;
        request.kmPerDegree = kmPerDegree;
        request.subsolar = c.subsolar;
        const std::string svg = map::svgMap(request);
        const map::Projection projection = map::makeProjection(c.own, kmPerDegree);
        const map::MapLayout layout = map::mapLayout(request.sizePx, projection);
        const std::vector<map::PixelPoint> points = pathPoints(svg, "terminator");
        // Without this, a missing or unreadable path would let the loop below pass with nothing to
        // check.
        ASSERT_GT(points.size(), 50u);
        const map::UnitVector sun = map::unitVectorOf(c.subsolar);
        for (const map::PixelPoint& px : points) {
            // Undoes the layout: first the offset from the centre, then the scale. Pixel y grows
            // downwards, so north is the centre's y minus the point's.
            const map::PlanePoint plane = {(px.x - layout.centre.x) / layout.pxPerKm,
                                           (layout.centre.y - px.y) / layout.pxPerKm};
            ASSERT_NEAR(degreesBetween(unproject(projection, plane), sun), 90.0, 0.1);
        }
        EXPECT_NE(svg.find("id=\"night\""), std::string::npos);
        EXPECT_NE(svg.find("id=\"greyline\""), std::string::npos);
    }
}

TEST(NightSide, RegionsHoldTheNightAndLeaveTheDay) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const map::Projection projection = map::makeProjection(c.own, kmPerDegree);
        // Both regions come from the same function and differ in the angle from the sun at which
        // they begin.
        const auto greyline = map::darkRegion(projection, c.subsolar, map::greylineInnerDegrees, 1.0);
        const auto night = map::darkRegion(projection, c.subsolar, map::greylineOuterDegrees, 1.0);
        // Points at known distances from the sun, in several directions.
        const map::Projection aroundSun = map::makeProjection(c.subsolar, kmPerDegree);
        // Eight directions and five distances make 40 sample points for each case.
        for (int bearing = 0; bearing < 360; bearing += 45) {
            for (const double distance : {10.0, 80.0, 90.0, 100.0, 170.0}) {
                const double km = distance * kmPerDegree;
                // On a map centred on the sun, a point at a given bearing and distance is plain
                // polar coordinates. Unprojecting it gives the place on the sphere, which is then
                // projected onto the station's map.
                const map::UnitVector v =
                    unproject(aroundSun, {km * std::sin(bearing * degree), km * std::cos(bearing * degree)});
                // Leaves out points within 0.01 radian, about 64 km, of the station's antipode.
                if (map::angleFromCentre(projection, v) > std::numbers::pi - 0.01) continue;  // in the cut
                const map::PlanePoint p = map::project(projection, v);
                SCOPED_TRACE(std::to_string(bearing) + " deg, " + std::to_string(distance) + " from the sun");
                // The expectation compares with the constants themselves, so the test follows them
                // if their values change.
                EXPECT_EQ(inside(greyline, p), distance > map::greylineInnerDegrees);
                EXPECT_EQ(inside(night, p), distance > map::greylineOuterDegrees);
            }
        }
    }
}

TEST(NightSide, TerminatorNeverJumpsAcrossTheMap) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const map::Projection projection = map::makeProjection(c.own, kmPerDegree);
        // The terminator may come in several lines. Steps are measured within a line, so a gap
        // between two lines is allowed where the curve leaves the map at one side and returns at
        // another.
        for (const auto& line : map::terminatorLines(projection, c.subsolar, 5.0)) {
            for (std::size_t i = 1; i < line.size(); ++i) {
                // The map is about 40030 km across, so a line joining opposite sides of the rim
                // would far exceed this limit.
                EXPECT_LT(std::hypot(line[i].eastKm - line[i - 1].eastKm, line[i].northKm - line[i - 1].northKm),
                          500.0);
            }
        }
    }
}

}  // namespace
