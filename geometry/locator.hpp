// The WW Locator codec: check, decode to the sub-square centre, encode.
#pragma once

#include <string>
#include <string_view>

#include "geometry/types.hpp"

namespace geometry {

// True when all six characters lie in their ranges (A-R, A-R, 0-9, 0-9, A-X,
// A-X, upper case only). A text of another length is invalid.
bool checkLocator(std::string_view text);

// The centre of the locator's sub-square, each coordinate rounded once to R.
template <EditionReal R>
LatLon<R> decodeLocator(std::string_view text);

// The locator of the sub-square that holds the point. A point on the pole or
// the antimeridian, or beyond them, is in the sub-square at the grid's edge
// (90, 180 gives RR99XX), so the result always passes checkLocator.
template <EditionReal R>
std::string encodeLocator(R latitude, R longitude);

// Puts the station at the centre of the locator's sub-square: its locator
// and the decoded coordinates. Altitude and horizon stay as they are.
template <EditionReal R>
void placeStation(Station<R>& station, std::string_view locator);

// A new station at the centre of the locator's sub-square, no altitude.
template <EditionReal R>
Station<R> stationAt(std::string_view locator);

}  // namespace geometry
