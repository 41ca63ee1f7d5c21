// The points of a contest distance taken on the exact distance. 111.2 km a
// degree makes a whole number of km only where the central angle is a
// multiple of 1.25 degrees (139 km), and the computed km of such a pair may
// lie a hair below it: one rounding would cost the QSO a point.
#pragma once

namespace logs {

// The rule's sphere, 111.2 km per degree of arc: 556 / 5 exactly. The
// distance takes it as a long double, the exact decisions as this fraction.
struct KmPerDegree {
    long numerator;
    long denominator;
};
inline constexpr KmPerDegree contestKmPerDegree{556, 5};

// A locator centre in whole 1/48 degrees: every centre of a 4- or
// 6-character locator lies on that grid.
struct ExactCentre {
    long latitude48 = 0;
    long longitude48 = 0;
};

// The km truncated, plus 1, of the distance between two centres whose
// computed km (in long double) is given. Along a meridian, or across the
// pole, the angle is a difference of latitudes and the points are counted
// in whole numbers; elsewhere a km within its error bound of a whole number
// is decided in high precision.
long exactContestPoints(const ExactCentre& a, const ExactCentre& b, long double computedKm);

}  // namespace logs
