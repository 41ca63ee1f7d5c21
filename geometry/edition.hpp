// The edition real and its constants: float is the menu edition, double the
// panel edition. Every named store rounds to R; arithmetic between two stores
// is carried in long double (80-bit extended on x86-64).
#pragma once

namespace geometry {

using Extended = long double;

// Rounds an extended value once to the edition width. Used at every point
// where a value is stored, so that each rounding is visible in the code.
template <class R>
constexpr R store(Extended value) {
    return static_cast<R>(value);
}

template <class R>
struct EditionConstants {
    R pi;             // pi rounded to the edition width
    R degToRad;       // k = pi / 180, stored
    R radToDeg;       // j = 180 / pi, stored
    R kmPerDegree;    // 111.195 in single precision, widened in double
    R horizonFactor;  // 4.12 in single precision, widened in double
};

// The constants of an edition, computed from its stored pi.
template <class R>
const EditionConstants<R>& editionConstants();

inline constexpr int antipodalQrbKm = 20015;
inline constexpr int sameLocatorQrbKm = 1;
inline constexpr int quarterCircleKm = 10008;

}  // namespace geometry
