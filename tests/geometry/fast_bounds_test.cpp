// Measures the differences of the fast path's functions from glibc's
// long-double functions on the machine the tests run on, and fails if any
// exceeds the bound the fast path uses: the bounds were measured on one
// processor and C library, and another maker's x87 or another libm variant
// must be caught, not trusted.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/fast_trig.hpp"
#include "geometry/real_arithmetic.hpp"

namespace {

using geometry::Extended;
namespace fast = geometry::fast;

// The largest measured difference as a share of the bound in use (must stay
// at most 1), and where it was.
struct Worst {
    double share = 0;
    Extended at = 0;

    void add(Extended difference, double bound, Extended argument) {
        if (difference == 0) return;
        const double part = bound > 0 ? static_cast<double>(difference) / bound : INFINITY;
        if (part > share) {
            share = part;
            at = argument;
        }
    }
};

void report(const std::string& name, const Worst& worst) {
    std::cout << name << ": largest difference " << worst.share << " of the bound, at " << static_cast<double>(worst.at)
              << "\n";
    EXPECT_LE(worst.share, 1.0) << name << " at " << static_cast<double>(worst.at);
}

// The angles of the paths of one edition in radians: every centre latitude
// as the first leg converts it and as the return leg meets it after the
// conversion back, and longitude differences of centres (both conversions).
template <class R>
struct PathAngles {
    std::vector<Extended> latitudes;
    std::vector<Extended> lonDifferences;
};

template <class R>
PathAngles<R> pathAngles(int lonDifferenceCount) {
    constexpr const geometry::EditionConstants<R>& c = geometry::editionConstants<R>();
    const auto radians = [&](R degrees) { return geometry::store<R>(static_cast<Extended>(degrees) * c.degToRad); };
    const auto back = [&](R rad) { return geometry::store<R>(static_cast<Extended>(rad) * c.radToDeg); };
    PathAngles<R> angles;
    std::vector<R> longitudes;
    for (int i = 0; i < 4320; ++i) {
        const R lat = static_cast<R>(2 * i - 4319) / static_cast<R>(48);
        const R lon = static_cast<R>(2 * i - 4319) / static_cast<R>(24);
        angles.latitudes.push_back(radians(lat));
        angles.latitudes.push_back(radians(back(radians(lat))));
        longitudes.push_back(radians(lon));
        longitudes.push_back(radians(back(radians(lon))));
    }
    std::mt19937_64 random(2026);
    std::uniform_int_distribution<std::size_t> pick(0, longitudes.size() - 1);
    for (int i = 0; i < lonDifferenceCount; ++i) {
        angles.lonDifferences.push_back(static_cast<Extended>(longitudes[pick(random)]) - longitudes[pick(random)]);
    }
    return angles;
}

// Arbitrary angles over the measured range, and angles close to the
// multiples of pi/2 (where fsincos's own reduction shows).
std::vector<Extended> otherAngles() {
    std::vector<Extended> angles;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<Extended> anywhere(-7, 7);
    for (int i = 0; i < 300000; ++i) angles.push_back(anywhere(random));
    const Extended quarter = std::numbers::pi_v<Extended> / 2;
    for (int k = -4; k <= 4; ++k) {
        for (int i = -50000; i < 50000; ++i) angles.push_back(k * quarter + i * 4e-12L);
    }
    // The extended numbers nearest the multiples of pi/2, where the reduced
    // angle is smallest, and their neighbours up to 2000 units away.
    for (int k = -5; k <= 5; ++k) {
        const Extended nearest = k * std::numbers::pi_v<Extended> / 2;
        Extended up = nearest;
        Extended down = nearest;
        for (int i = 0; i < 2000; ++i) {
            angles.push_back(up);
            angles.push_back(down);
            up = std::nextafter(up, Extended{100});
            down = std::nextafter(down, Extended{-100});
        }
    }
    return angles;
}

struct SinCosWorst {
    Worst sin;
    Worst cos;
};

template <class Fast, class BoundAt>
void measureSinCos(const std::vector<Extended>& angles, Fast fastSinCos, BoundAt boundAt, SinCosWorst& worst) {
    for (const Extended angle : angles) {
        Extended s = 0, c = 0;
        if (!fastSinCos(angle, s, c)) continue;
        Extended sine = 0, cosine = 0;
        ::sincosl(angle, &sine, &cosine);
        const fast::DifferenceBound bound = boundAt(angle);
        worst.sin.add(std::fabs(s - sine), bound.at(s), angle);
        worst.cos.add(std::fabs(c - cosine), bound.at(c), angle);
    }
}

TEST(FastBounds, DoubleSinCosOfTheFloatEdition) {
    if (!fast::hasFastPath<float>) GTEST_SKIP() << "the float edition takes the reference path here";
    const PathAngles<float> angles = pathAngles<float>(2000000);
    const auto doubleSinCos = [](Extended angle, Extended& s, Extended& c) {
        double sine = 0, cosine = 0;
        if (!fast::doubleSinCos(angle, sine, cosine)) return false;
        s = sine, c = cosine;
        return true;
    };
    const auto bound = [](Extended) { return fast::doubleSinCosBound; };
    SinCosWorst worst;
    measureSinCos(angles.latitudes, doubleSinCos, bound, worst);
    measureSinCos(angles.lonDifferences, doubleSinCos, bound, worst);
    std::vector<Extended> doubles;
    for (const Extended a : otherAngles()) doubles.push_back(static_cast<double>(a));
    measureSinCos(doubles, doubleSinCos, bound, worst);
    report("double sin", worst.sin);
    report("double cos", worst.cos);
}

#if defined(__x86_64__) && defined(__GLIBC__) && LDBL_MANT_DIG == 64
TEST(FastBounds, X87SinCosOfTheDoubleEdition) {
    const PathAngles<double> angles = pathAngles<double>(2000000);
    const auto bound = [](Extended angle) {
        return std::fabs(angle) <= fast::x87ReductionFreeAngle ? fast::x87SinCosBoundNearZero : fast::x87SinCosBound;
    };
    SinCosWorst worst;
    measureSinCos(angles.latitudes, fast::x87SinCos, bound, worst);
    measureSinCos(angles.lonDifferences, fast::x87SinCos, bound, worst);
    measureSinCos(otherAngles(), fast::x87SinCos, bound, worst);
    // Small angles, scaled down to 2^-60, where only the relative part holds.
    std::vector<Extended> small;
    std::mt19937_64 random(11);
    std::uniform_real_distribution<Extended> near(-0.75L, 0.75L);
    for (int i = 0; i < 200000; ++i) small.push_back(std::ldexp(near(random), -static_cast<int>(random() % 60)));
    measureSinCos(small, fast::x87SinCos, bound, worst);
    report("fsincos sin", worst.sin);
    report("fsincos cos", worst.cos);
}
#endif

// tan latT as sinl / cosl against tanl, over every centre latitude and
// over latitudes that are not centres' (computeLeg takes any point).
void measureTangentQuotient(const std::vector<Extended>& latitudes, Worst& worst) {
    for (const Extended angle : latitudes) {
        Extended sine = 0, cosine = 0;
        ::sincosl(angle, &sine, &cosine);
        const Extended quotient = sine / cosine;
        worst.add(std::fabs(quotient - std::tan(angle)),
                  fast::tanlQuotientSlack * std::fabs(static_cast<double>(quotient)), angle);
    }
}

TEST(FastBounds, TangentAsTheQuotientOfSineAndCosine) {
    Worst worst;
    measureTangentQuotient(pathAngles<float>(0).latitudes, worst);
    measureTangentQuotient(pathAngles<double>(0).latitudes, worst);
    std::vector<Extended> anywhere;
    std::mt19937_64 random(19);
    std::uniform_real_distribution<Extended> latitude(-std::numbers::pi_v<Extended> / 2,
                                                      std::numbers::pi_v<Extended> / 2);
    for (int i = 0; i < 1000000; ++i) anywhere.push_back(latitude(random));
    measureTangentQuotient(anywhere, worst);
    report("sinl / cosl against tanl", worst);
}

// atan of the argument rounded to double, against atanl: arguments of
// either sign, log-uniform over 2^-40 .. 2^40.
TEST(FastBounds, DoubleAtan) {
    if (!fast::glibcFunctions) GTEST_SKIP() << "measured for glibc's atan only";
    std::mt19937_64 random(13);
    std::uniform_real_distribution<Extended> exponent(-40, 40);
    Worst worst;
    for (int i = 0; i < 2000000; ++i) {
        const Extended t = std::exp2(exponent(random)) * (random() % 2 == 0 ? 1 : -1);
        const Extended v = fast::doubleAtan(t);
        worst.add(std::fabs(v - std::atan(t)), fast::doubleAtanBound.at(v), t);
    }
    report("double atan", worst);
}

// atanl at two close arguments: the mean value theorem plus fpatan's own
// error at each, within fpatanPairSlack.
TEST(FastBounds, AtanlAtTwoCloseArguments) {
    std::mt19937_64 random(17);
    std::uniform_real_distribution<Extended> exponent(-30, 30);
    std::uniform_real_distribution<Extended> nudge(-1e-15L, 1e-15L);
    Worst worst;
    for (int i = 0; i < 1000000; ++i) {
        const Extended a = std::exp2(exponent(random)) * (random() % 2 == 0 ? 1 : -1);
        const Extended b = a * (1 + nudge(random));
        const Extended atanA = std::atan(a);
        const Extended smaller = std::fmin(a * a, b * b);
        const Extended change = std::fabs(a - b) / (1 + smaller);
        const Extended excess = std::fabs(atanA - std::atan(b)) - change;
        if (excess > 0) worst.add(excess, fast::fpatanPairSlack * std::fabs(static_cast<double>(atanA)), a);
    }
    report("atanl at two close arguments", worst);
}

#if defined(__x86_64__) && defined(__GLIBC__) && LDBL_MANT_DIG == 64
// The double edition's fast azimuths take fpatan in place of atanl, whose
// own difference is then counted as none: the two must agree bit for bit,
// over the arguments of AtanlAtTwoCloseArguments and the special values.
TEST(FastBounds, InlineFpatanIsAtanl) {
    std::mt19937_64 random(23);
    std::uniform_real_distribution<Extended> exponent(-40, 40);
    std::vector<Extended> arguments = {0.0L, -0.0L, 1.0L, -1.0L, INFINITY, -INFINITY, 0x1p-16445L, LDBL_MAX};
    for (int i = 0; i < 1000000; ++i) arguments.push_back(std::exp2(exponent(random)) * (random() % 2 == 0 ? 1 : -1));
    long differing = 0;
    for (const Extended t : arguments) {
        const Extended instruction = fast::x87Atan(t);
        const Extended library = std::atan(t);
        if (!(instruction == library && std::signbit(instruction) == std::signbit(library))) ++differing;
    }
    EXPECT_EQ(differing, 0);
}
#endif

}  // namespace
