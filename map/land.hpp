// The land outlines of the whole world, built into the program: Natural
// Earth's 1:110m land polygons (see map/data/README.md).
#pragma once

#include <vector>

#include "map/projection.hpp"

namespace map {

// A closed ring (the last point joins the first); the land lies on its left
// seen from outside the sphere, and a lake's water on the left of its ring,
// so each ring's left side is less than a hemisphere.
using GeoRing = std::vector<GeoPoint>;

std::vector<GeoRing> landRings();

}  // namespace map
