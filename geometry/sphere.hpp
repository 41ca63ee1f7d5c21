// The trigonometry of the sphere that every distance and direction here is
// built on: the cosine of the central angle by the law of cosines, the length
// of an arc, and points as unit vectors with the angle between two of them.
// Templated on the number type alone: the editions' path (with its own rules
// of storing), the contest distance (long double), the fast path's bounded
// values and the map (double) all evaluate the same expressions, each in the
// order written here, so that a caller's results do not depend on which of
// them it is.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <numbers>

namespace geometry {

// The spherical law of cosines for the central angle c between points A and
// B: cos c = sin latA sin latB + cos latA cos latB cos dLon, where dLon is
// the difference of their longitudes (either way: cos is even).
template <class T>
constexpr T centralAngleCosine(const T& sinLatA, const T& cosLatA, const T& sinLatB, const T& cosLatB,
                               const T& cosDLon) {
    return sinLatA * sinLatB + cosLatA * cosLatB * cosDLon;
}

// The length of an arc: its central angle times what one unit of that angle
// spans on the sphere (km per degree for an angle in degrees, km per radian
// for one in radians). The sphere is the caller's: the editions take 111.195
// km per degree, the contest rule 111.2.
template <class T>
constexpr T arcKm(const T& angle, const T& kmPerUnitOfAngle) {
    return angle * kmPerUnitOfAngle;
}

template <std::floating_point T>
inline constexpr T radiansPerDegree = std::numbers::pi_v<T> / 180;

// The great-circle distance for the cosine of the central angle, on a
// sphere of kmPerDegree. Rounding may take the cosine a little past +-1 for
// (nearly) coinciding or antipodal points: it counts as +-1. The editions'
// QRB is this distance with the arc cosine evaluated by their own rules
// (path_formulas.hpp: their stored pi, the arctangent form and whole km).
template <std::floating_point T>
T greatCircleKm(T cosine, T kmPerDegree) {
    const T c = std::clamp(cosine, T{-1}, T{1});
    return arcKm(std::acos(c) / radiansPerDegree<T>, kmPerDegree);
}

// A point of the sphere as a unit vector: x towards 0 N 0 E, y towards 0 N
// 90 E, z towards the north pole.
template <std::floating_point T>
struct UnitVector {
    T x = 0, y = 0, z = 0;
};

template <std::floating_point T>
UnitVector<T> unitVectorOf(T latitudeDegrees, T longitudeDegrees) {
    const T lat = latitudeDegrees * radiansPerDegree<T>;
    const T lon = longitudeDegrees * radiansPerDegree<T>;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

// The latitude and longitude of a unit vector, in degrees: the inverse of
// unitVectorOf, the longitude from -180 to 180.
template <std::floating_point T>
struct Degrees {
    T latitude = 0;
    T longitude = 0;
};

template <std::floating_point T>
Degrees<T> degreesOf(const UnitVector<T>& v) {
    return {std::atan2(v.z, std::hypot(v.x, v.y)) / radiansPerDegree<T>, std::atan2(v.y, v.x) / radiansPerDegree<T>};
}

template <std::floating_point T>
T dot(const UnitVector<T>& a, const UnitVector<T>& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A point with the unit tangents there towards east and north: a station's
// horizon, or the plane of a map centred on the point. The east tangent has
// no z part; at a pole both tangents follow the longitude given.
template <std::floating_point T>
struct LocalFrame {
    UnitVector<T> up;
    UnitVector<T> east;
    UnitVector<T> north;
};

template <std::floating_point T>
LocalFrame<T> localFrameOf(T latitudeDegrees, T longitudeDegrees) {
    const T lat = latitudeDegrees * radiansPerDegree<T>;
    const T lon = longitudeDegrees * radiansPerDegree<T>;
    LocalFrame<T> frame;
    frame.up = unitVectorOf(latitudeDegrees, longitudeDegrees);
    frame.east = {-std::sin(lon), std::cos(lon), 0};
    frame.north = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    return frame;
}

// The central angle between two unit vectors, in radians (0 to pi), as the
// arctangent of its sine and its cosine: unlike the arc cosine of the law of
// cosines it keeps its precision near 0 and near pi. Two forms of the sine,
// with the same value and not the same last bits:
// from a fixed axis, the length of the point's part across the axis (the
// map measures every point from its centre this way);
template <std::floating_point T>
T angleFromAxis(const UnitVector<T>& axis, const UnitVector<T>& point) {
    const T along = dot(point, axis);
    const UnitVector<T> across = {point.x - axis.x * along, point.y - axis.y * along, point.z - axis.z * along};
    return std::atan2(std::sqrt(dot(across, across)), along);
}

// between any two points, the length of their cross product.
template <std::floating_point T>
T angleBetween(const UnitVector<T>& a, const UnitVector<T>& b) {
    const UnitVector<T> c = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(std::sqrt(dot(c, c)), dot(a, b));
}

}  // namespace geometry
