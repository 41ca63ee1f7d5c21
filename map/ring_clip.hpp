// A ring of the sphere as closed outlines of the map plane. Near the
// antipode the projection tears (the antipode is the whole rim), so a small
// cap around it is cut away: an outline that runs into the cap follows the
// cut circle instead of jumping across the map.
#pragma once

#include <vector>

#include "map/land.hpp"
#include "map/projection.hpp"

namespace map {

using PlaneRing = std::vector<PlanePoint>;  // closed: the last point joins the first

// The angular radius of the cap cut away around the antipode.
inline constexpr double cutCapRadians = 0.004;  // about 25 km

// The distance of the cut circle from the centre.
double cutRadiusKm(const Projection& projection);

// The region on the left of the ring as closed outlines of the plane, each
// anticlockwise (north up) around the region; the regions of several rings
// combine by even-odd filling, so a lake's ring takes its water out of the
// land around it. Edges are followed as great circles, in steps whose projected
// chords stay within toleranceKm of the curve. A region that holds the cap
// gives the whole cut circle as one of its outlines.
std::vector<PlaneRing> clipRing(const Projection& projection, const GeoRing& ring, double toleranceKm);

// The area an outline holds, in square km: positive when it runs
// anticlockwise (north up), negative when clockwise.
double signedArea(const PlaneRing& ring);

// The great circle from a to b in steps of at most toleranceKm on the map
// (the last point is b).
std::vector<UnitVector> greatCircleSteps(const Projection& projection, const UnitVector& a, const UnitVector& b,
                                         double toleranceKm);

}  // namespace map
