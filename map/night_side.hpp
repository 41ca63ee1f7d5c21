// The night side of the map at one moment, from the point where the sun
// stands in the zenith: the terminator (the great circle 90 degrees from that
// point), the region where the sun is below +6 degrees (greyline and night)
// and the region where it is below -6 (night), each cut at the antipode rim
// like the land.
#pragma once

#include <vector>

#include "map/projection.hpp"
#include "map/ring_clip.hpp"

namespace map {

// How far from the subsolar point the greyline band begins and ends: the
// sun at +6 and at -6 degrees of elevation.
inline constexpr double greylineInnerDegrees = 84.0;
inline constexpr double greylineOuterDegrees = 96.0;

// The region further than `degrees` from the subsolar point, as outlines of
// the plane (even-odd filling, as the land's).
std::vector<PlaneRing> darkRegion(const Projection& projection, GeoPoint subsolar, double degrees, double toleranceKm);

// The terminator as open lines of the plane: broken where it runs through
// the cut cap at the antipode, so that no line jumps across the map.
std::vector<std::vector<PlanePoint>> terminatorLines(const Projection& projection, GeoPoint subsolar,
                                                     double toleranceKm);

}  // namespace map
