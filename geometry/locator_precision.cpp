// Locators of 2, 4, 8 and 10 characters beside the 6-character codec.
#include "geometry/locator_precision.hpp"

#include <cmath>

#include "geometry/locator.hpp"
#include "geometry/locator_grid.hpp"
#include "geometry/real_arithmetic.hpp"

namespace geometry {

namespace {

using grid::codeOf;
using grid::keepOnGrid;
using grid::PairRule;
using grid::pairRules;

// Every square of every precision is a whole number of these units: 1/5760
// degree of longitude and 1/11520 degree of latitude, half the side of the
// 10-character square. In these units each step is the same on both axes.
constexpr int lonUnitsPerDegree = 5760;
constexpr int latUnitsPerDegree = 11520;
constexpr int stepUnits[5] = {115200, 11520, 480, 48, 2};  // field ... extended sub-square

bool within(char c, char first, char last) {
    return static_cast<unsigned char>(c) >= static_cast<unsigned char>(first) &&
           static_cast<unsigned char>(c) <= static_cast<unsigned char>(last);
}

}  // namespace

int locatorPrecision(std::string_view text) {
    const int characters = static_cast<int>(text.size());
    if (!isLocatorPrecision(characters)) return 0;
    for (int i = 0; i < characters; ++i) {
        const PairRule& rule = pairRules[i / 2];
        if (!within(text[static_cast<std::size_t>(i)], rule.first, rule.last)) return 0;
    }
    return characters;
}

template <EditionReal R>
LatLon<R> decodeLocatorCentre(std::string_view text) {
    if (text.size() == 6) return decodeLocator<R>(text);
    if (!isLocatorPrecision(static_cast<int>(text.size()))) return {};
    // The centre as a whole number of units, exact in either width, then one
    // IEEE division: the exact centre rounded once, as for six characters.
    const std::size_t pairs = text.size() / 2;
    long lon = -180L * lonUnitsPerDegree + stepUnits[pairs - 1] / 2;
    long lat = -90L * latUnitsPerDegree + stepUnits[pairs - 1] / 2;
    for (std::size_t p = 0; p < pairs; ++p) {
        const int base = static_cast<unsigned char>(pairRules[p].first);
        lon += static_cast<long>(static_cast<unsigned char>(text[2 * p]) - base) * stepUnits[p];
        lat += static_cast<long>(static_cast<unsigned char>(text[2 * p + 1]) - base) * stepUnits[p];
    }
    LatLon<R> centre;
    centre.longitude = static_cast<R>(lon) / static_cast<R>(lonUnitsPerDegree);
    centre.latitude = static_cast<R>(lat) / static_cast<R>(latUnitsPerDegree);
    return centre;
}

template <EditionReal R>
std::string encodeLocatorOfLength(R latitude, R longitude, int characters) {
    if (characters == 6) return encodeLocator<R>(latitude, longitude);
    if (!isLocatorPrecision(characters)) return {};
    // The steps of encodeLocator, carried on: the whole part gives the
    // character, the fraction times the next division is stored.
    R x = store<R>((static_cast<Extended>(longitude) + 180) / 20);
    R y = store<R>((static_cast<Extended>(latitude) + 90) / 10);
    const R longitudeFields = x;
    const R latitudeFields = y;
    std::string locator;
    for (int p = 0; p < characters / 2; ++p) {
        locator += codeOf(x, pairRules[p].first);
        locator += codeOf(y, pairRules[p].first);
        if (p + 1 == characters / 2) break;
        const int next = pairRules[p + 1].divisions;
        x = store<R>((static_cast<Extended>(x) - std::floor(static_cast<Extended>(x))) * next);
        y = store<R>((static_cast<Extended>(y) - std::floor(static_cast<Extended>(y))) * next);
    }
    keepOnGrid(locator, 0, longitudeFields);
    keepOnGrid(locator, 1, latitudeFields);
    return locator;
}

template <EditionReal R>
Station<R> stationAtCentre(std::string_view locator) {
    const LatLon<R> centre = decodeLocatorCentre<R>(locator);
    Station<R> station;
    station.locator = std::string(locator);
    station.latitude = centre.latitude;
    station.longitude = centre.longitude;
    return station;
}

template LatLon<float> decodeLocatorCentre<float>(std::string_view);
template LatLon<double> decodeLocatorCentre<double>(std::string_view);
template std::string encodeLocatorOfLength<float>(float, float, int);
template std::string encodeLocatorOfLength<double>(double, double, int);
template Station<float> stationAtCentre<float>(std::string_view);
template Station<double> stationAtCentre<double>(std::string_view);

}  // namespace geometry
