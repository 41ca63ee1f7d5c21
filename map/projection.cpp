#include "map/projection.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace map {

namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180;

UnitVector scaled(const UnitVector& v, double factor) { return {v.x * factor, v.y * factor, v.z * factor}; }

}  // namespace

UnitVector unitVectorOf(GeoPoint point) {
    const double lat = point.latitude * radiansPerDegree;
    const double lon = point.longitude * radiansPerDegree;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double dot(const UnitVector& a, const UnitVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Projection makeProjection(GeoPoint centre, double kmPerDegree) {
    const double lat = centre.latitude * radiansPerDegree;
    const double lon = centre.longitude * radiansPerDegree;
    Projection projection;
    projection.centre = unitVectorOf(centre);
    projection.east = {-std::sin(lon), std::cos(lon), 0};
    projection.north = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    projection.kmPerRadian = kmPerDegree / radiansPerDegree;
    return projection;
}

double angleFromCentre(const Projection& projection, const UnitVector& point) {
    // atan2 of the sine and the cosine keeps its precision near 0 and near pi,
    // where an arc cosine loses it.
    const double along = dot(point, projection.centre);
    const UnitVector across = {point.x - projection.centre.x * along, point.y - projection.centre.y * along,
                               point.z - projection.centre.z * along};
    return std::atan2(std::sqrt(dot(across, across)), along);
}

PlanePoint project(const Projection& projection, const UnitVector& point) {
    const double east = dot(point, projection.east);
    const double north = dot(point, projection.north);
    const double sideways = std::hypot(east, north);
    const double distanceKm = angleFromCentre(projection, point) * projection.kmPerRadian;
    if (sideways == 0) {
        // The centre itself, or its antipode: no direction of its own.
        return {0, dot(point, projection.centre) > 0 ? 0 : distanceKm};
    }
    const UnitVector direction = scaled({east, north, 0}, 1 / sideways);
    return {direction.x * distanceKm, direction.y * distanceKm};
}

PlanePoint project(const Projection& projection, GeoPoint point) { return project(projection, unitVectorOf(point)); }

double rimKm(const Projection& projection) { return std::numbers::pi * projection.kmPerRadian; }

}  // namespace map
