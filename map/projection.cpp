/*
 * Turns points of the sphere into km on a plane around one centre. The frame of up, east and north
 * that makeProjection stores is what project measures against: the east and north components give
 * the direction, the angle from the centre gives the length.
 */
#include "map/projection.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace map {

namespace {

UnitVector scaled(const UnitVector& v, double factor) { return {v.x * factor, v.y * factor, v.z * factor}; }

}  // namespace

UnitVector unitVectorOf(GeoPoint point) { return geometry::unitVectorOf(point.latitude, point.longitude); }

Projection makeProjection(GeoPoint centre, double kmPerDegree) {
    const geometry::LocalFrame<double> frame = geometry::localFrameOf(centre.latitude, centre.longitude);
    Projection projection;
    projection.centre = frame.up;
    projection.east = frame.east;
    projection.north = frame.north;
    // Degrees to radians in the divisor: 111.195 km per degree becomes about 6371 km per radian,
    // the radius of the sphere.
    projection.kmPerRadian = kmPerDegree / geometry::radiansPerDegree<double>;
    return projection;
}

double angleFromCentre(const Projection& projection, const UnitVector& point) {
    return geometry::angleFromAxis(projection.centre, point);
}

PlanePoint project(const Projection& projection, const UnitVector& point) {
    const double east = dot(point, projection.east);
    const double north = dot(point, projection.north);
    const double sideways = std::hypot(east, north);
    const double distanceKm = geometry::arcKm(angleFromCentre(projection, point), projection.kmPerRadian);
    if (sideways == 0) {
        // The centre itself, or its antipode: no direction of its own.
        return {0, dot(point, projection.centre) > 0 ? 0 : distanceKm};
    }
    // Only the direction is taken from these components. Their length is the sine of the angle,
    // which shrinks again beyond 90 degrees, so it can't serve as the distance.
    const UnitVector direction = scaled({east, north, 0}, 1 / sideways);
    return {direction.x * distanceKm, direction.y * distanceKm};
}

PlanePoint project(const Projection& projection, GeoPoint point) { return project(projection, unitVectorOf(point)); }

double rimKm(const Projection& projection) { return std::numbers::pi * projection.kmPerRadian; }

}  // namespace map
