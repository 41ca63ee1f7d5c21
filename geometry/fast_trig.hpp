// Cheaper stand-ins for the long-double functions of the reference path,
// each with a bound on its difference from glibc's long-double function
// (sincosl, tanl, atanl): what the reference path computes, not the true
// value. The bounds were measured on an x86-64 machine with glibc 2.36;
// tests/geometry/fast_bounds_test.cpp measures them again on the machine the
// tests run on and fails if any difference exceeds the bound in use.
#pragma once

#include <cfloat>
#include <cmath>
#include <concepts>

#include "geometry/real_arithmetic.hpp"

namespace geometry::fast {

// The double functions whose bounds were measured are glibc's; it picks FMA
// or non-FMA variants at run time, which the re-measurement covers.
#if defined(__GLIBC__)
inline constexpr bool glibcFunctions = true;
#else
inline constexpr bool glibcFunctions = false;
#endif

// The x87 instructions, and glibc's atanl being exactly fpatan, hold on
// x86-64 with glibc and the 64-bit-mantissa long double only.
#if defined(__x86_64__) && defined(__GLIBC__) && LDBL_MANT_DIG == 64
inline constexpr bool x87Functions = true;
#else
inline constexpr bool x87Functions = false;
#endif

// The float edition takes glibc's double functions, the double edition the
// x87 instructions; elsewhere an edition takes the reference path.
template <EditionReal R>
inline constexpr bool hasFastPath = std::same_as<R, float> ? glibcFunctions : x87Functions;

// |fast - reference| <= relative |fast| + absolute.
struct DifferenceBound {
    double relative;
    double absolute;
    template <class V>
    double at(V fast) const {
        return relative * static_cast<double>(std::fabs(fast)) + absolute;
    }
};

// The fast functions are used for angles of at most this size, the range
// the bounds were measured over (latitudes and longitude differences in
// radians); larger or non-finite angles take the long-double functions, and
// so do angles so small (but not zero) that the bounds' own arithmetic in
// double would leave its normal range.
inline constexpr Extended largestFastAngle = 8;
inline constexpr Extended smallestFastAngle = 0x1p-200L;

// Float edition: glibc's double sincos, for an angle that is exactly a
// double (every angle of a float path is). Measured against sincosl over
// every centre latitude in radians (as the first leg converts it and as the
// return leg meets it after the conversion back), 2 x 10^6 longitude
// differences of centres, 3 x 10^5 uniform angles in [-7, 7] and 9 x 10^5
// angles within 2 x 10^-7 of the multiples of pi/2: at most 0.504 x 2^-52 |v|,
// for sine and cosine alike. Bound 2^-51 |v|, 4 x margin.
inline constexpr DifferenceBound doubleSinCosBound{0x1p-51, 0};

// Both editions: tan latT as the quotient of the fast sine and cosine. The
// quotient's own difference follows from theirs; beyond it, the quotient of
// sinl and cosl (divided in extended) differs from tanl by at most
// 1.624 x 2^-63 |v|, measured over every centre latitude of both editions
// (both conversions), and by 2.02 x 2^-63 |v| over 3 x 10^7 uniform
// latitudes. Slack 2^-60 |v|, 4 x margin (2^-61 would save one tanl call
// in a hundred pairs).
inline constexpr double tanlQuotientSlack = 0x1p-60;

// Both editions: glibc's double atan of the argument rounded to double.
// Measured against atanl over 2 x 10^6 extended arguments of either sign,
// log-uniform between 2^-40 and 2^40 (the distances' and the float azimuths'
// arguments lie within): at most 0.986 x 2^-52 |v|, the rounding of the
// argument included (0.503 x 2^-52 for arguments that are doubles). Bound
// 2^-50 |v|, 4 x margin.
inline constexpr DifferenceBound doubleAtanBound{0x1p-50, 0};

// Double edition: the x87 fsincos on the extended angle. Measured against
// sincosl over the angles of doubleSinCosBound (double centres), every
// longitude difference of centres (all 2.06 x 10^7 of the 4536 distinct
// longitudes in radians, both conversions), 10^8 uniform angles in [-8, 8],
// 3.6 x 10^6 angles within 2 x 10^-7 of the multiples of pi/2 up to 2 pi and
// the 4 x 10^4 extended numbers nearest the multiples of pi/2 up to 5 pi/2:
// every difference within 2^-63 |v| + 2^-66 (the absolute part near the
// zeros of sin and cos, from the instruction's own reduction by pi), that is
// at most half the bound. Bound 2^-62 |v| + 2^-65, 2 x margin: at 4 x a
// double pair took the reference's sines again 1.6 times as often (each
// fallback three sincosl calls); the test re-measures it on every machine.
inline constexpr DifferenceBound x87SinCosBound{0x1p-62, 0x1p-65};

// Up to 3/4 (no zero of sin but 0's own, none of cos) fsincos reduces
// nothing: over 4 x 10^6 angles there, uniform and scaled by up to 2^-40, and
// the 9 x 10^6 of the uniform angles above that lie there, the sine within
// 1.0 x 2^-63 |v| and the cosine 0.683 x 2^-63 |v|, with no absolute part.
// Bound 2^-62 |v|, 2 x margin.
inline constexpr Extended x87ReductionFreeAngle = 0.75L;
inline constexpr DifferenceBound x87SinCosBoundNearZero{0x1p-62, 0};

// The x87 fpatan (glibc's atanl on x86-64) evaluated at two arguments a and b:
// |atanl(a) - atanl(b)| <= |a - b| / (1 + min(a^2, b^2)) + 2^-61 |atanl(a)|,
// the mean value theorem plus the instruction's own error at each (Intel
// gives below 1 unit in the last place; the test measures it on close pairs).
inline constexpr double fpatanPairSlack = 0x1p-61;

inline bool withinFastRange(Extended angle) {
    const Extended size = std::fabs(angle);
    return size <= largestFastAngle && (size >= smallestFastAngle || size == 0);
}

// The fast sine and cosine of the float edition; false when the angle is
// not exactly a double or lies outside the measured range.
inline bool doubleSinCos(Extended angle, double& sine, double& cosine) {
    const double a = static_cast<double>(angle);
    if (static_cast<Extended>(a) != angle || !withinFastRange(angle)) return false;
    ::sincos(a, &sine, &cosine);
    return true;
}

inline Extended doubleAtan(Extended t) { return std::atan(static_cast<double>(t)); }

#if defined(__x86_64__) && defined(__GLIBC__) && LDBL_MANT_DIG == 64
// fsincos leaves the cosine on top of the x87 stack and the sine below it.
inline bool x87SinCos(Extended angle, Extended& sine, Extended& cosine) {
    if (!withinFastRange(angle)) return false;
    __asm__("fsincos" : "=t"(cosine), "=u"(sine) : "0"(angle));
    return true;
}

// glibc's atanl on x86-64 is fld1 and fpatan, the arctangent of st(1) / st(0):
// the same instruction on the same operands, without the call and the
// argument's trip through memory (the tests pin the equality).
inline Extended x87Atan(Extended t) {
    Extended angle;
    __asm__("fpatan" : "=t"(angle) : "0"(1.0L), "u"(t) : "st(1)");
    return angle;
}
#endif

}  // namespace geometry::fast
