/*
 * Checks the six-character locator codec: which texts are accepted, which centre a text decodes
 * to, which sub-square a point encodes to, and how a station is moved to a locator. Checking is
 * separate from decoding, so the tests also decode texts that the check would refuse. Typed tests
 * run once per edition, the number type R; plain tests pin results that depend on one precision.
 */
#include "geometry/locator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editions.hpp"

namespace {

using geometry::checkLocator;
using geometry::decodeLocator;
using geometry::encodeLocator;

TEST(CheckLocator, AcceptsOnlyTheRangesOfEachPosition) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Several refused characters sit just outside a range: S follows R, Y follows X, ':' follows
    // '9', '/' precedes '0' and '@' precedes 'A'. An off-by-one limit would let them through.
    const Case cases[] = {
        {"RR99XX", true},   {"AA00AA", true},  {"JO22AA", true}, {"SA00AA", false},  // field letter S
        {"AS00AA", false},  {"AA00AY", false},                                       // sub-square letter Y
        {"AA00YA", false},  {"AAO0AA", false},                                       // letter O in a digit position
        {"AA0:AA", false},  {"aa00aa", false},                                       // lower case
        {"@A00AA", false},  {"AA/0AA", false}, {"JO22A", false},                     // too short
        {"JO22AAA", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(checkLocator(c.text), c.valid) << c.text;
}

TEST(CheckLocator, RefusesBytesAboveAscii) {
    EXPECT_FALSE(checkLocator("JO22A\xC3"));
    // The explicit size keeps all six characters. Without it the string would end at the zero byte
    // and be refused for its length, leaving the byte in the digit position untested.
    EXPECT_FALSE(checkLocator(std::string("JO2\0AA", 6)));
}

template <class R>
class LocatorCodec : public ::testing::Test {};
TYPED_TEST_SUITE(LocatorCodec, geometry_test::Editions);

TYPED_TEST(LocatorCodec, DecodesToTheSubSquareCentre) {
    using R = TypeParam;
    const geometry_test::CentreCase cases[] = {
        {"JO22AA", 52 + 1.0L / 48, 4 + 1.0L / 24},
        {"AA00AA", -90 + 1.0L / 48, -180 + 1.0L / 24},
        {"RR99XX", 90 - 1.0L / 48, 180 - 1.0L / 24},
        {"JJ00AA", 1.0L / 48, 1.0L / 24},
    };
    geometry_test::expectCentres<R>(decodeLocator<R>, cases);
}

TEST(LocatorCodec, SinglePrecisionCentreOfJO22AA) {
    const geometry::LatLon<float> centre = decodeLocator<float>("JO22AA");
    // No tolerance is allowed here: floats near 52 are 2^-18 apart, so a result one step off
    // fails.
    EXPECT_EQ(centre.latitude, 52.020832f);
    EXPECT_EQ(centre.longitude, 4.0416665f);
}

TYPED_TEST(LocatorCodec, EncodesPointsAndKeepsThePolesAndTheAntimeridianOnTheGrid) {
    using R = TypeParam;
    struct Case {
        R latitude;
        R longitude;
        const char* locator;
    };
    // Plain division at the pole would give (90 + 90) / 10 = 18, the letter S, which is no valid
    // field. The expected texts therefore stop at the last field, digit and sub-square: R, 9 and
    // X.
    const Case cases[] = {
        {R(-12.34), R(-45.67), "GH77DP"},
        {R(0), R(0), "JJ00AA"},
        // The pole and the antimeridian belong to the last sub-square.
        {R(90), R(180), "RR99XX"},
        {R(90), R(0), "JR09AX"},
        {R(0), R(180), "RJ90XA"},
        {R(-90), R(-180), "AA00AA"},
        {R(90), R(-180), "AR09AX"},
        // Beyond the edge of the grid: the sub-square at that edge.
        {R(-90.99), R(-180.99), "AA00AA"},
        {R(90.99), R(180.99), "RR99XX"},
        {R(89.999), R(179.999), "RR99XX"},
        {R(-89.999), R(-179.999), "AA00AA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodeLocator<R>(c.latitude, c.longitude), c.locator) << c.latitude << " " << c.longitude;
    }
}

// Every point up to the edge, also one that the edition's rounding carries
// onto the last field's end, encodes to a locator that checkLocator takes.
TYPED_TEST(LocatorCodec, EveryPointNearTheEdgesEncodesToACheckedLocator) {
    using R = TypeParam;
    // In float, adding 90 to the value just below 90 rounds to exactly 180, the end of the grid,
    // although the point itself is inside. 89.99999 is that same float, but a separate point in
    // double.
    for (const R latitude : {R(90), std::nextafter(R(90), R(0)), R(89.99999), R(-90), R(0)}) {
        for (const R longitude : {R(180), std::nextafter(R(180), R(0)), R(179.99999), R(-180), R(0)}) {
            const std::string locator = encodeLocator<R>(latitude, longitude);
            EXPECT_TRUE(geometry::checkLocator(locator)) << latitude << " " << longitude << " " << locator;
        }
    }
    EXPECT_EQ(encodeLocator<R>(std::nextafter(R(90), R(0)), std::nextafter(R(180), R(0))), "RR99XX");
}

TEST(LocatorCodec, BoundaryPointFollowsTheEditionRounding) {
    // The point is on a border: 12 + 180 = 192, less nine fields of 20 leaves 12, exactly six
    // squares of 2 degrees. A result a hair lower falls into X, the last sub-square of square 5.
    EXPECT_EQ(encodeLocator<float>(0.0f, 12.0f), "JJ60AA");
    EXPECT_EQ(encodeLocator<double>(0.0, 12.0), "JJ50XA");
}

TYPED_TEST(LocatorCodec, DecodesUncheckedEncoderOutput) {
    using R = TypeParam;
    // Six characters off the grid decode as they stand, to numbers.
    const geometry::LatLon<R> centre = decodeLocator<R>("SS00AA");
    // S counts as 18, so the corner is 18 * 10 - 90 = 90 degrees of latitude and 18 * 20 - 180 =
    // 180 of longitude. Half a sub-square is then added, with no clamping to the grid.
    EXPECT_EQ(centre.latitude, static_cast<R>(90.0L + 1.25L / 60));
    EXPECT_EQ(centre.longitude, static_cast<R>(180.0L + 2.5L / 60));
    EXPECT_FALSE(std::isnan(decodeLocator<R>("@@99MA").latitude));
}

TYPED_TEST(LocatorCodec, HostileInputGivesValuesNotCrashes) {
    using R = TypeParam;
    const R huge = std::numeric_limits<R>::max();
    const R nan = std::numeric_limits<R>::quiet_NaN();
    // Only the length is promised for such points; which characters come out is left open.
    EXPECT_EQ(encodeLocator<R>(nan, nan).size(), 6u);
    EXPECT_EQ(encodeLocator<R>(huge, -huge).size(), 6u);
    // A text of the wrong length gives latitude 0, not the centre of the larger square at 52.5. No
    // six-character locator has its centre there: the nearest lie 1/48 degree to either side.
    const geometry::LatLon<R> wrongLength = decodeLocator<R>("JO22");
    EXPECT_EQ(wrongLength.latitude, R{0});
}

TYPED_TEST(LocatorCodec, PlacingAStationMovesItToTheCentreAndKeepsItsAltitude) {
    using R = TypeParam;
    geometry::Station<R> station;
    // Both values are set before placing, so a call that reset the whole station would show.
    station.altitudeM = 100;
    station.horizonKm = static_cast<R>(41.2);
    geometry::placeStation(station, "JO22AA");
    const geometry::LatLon<R> centre = decodeLocator<R>("JO22AA");
    EXPECT_EQ(station.locator, "JO22AA");
    EXPECT_EQ(station.latitude, centre.latitude);
    EXPECT_EQ(station.longitude, centre.longitude);
    EXPECT_EQ(station.altitudeM, 100);
    EXPECT_EQ(station.horizonKm, static_cast<R>(41.2));

    // Placing it again from its own locator text restores moved coordinates.
    station.latitude = 0;
    // The text passed in is the member that the call also sets, so it must survive being its own
    // source.
    geometry::placeStation(station, station.locator);
    EXPECT_EQ(station.locator, "JO22AA");
    EXPECT_EQ(station.latitude, centre.latitude);
}

}  // namespace
