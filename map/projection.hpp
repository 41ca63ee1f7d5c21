// The azimuthal equidistant projection centred on one point of the sphere:
// every great circle through the centre is a straight line, its direction
// the azimuth and its length the distance.
#pragma once

#include "geometry/sphere.hpp"

namespace map {

struct GeoPoint {
    double latitude = 0;   // degrees, north positive
    double longitude = 0;  // degrees, east positive
};

// A point of the map plane, km from the centre; north is up.
struct PlanePoint {
    double eastKm = 0;
    double northKm = 0;
};

// A point of the sphere as a unit vector (x towards 0 N 0 E, z north).
using UnitVector = geometry::UnitVector<double>;
using geometry::dot;

struct Projection {
    UnitVector centre;
    UnitVector east;   // unit tangent at the centre towards east
    UnitVector north;  // unit tangent at the centre towards north
    double kmPerRadian = 0;
};

// kmPerDegree is the sphere of the edition (111.195 km per degree of arc).
Projection makeProjection(GeoPoint centre, double kmPerDegree);

UnitVector unitVectorOf(GeoPoint point);

// The great-circle distance from the centre, in radians (0 to pi).
double angleFromCentre(const Projection& projection, const UnitVector& point);

PlanePoint project(const Projection& projection, const UnitVector& point);
// The antipode, which is the whole rim, is drawn at the top of it (due north).
PlanePoint project(const Projection& projection, GeoPoint point);

// Half the great circle: the distance of the rim from the centre.
double rimKm(const Projection& projection);

}  // namespace map
