/*
 * Checks the locator functions that work at 2, 4, 6, 8 or 10 characters: finding the length of a
 * valid text, decoding it to its centre and encoding a point. Tables pin known answers, then
 * random locators go through check, decode and encode, and must come back as the text they began
 * with. The last test ties six characters to the fixed-length codec of geometry/locator.hpp. The
 * codec tests run once per edition, the number type R.
 */
#include "geometry/locator_precision.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "editions.hpp"
#include "geometry/locator.hpp"

namespace {

using geometry::decodeLocatorCentre;
using geometry::encodeLocatorOfLength;
using geometry::locatorPrecision;

TEST(LocatorPrecision, AcceptsEveryLengthWithItsRanges) {
    struct Case {
        const char* text;
        int precision;
    };
    // The precision is the character count, or 0 for a text that is no locator. 0xC1 is 'A' (0x41)
    // with the top bit set, so the last row would pass as JO22AA if a check dropped that bit.
    const Case cases[] = {
        {"JO", 2},           {"RR", 2},          {"SA", 0},         {"J", 0},
        {"JO22", 4},         {"JO2A", 0},        {"JO22A", 0},      {"JO22AA", 6},
        {"JO22AY", 0},       {"JO22AA01", 8},    {"JO22AA0A", 0},   {"JO22AA0", 0},
        {"JO22AA01AB", 10},  {"JO22AA01XX", 10}, {"JO22AA01AY", 0}, {"JO22AA01A", 0},
        {"JO22AA01AB00", 0}, {"jo22", 0},        {"", 0},           {"JO22\xC1\xC1", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(locatorPrecision(c.text), c.precision) << c.text;
}

template <class R>
class LocatorPrecisionCodec : public ::testing::Test {};
TYPED_TEST_SUITE(LocatorPrecisionCodec, geometry_test::Editions);

TYPED_TEST(LocatorPrecisionCodec, DecodesToTheCentreOfEachPrecision) {
    using R = TypeParam;
    // Longitude comes first in each pair. In JO22AA01AB the latitude characters are O, 2, A, 1 and
    // B: 50 + 2 + 0 + 1/240, then B and half a step add 1.5/5760, which is 3/11520.
    const geometry_test::CentreCase cases[] = {
        {"JO", 55, 10},
        {"AA", -85, -170},
        {"JO22", 52.5L, 5},
        {"JO22AA", 52 + 1.0L / 48, 4 + 1.0L / 24},
        {"JO22AA01", 52 + 1.0L / 240 + 1.0L / 480, 4 + 1.0L / 240},
        {"JO22AA01AB", 52 + 1.0L / 240 + 3.0L / 11520, 4 + 1.0L / 5760},
        {"RR99XX99XX", 90 - 1.0L / 11520, 180 - 1.0L / 5760},
        {"AA00AA00AA", -90 + 1.0L / 11520, -180 + 1.0L / 5760},
    };
    geometry_test::expectCentres<R>(decodeLocatorCentre<R>, cases);
}

TYPED_TEST(LocatorPrecisionCodec, EncodesAPointAtEveryLength) {
    using R = TypeParam;
    // The point is cut down to its square, not rounded. Its latitude is 1.2 minutes above 52: A
    // (2.5 minutes each), then 1.2 / 0.25 = 4.8 gives 4, and the remaining 0.2 minutes, in steps
    // of 0.25 / 24, make 19.2, so T.
    const R latitude = R(52.02), longitude = R(4.04);
    EXPECT_EQ(encodeLocatorOfLength<R>(latitude, longitude, 2), "JO");
    EXPECT_EQ(encodeLocatorOfLength<R>(latitude, longitude, 4), "JO22");
    EXPECT_EQ(encodeLocatorOfLength<R>(latitude, longitude, 6), "JO22AA");
    EXPECT_EQ(encodeLocatorOfLength<R>(latitude, longitude, 8), "JO22AA44");
    EXPECT_EQ(encodeLocatorOfLength<R>(latitude, longitude, 10), "JO22AA44TT");
    EXPECT_EQ(encodeLocatorOfLength<R>(R(-12.34), R(-45.67), 10).substr(0, 6), "GH77DP");
    // A length that is not a whole number of pairs gives an empty text, not a shortened locator.
    EXPECT_EQ(encodeLocatorOfLength<R>(latitude, longitude, 5), "");
}

// The pole and the antimeridian belong to the last square at every length,
// as at six characters, and every length stays a locator.
TYPED_TEST(LocatorPrecisionCodec, ThePoleAndTheAntimeridianStayOnTheGridAtEveryLength) {
    using R = TypeParam;
    for (const int length : {2, 4, 6, 8, 10}) {
        const auto first = [length](std::string ten) { return ten.substr(0, static_cast<std::size_t>(length)); };
        EXPECT_EQ(encodeLocatorOfLength<R>(R(90), R(180), length), first("RR99XX99XX"));
        EXPECT_EQ(encodeLocatorOfLength<R>(R(90), R(0), length), first("JR09AX09AX"));
        EXPECT_EQ(encodeLocatorOfLength<R>(R(-90.5), R(-180.5), length), first("AA00AA00AA"));
        for (const R latitude : {std::nextafter(R(90), R(0)), R(-90)}) {
            for (const R longitude : {std::nextafter(R(180), R(0)), R(-180)}) {
                EXPECT_EQ(geometry::locatorPrecision(encodeLocatorOfLength<R>(latitude, longitude, length)), length);
            }
        }
    }
}

// Every centre of every length encodes back to its own locator, and its
// shorter prefixes name the squares that hold it.
TYPED_TEST(LocatorPrecisionCodec, CentresEncodeBackToThemselvesAtEveryLength) {
    using R = TypeParam;
    std::uint64_t seed = 12345;
    const auto next = [&seed](int range) {
        // The fixed seed repeats the same locators on each run. The unsigned product may wrap, and
        // the shift takes the high bits because the low bits of such a generator repeat after
        // short cycles.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(range));
    };
    const int ranges[5] = {18, 10, 24, 10, 24};
    const char bases[5] = {'A', '0', 'A', '0', 'A'};
    for (int i = 0; i < 40000; ++i) {
        std::string locator;
        for (int p = 0; p < 5; ++p) {
            locator += static_cast<char>(bases[p] + next(ranges[p]));
            locator += static_cast<char>(bases[p] + next(ranges[p]));
        }
        for (int characters = 2; characters <= 10; characters += 2) {
            const std::string text = locator.substr(0, static_cast<std::size_t>(characters));
            ASSERT_EQ(locatorPrecision(text), characters) << text;
            const geometry::LatLon<R> centre = decodeLocatorCentre<R>(text);
            for (int shorter = 2; shorter <= characters; shorter += 2) {
                // A centre lies half a step inside its square, which leaves room for rounding: at
                // ten characters that is 1/5760 degree of longitude, about 0.00017, while floats
                // just below 180 are about 0.000015 apart.
                ASSERT_EQ(encodeLocatorOfLength<R>(centre.latitude, centre.longitude, shorter),
                          text.substr(0, static_cast<std::size_t>(shorter)))
                    << text;
            }
        }
    }
}

TYPED_TEST(LocatorPrecisionCodec, SixCharactersKeepTheEditionCodec) {
    using R = TypeParam;
    for (const char* locator : {"JO22AA", "AD27AX", "RR99XX", "AA00AA", "FN31PR"}) {
        // The comparison is exact, so both decoders must round alike, not just agree closely.
        const geometry::LatLon<R> a = decodeLocatorCentre<R>(locator), b = geometry::decodeLocator<R>(locator);
        EXPECT_EQ(a.latitude, b.latitude);
        EXPECT_EQ(a.longitude, b.longitude);
    }
    // On a boundary the single width lands where the 6-character encoder
    // puts it, and so do the longer texts.
    EXPECT_EQ(encodeLocatorOfLength<float>(0.0f, 12.0f, 6), "JJ60AA");
    EXPECT_EQ(encodeLocatorOfLength<float>(0.0f, 12.0f, 10).substr(0, 6), "JJ60AA");
}

}  // namespace
