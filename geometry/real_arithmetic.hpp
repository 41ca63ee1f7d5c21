// The edition real and its constants: float is the menu edition, double the
// panel edition. Every named store rounds to R; arithmetic between two stores
// is carried in long double (80-bit extended on x86-64).
#pragma once

#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/sphere.hpp"
#include "geometry/types.hpp"

namespace geometry {

using Extended = long double;

// Rounds an extended value once to the edition width. Used at every point
// where a value is stored, so that each rounding is visible in the code.
template <EditionReal R>
constexpr R store(Extended value) {
    return static_cast<R>(value);
}

// "A few units in the last place" of R at the given magnitude: the residue
// that a conversion to radians and back (two stored products) may leave.
// Sub-square centres lie whole 2.5' or 1.25' steps apart, far beyond it.
template <EditionReal R>
constexpr Extended fewUnitsInTheLastPlace(Extended magnitude) {
    return 4 * static_cast<Extended>(std::numeric_limits<R>::epsilon()) * magnitude;
}

template <EditionReal R>
struct EditionConstants {
    R pi;             // pi rounded to the edition width
    R degToRad;       // k = pi / 180, stored
    R radToDeg;       // j = 180 / pi, stored
    R kmPerDegree;    // 111.195 in single precision, widened in double
    R horizonFactor;  // 4.12 in single precision, widened in double
};

// The sphere: one degree of arc is 111.195 km (a radius of 6371 km). Both
// editions use the single-precision value, and so do the derived distances.
inline constexpr float kmPerDegreeOfArc = 111.195f;
// 4.12 km per square root of a metre: the radio horizon on a 4/3 Earth.
inline constexpr float horizonKmPerRootMetre = 4.12f;

// The constants of an edition, from its stored pi. k and j come from the
// stored pi, not from the true one, and are stored themselves: they are not
// exact reciprocals of each other. Evaluated by the compiler, with the same
// single rounding of each quotient that the extended arithmetic gives.
template <EditionReal R>
constexpr EditionConstants<R> makeEditionConstants() {
    const R pi = store<R>(std::numbers::pi_v<Extended>);
    return {
        pi,
        store<R>(static_cast<Extended>(pi) / 180),
        store<R>(180 / static_cast<Extended>(pi)),
        static_cast<R>(kmPerDegreeOfArc),
        static_cast<R>(horizonKmPerRootMetre),
    };
}

template <EditionReal R>
inline constexpr EditionConstants<R> editionConstantsOf = makeEditionConstants<R>();

template <EditionReal R>
constexpr const EditionConstants<R>& editionConstants() {
    return editionConstantsOf<R>;
}

// Whole km rounded half to even, for the distances the path rules fix.
constexpr int wholeKm(double km) {
    const double below = static_cast<double>(static_cast<long>(km));
    const double fraction = km - below;
    const long whole = static_cast<long>(below);
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) return static_cast<int>(whole + 1);
    return static_cast<int>(whole);
}

// Half a circle of arc (antipodes) and a quarter circle (where the meridian
// rule changes), 180 and 90 degrees of 111.195 km: 20015.1 and 10007.55 km.
inline constexpr int antipodalQrbKm = wholeKm(arcKm(180.0, static_cast<double>(kmPerDegreeOfArc)));
inline constexpr int quarterCircleKm = wholeKm(arcKm(90.0, static_cast<double>(kmPerDegreeOfArc)));
static_assert(antipodalQrbKm == 20015 && quarterCircleKm == 10008);
// Two ends in one sub-square are shown 1 km apart.
inline constexpr int sameLocatorQrbKm = 1;

}  // namespace geometry
