// Locators of every length: 2 (field), 4 (square), 6 (sub-square), 8
// (extended square) and 10 characters (extended sub-square). Six characters
// go through the edition codec of locator.hpp unchanged; the other lengths
// use the centre of their own smallest square.
#pragma once

#include <string>
#include <string_view>

#include "geometry/types.hpp"

namespace geometry {

// The length of a well-formed locator of any precision (2, 4, 6, 8 or 10:
// A-R, A-R, 0-9, 0-9, A-X, A-X, 0-9, 0-9, A-X, A-X, upper case only), or 0
// when the text is not one.
int locatorPrecision(std::string_view text);

// True for the lengths locatorPrecision can give.
constexpr bool isLocatorPrecision(int characters) {
    return characters == 2 || characters == 4 || characters == 6 || characters == 8 || characters == 10;
}

// The centre of the smallest square the locator names, each coordinate
// rounded once to R. Six characters give exactly decodeLocator's centre.
// The characters are not checked; a text of no locator length gives 0, 0.
template <EditionReal R>
LatLon<R> decodeLocatorCentre(std::string_view text);

// The locator of the given length (isLocatorPrecision) of the square that
// holds the point, stepped in the edition's stored arithmetic as
// encodeLocator does; six characters give exactly encodeLocator's text.
template <EditionReal R>
std::string encodeLocatorOfLength(R latitude, R longitude, int characters);

// A station at the centre of a locator of any length, no altitude.
template <EditionReal R>
Station<R> stationAtCentre(std::string_view locator);

}  // namespace geometry
