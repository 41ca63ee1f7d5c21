// The WW Locator codec.
#include "geometry/locator.hpp"

#include <cmath>

#include "geometry/edition.hpp"

namespace geometry {

namespace {

bool codeWithin(char character, int lowest, int highest) {
    const int code = static_cast<unsigned char>(character);
    return code >= lowest && code <= highest;
}

// floor(value) + base as a character code. The programs only pass values for
// which the code lies between '@' and 'S'; anything else (a value far out of
// range, NaN) is kept within the byte range instead of overflowing.
char codeOf(Extended value, int base) {
    const Extended code = std::floor(value) + base;
    if (!(code >= 0 && code <= 255)) return '?';
    return static_cast<char>(static_cast<int>(code));
}

// One encoding step: the character of the whole part, then the fraction
// scaled to the next step and stored.
template <class R>
char takeDigit(R& work, int base, int nextScale) {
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

template <class R>
LatLon<R> decodeLocator(std::string_view text) {
    if (text.size() != 6) return {};
    int code[6];
    for (int i = 0; i < 6; ++i) code[i] = static_cast<unsigned char>(text[i]);
    // The centre as a whole number of 1/24 degree of longitude and 1/48
    // degree of latitude. These numerators are exact in either width, so one
    // IEEE division rounds the exact centre once, as the antipodes test needs
    // (latitudes that are exact negatives, longitudes exactly 180 apart).
    const int lonNumerator = 24 * (20 * code[0] - 1480 + 2 * code[2] - 96) + 2 * code[4] - 129;
    const int latNumerator = 48 * (10 * code[1] - 740 + code[3] - 48) + 2 * code[5] - 129;
    LatLon<R> centre;
    centre.longitude = static_cast<R>(lonNumerator) / static_cast<R>(24);
    centre.latitude = static_cast<R>(latNumerator) / static_cast<R>(48);
    return centre;
}

template <class R>
std::string encodeLocator(R latitude, R longitude) {
    R x = store<R>((static_cast<Extended>(longitude) + 180) / 20);
    R y = store<R>((static_cast<Extended>(latitude) + 90) / 10);
    std::string locator(6, ' ');
    locator[0] = takeDigit(x, 'A', 10);
    locator[1] = takeDigit(y, 'A', 10);
    locator[2] = takeDigit(x, '0', 24);
    locator[3] = takeDigit(y, '0', 24);
    locator[4] = codeOf(x, 'A');
    locator[5] = codeOf(y, 'A');
    return locator;
}

template <class R>
void placeStation(Station<R>& station, std::string_view locator) {
    const LatLon<R> centre = decodeLocator<R>(locator);
    std::string text(locator);  // the locator may be the station's own text
    station.locator = std::move(text);
    station.latitude = centre.latitude;
    station.longitude = centre.longitude;
}

template <class R>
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
