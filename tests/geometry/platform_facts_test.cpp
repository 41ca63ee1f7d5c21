// Facts of the C library and the compiler that the geometry builds on,
// checked on the machine the tests run on.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "editions.hpp"
#include "geometry/locator.hpp"
#include "geometry/locator_precision.hpp"
#include "geometry/long_path.hpp"
#include "geometry/real_arithmetic.hpp"

namespace {

using geometry::Extended;

// Called through pointers the compiler cannot see through, so that it does
// not merge a sinl and a cosl of one argument into a sincosl of its own.
Extended (*volatile plainSin)(Extended) = ::sinl;
Extended (*volatile plainCos)(Extended) = ::cosl;

bool sameBits(Extended a, Extended b) { return a == b && std::signbit(a) == std::signbit(b); }

// The memo of sines and cosines gives sincosl's pair for an angle, and for
// its negative the pair with the sine negated: exact only if sincosl gives
// the bits of sinl and cosl, sinl is odd and cosl even.
bool memoFactsHold(Extended angle) {
    Extended s = 0, c = 0;
    ::sincosl(angle, &s, &c);
    const Extended sine = plainSin(angle);
    return sameBits(s, sine) && sameBits(c, plainCos(angle)) && sameBits(plainSin(-angle), -sine) &&
           sameBits(plainCos(-angle), c);
}

// The angles a path meets: every centre latitude in radians, as the first
// leg converts it and as the return leg meets it again after the conversion
// back, longitude differences of centres, and arbitrary angles.
template <class R>
std::vector<Extended> pathAngles() {
    constexpr const geometry::EditionConstants<R>& c = geometry::editionConstants<R>();
    const auto radians = [&](R degrees) { return geometry::store<R>(static_cast<Extended>(degrees) * c.degToRad); };
    const auto back = [&](R rad) { return geometry::store<R>(static_cast<Extended>(rad) * c.radToDeg); };
    std::vector<Extended> angles;
    std::vector<R> longitudes;
    for (int i = 0; i < 4320; ++i) {
        const R lat = static_cast<R>(2 * (i - 2160) + 1) / static_cast<R>(48);
        const R lon = static_cast<R>(2 * (i - 2160) + 1) / static_cast<R>(24);
        angles.push_back(radians(lat));
        angles.push_back(radians(back(radians(lat))));
        longitudes.push_back(radians(lon));
        longitudes.push_back(radians(back(radians(lon))));
    }
    for (std::size_t o = 0; o < longitudes.size(); o += 97) {
        for (const R t : longitudes) angles.push_back(static_cast<Extended>(t) - longitudes[o]);
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<Extended> anywhere(-7, 7);
    for (int i = 0; i < 200000; ++i) angles.push_back(anywhere(random));
    return angles;
}

template <class R>
class PlatformFacts : public ::testing::Test {};
TYPED_TEST_SUITE(PlatformFacts, geometry_test::Editions);

TYPED_TEST(PlatformFacts, SincoslIsSinlAndCoslAndTheyAreOddAndEven) {
    long failures = 0;
    for (const Extended angle : pathAngles<TypeParam>()) {
        if (!memoFactsHold(angle) && failures++ == 0) ADD_FAILURE() << "angle " << static_cast<double>(angle);
    }
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(memoFactsHold(0.0L) && memoFactsHold(-0.0L));
}

// The constants are evaluated by the compiler; they must be the values the
// extended arithmetic gives at run time, each quotient rounded once.
TYPED_TEST(PlatformFacts, ConstantsAreTheRunTimeQuotientsOfTheStoredPi) {
    using R = TypeParam;
    volatile Extended truePi = std::numbers::pi_v<Extended>;
    const R pi = static_cast<R>(truePi);
    volatile Extended storedPi = pi;
    constexpr const geometry::EditionConstants<R>& c = geometry::editionConstants<R>();
    EXPECT_EQ(c.pi, pi);
    EXPECT_EQ(c.degToRad, static_cast<R>(storedPi / 180));
    EXPECT_EQ(c.radToDeg, static_cast<R>(180 / storedPi));
    EXPECT_EQ(c.kmPerDegree, static_cast<R>(111.195f));
}

// The geometry is defined for the two edition reals only: every entry, the
// locators of other lengths and the long path too.
template <class R>
concept Decodable = requires {
    geometry::decodeLocator<R>("JO22AA");
};
template <class R>
concept OfAnyLength = requires(R degrees) {
    geometry::decodeLocatorCentre<R>("JO22");
    geometry::encodeLocatorOfLength<R>(degrees, degrees, 4);
    geometry::stationAtCentre<R>("JO22");
};
template <class R>
concept LongPath = requires(R value) {
    geometry::longPathKm<R>(value);
    geometry::longPathAzimuth<R>(value);
};
static_assert(Decodable<float> && Decodable<double> && !Decodable<long double> && !Decodable<int>);
static_assert(OfAnyLength<float> && OfAnyLength<double> && !OfAnyLength<long double> && !OfAnyLength<int>);
static_assert(LongPath<float> && LongPath<double> && !LongPath<long double> && !LongPath<int>);

}  // namespace
