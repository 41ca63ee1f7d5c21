#include "map/night_side.hpp"

#include <cmath>
#include <numbers>

namespace map {

namespace {

constexpr double radiansPerDegree = geometry::radiansPerDegree<double>;
// The small circles are drawn as this many great-circle edges: the sag of an
// edge of one degree stays under a km.
constexpr int circleCorners = 360;

UnitVector combined(const UnitVector& a, double wa, const UnitVector& b, double wb, const UnitVector& c, double wc) {
    return {a.x * wa + b.x * wb + c.x * wc, a.y * wa + b.y * wb + c.y * wc, a.z * wa + b.z * wb + c.z * wc};
}

GeoPoint geoPointOf(const UnitVector& v) {
    const geometry::Degrees<double> degrees = geometry::degreesOf(v);
    return {degrees.latitude, degrees.longitude};
}

// The points at `radius` radians from a centre, anticlockwise round it as
// seen from outside the sphere: the centre is on the ring's left.
std::vector<UnitVector> smallCircle(GeoPoint centre, double radius, int corners) {
    // The tangents at the centre towards east and north.
    const geometry::LocalFrame<double> local = geometry::localFrameOf(centre.latitude, centre.longitude);
    std::vector<UnitVector> points;
    points.reserve(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i) {
        const double turn = 2 * std::numbers::pi * i / corners;
        points.push_back(combined(local.up, std::cos(radius), local.east, std::sin(radius) * std::cos(turn),
                                  local.north, std::sin(radius) * std::sin(turn)));
    }
    return points;
}

GeoPoint antipodeOf(GeoPoint point) {
    return {-point.latitude, point.longitude > 0 ? point.longitude - 180 : point.longitude + 180};
}

bool inCutCap(const Projection& projection, const UnitVector& point) {
    return angleFromCentre(projection, point) > std::numbers::pi - cutCapRadians;
}

}  // namespace

std::vector<PlaneRing> darkRegion(const Projection& projection, GeoPoint subsolar, double degrees, double toleranceKm) {
    // Further than `degrees` from the sun's point is nearer than 180 less
    // that to its antipode.
    GeoRing ring;
    for (const UnitVector& v : smallCircle(antipodeOf(subsolar), (180.0 - degrees) * radiansPerDegree, circleCorners)) {
        ring.push_back(geoPointOf(v));
    }
    return clipRing(projection, ring, toleranceKm);
}

std::vector<std::vector<PlanePoint>> terminatorLines(const Projection& projection, GeoPoint subsolar,
                                                     double toleranceKm) {
    // The great circle in four quarters, each followed in steps fine enough
    // for the map.
    const std::vector<UnitVector> corners = smallCircle(subsolar, std::numbers::pi / 2, 4);
    std::vector<std::vector<PlanePoint>> lines(1);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        std::vector<UnitVector> steps = greatCircleSteps(projection, corners[i], corners[(i + 1) % 4], toleranceKm);
        steps.insert(steps.begin(), corners[i]);
        for (const UnitVector& point : steps) {
            if (inCutCap(projection, point)) {
                if (!lines.back().empty()) lines.emplace_back();
                continue;
            }
            lines.back().push_back(project(projection, point));
        }
    }
    // The circle is closed: where it did not break, its last piece goes on
    // into its first.
    if (lines.size() > 1 && !lines.back().empty() && !inCutCap(projection, corners[0])) {
        lines.back().insert(lines.back().end(), lines.front().begin() + 1, lines.front().end());
        lines.erase(lines.begin());
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace map
