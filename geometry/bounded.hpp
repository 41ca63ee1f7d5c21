// Arithmetic on values that carry a bound on their difference from the value
// the reference path computes by the same expression in extended. The fast
// side computes in V: double for the float edition (SSE, where a float
// store needs far less than double's precision), extended for the double
// edition. Bounds are carried in double: they need no more.
#pragma once

#include <cmath>
#include <concepts>

#include "geometry/real_arithmetic.hpp"

namespace geometry::fast {

template <class V>
concept FastValue = std::same_as<V, double> || std::same_as<V, Extended>;

// |value - reference| <= bound. In extended, a bound of 0 means both sides
// computed the same operations on the same operands: equal bit for bit.
template <FastValue V>
struct Bounded;

template <FastValue V>
double magnitude(V v) {
    return static_cast<double>(std::fabs(v));
}

// |value| in double is kept beside the value: the bounds of later operations
// need it, and taking it out of extended each time is slow.
template <FastValue V>
struct Bounded {
    V value;
    double bound;
    double size;
    Bounded(V v, double b) : value(v), bound(b), size(magnitude(v)) {}
    Bounded(V v, double b, double s) : value(v), bound(b), size(s) {}
    Bounded() = default;
};

// One rounding on each side of an operation, relative to its result: the
// fast side's in V and the reference's in extended (2^-53 and 2^-64).
template <FastValue V>
inline constexpr double twoRoundings = std::same_as<V, double> ? 0x1p-53 + 0x1p-64 : 0x1p-63;

// Covers the rounding of the bound's own arithmetic in double.
inline constexpr double boundGrowth = 1 + 0x1p-48;

// A value both sides hold exactly (a constant of the edition).
template <FastValue V>
Bounded<V> exactly(V value) {
    return {value, 0};
}

// An extended value the reference holds exactly, as the fast side holds it.
template <FastValue V>
Bounded<V> fromExtended(Extended value) {
    const V held = static_cast<V>(value);
    return {held, static_cast<double>(std::fabs(value - held)) * boundGrowth};
}

// d bounds the difference of the exact results; the two roundings follow.
template <FastValue V>
Bounded<V> rounded(V value, double d) {
    const double size = magnitude(value);
    if constexpr (std::same_as<V, Extended>) {
        if (d == 0) return {value, 0, size};
    }
    return {value, (d + twoRoundings<V> * size) * boundGrowth, size};
}

template <FastValue V>
Bounded<V> operator+(Bounded<V> a, Bounded<V> b) {
    return rounded(a.value + b.value, a.bound + b.bound);
}
template <FastValue V>
Bounded<V> operator-(Bounded<V> a, Bounded<V> b) {
    return rounded(a.value - b.value, a.bound + b.bound);
}

// |a b - a' b'| <= |a| e_b + |b| e_a + e_a e_b.
template <FastValue V>
Bounded<V> operator*(Bounded<V> a, Bounded<V> b) {
    return rounded(a.value * b.value, a.size * b.bound + b.size * a.bound + a.bound * b.bound);
}

// |a / b - a' / b'| <= (e_a + |a / b| e_b) / (|b| - e_b), for |b| > e_b, which
// the caller checks (dividesSafely).
template <FastValue V>
bool dividesSafely(Bounded<V> b) {
    return b.size > b.bound;
}
template <FastValue V>
Bounded<V> operator/(Bounded<V> a, Bounded<V> b) {
    const V q = a.value / b.value;
    const double size = magnitude(q);
    return rounded(q, (a.bound + size * b.bound) / (b.size - b.bound));
}

// |sqrt a - sqrt a'| = |a - a'| / (sqrt a + sqrt a') <= e_a / sqrt a, for a
// positive throughout (the caller checks, as for a division).
template <FastValue V>
Bounded<V> sqrtOf(Bounded<V> a) {
    const V root = std::sqrt(a.value);
    return rounded(root, a.bound / static_cast<double>(root));
}

// The ends of the interval of the reference value, widened by the rounding
// of the subtraction and addition themselves, so that low <= reference <= high.
template <FastValue V>
double endSlack(const Bounded<V>& v) {
    return (std::same_as<V, double> ? 0x1p-52 : 0x1p-63) * v.size;
}

// The store of the reference value, when every value within the bound
// rounds to the same value of R: rounding is monotone, so the two ends
// decide it. An interval that reaches zero is left undecided (the sign of a
// zero would not be).
template <EditionReal R, FastValue V>
bool storeDecided(Bounded<V> v, R& out) {
    if constexpr (std::same_as<V, Extended>) {
        if (v.bound == 0) {
            out = store<R>(v.value);
            return true;
        }
    }
    const V reach = static_cast<V>(v.bound + endSlack(v));
    const V low = v.value - reach;
    const V high = v.value + reach;
    if (!(low > 0 || high < 0)) return false;
    const R lowStored = static_cast<R>(low);
    if (lowStored != static_cast<R>(high)) return false;
    out = lowStored;
    return true;
}

// The two adjacent values of R that every value within the bound rounds to
// one or the other of, when there are no more than two: the reference's
// store is one of them (rounding is monotone).
template <EditionReal R, FastValue V>
bool storeBetween(Bounded<V> v, R& below, R& above) {
    const V reach = static_cast<V>(v.bound + endSlack(v));
    below = static_cast<R>(v.value - reach);
    above = static_cast<R>(v.value + reach);
    return std::nextafter(below, above) == above;
}

// The same for the whole km of a positive distance, halves to even.
template <EditionReal R, FastValue V>
bool wholeKmDecided(Bounded<V> km, R& out) {
    const V reach = static_cast<V>(km.bound + endSlack(km));
    const V low = km.value - reach;
    if (!(low > 0)) return false;
    const V whole = std::rint(low);
    if (whole != std::rint(km.value + reach)) return false;
    out = static_cast<R>(whole);
    return true;
}

}  // namespace geometry::fast
