// The WW Locator codec.
#include "geometry/locator.hpp"

#include <cmath>

#include "geometry/locator_grid.hpp"
#include "geometry/real_arithmetic.hpp"

namespace geometry {

namespace {

// The grid in the units the decoder counts in: longitude in 1/24 degree
// (half the 5' width of a sub-square), latitude in 1/48 degree (half its
// 2.5' height), so that every centre is a whole, odd number of units.
constexpr int lonUnitsPerDegree = 24;
constexpr int latUnitsPerDegree = 48;
constexpr int lonFieldDegrees = 20;  // A..R, from -180
constexpr int latFieldDegrees = 10;  // A..R, from -90
constexpr int lonSquareDegrees = 2;  // 0..9
constexpr int latSquareDegrees = 1;  // 0..9

// Degrees of the field and square from their character codes, counted from
// 'A' and '0' and shifted to the west and south edges of the grid:
//   20 x c1 - 1480 = 20 x (c1 - 'A') - 180, since 20 x 65 + 180 = 1480;
//   10 x c2 - 740  = 10 x (c2 - 'A') - 90,  since 10 x 65 + 90  = 740;
//   2 x c3 - 96    = 2 x (c3 - '0'),        since 2 x 48        = 96;
//   c4 - 48        = c4 - '0'.
constexpr int lonFieldShift = lonFieldDegrees * 'A' + 180;
constexpr int latFieldShift = latFieldDegrees * 'A' + 90;
constexpr int lonSquareShift = lonSquareDegrees * '0';
constexpr int latSquareShift = latSquareDegrees * '0';
static_assert(lonFieldShift == 1480 && latFieldShift == 740 && lonSquareShift == 96 && latSquareShift == 48);

// The sub-square centre in units: a sub-square is 2 units either way, so
// (c5 - 'A' + 1/2) sub-squares are 2 x c5 - 129 units, since 2 x 65 - 1 = 129
// (the same for c6).
constexpr int unitsPerSubSquare = 2;
constexpr int subSquareCentreShift = unitsPerSubSquare * 'A' - 1;
static_assert(subSquareCentreShift == 129);

bool codeWithin(char character, int lowest, int highest) {
    const int code = static_cast<unsigned char>(character);
    return code >= lowest && code <= highest;
}

using grid::codeOf;
using grid::keepOnGrid;

// One encoding step: the character of the whole part, then the fraction
// scaled to the next step and stored.
template <EditionReal R>
char takeDigit(R& work, char base, int nextScale) {
    const char character = codeOf(work, base);
    const Extended whole = std::floor(static_cast<Extended>(work));
    work = store<R>((static_cast<Extended>(work) - whole) * nextScale);
    return character;
}

}  // namespace

bool checkLocator(std::string_view text) {
    if (text.size() != 6) return false;
    bool valid = true;
    valid &= codeWithin(text[0], 'A', 'R');
    valid &= codeWithin(text[1], 'A', 'R');
    valid &= codeWithin(text[2], '0', '9');
    valid &= codeWithin(text[3], '0', '9');
    valid &= codeWithin(text[4], 'A', 'X');
    valid &= codeWithin(text[5], 'A', 'X');
    return valid;
}

template <EditionReal R>
LatLon<R> decodeLocator(std::string_view text) {
    if (text.size() != 6) return {};
    int code[6];
    for (int i = 0; i < 6; ++i) code[i] = static_cast<unsigned char>(text[i]);
    // The centre as a whole number of units. These numerators are exact in
    // either width, so one IEEE division rounds the exact centre once, as the
    // antipodes test needs (latitudes that are exact negatives, longitudes
    // exactly 180 apart).
    const int lonDegrees = lonFieldDegrees * code[0] - lonFieldShift + lonSquareDegrees * code[2] - lonSquareShift;
    const int latDegrees = latFieldDegrees * code[1] - latFieldShift + latSquareDegrees * code[3] - latSquareShift;
    const int lonNumerator = lonUnitsPerDegree * lonDegrees + unitsPerSubSquare * code[4] - subSquareCentreShift;
    const int latNumerator = latUnitsPerDegree * latDegrees + unitsPerSubSquare * code[5] - subSquareCentreShift;
    LatLon<R> centre;
    centre.longitude = static_cast<R>(lonNumerator) / static_cast<R>(lonUnitsPerDegree);
    centre.latitude = static_cast<R>(latNumerator) / static_cast<R>(latUnitsPerDegree);
    return centre;
}

template <EditionReal R>
std::string encodeLocator(R latitude, R longitude) {
    R x = store<R>((static_cast<Extended>(longitude) + 180) / 20);
    R y = store<R>((static_cast<Extended>(latitude) + 90) / 10);
    const R longitudeFields = x;
    const R latitudeFields = y;
    std::string locator(6, ' ');
    locator[0] = takeDigit(x, 'A', 10);
    locator[1] = takeDigit(y, 'A', 10);
    locator[2] = takeDigit(x, '0', 24);
    locator[3] = takeDigit(y, '0', 24);
    locator[4] = codeOf(x, 'A');
    locator[5] = codeOf(y, 'A');
    keepOnGrid(locator, 0, longitudeFields);
    keepOnGrid(locator, 1, latitudeFields);
    return locator;
}

template <EditionReal R>
void placeStation(Station<R>& station, std::string_view locator) {
    const LatLon<R> centre = decodeLocator<R>(locator);
    std::string text(locator);  // the locator may be the station's own text
    station.locator = std::move(text);
    station.latitude = centre.latitude;
    station.longitude = centre.longitude;
}

template <EditionReal R>
Station<R> stationAt(std::string_view locator) {
    Station<R> station;
    placeStation(station, locator);
    return station;
}

template LatLon<float> decodeLocator<float>(std::string_view);
template LatLon<double> decodeLocator<double>(std::string_view);
template std::string encodeLocator<float>(float, float);
template std::string encodeLocator<double>(double, double);
template void placeStation<float>(Station<float>&, std::string_view);
template void placeStation<double>(Station<double>&, std::string_view);
template Station<float> stationAt<float>(std::string_view);
template Station<double> stationAt<double>(std::string_view);

}  // namespace geometry
