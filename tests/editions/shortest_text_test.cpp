#include "editions/shortest_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string_view>

#include "shortest_text_oracle.hpp"

namespace {

// shortestText must write what std::to_chars writes, for every value.
template <class R>
::testing::AssertionResult asTheLibrary(R value) {
    const shortest_text_oracle::BothTexts texts = shortest_text_oracle::bothTexts(value);
    if (texts.same()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shortestText " << texts.oursText() << ", std::to_chars "
                                         << texts.theirsText();
}

template <class R>
void expectEdgesAsTheLibrary() {
    const R inf = std::numeric_limits<R>::infinity();
    const R edges[] = {R(0),
                       R(-0.0),
                       R(100000),
                       R(-100000),
                       std::nextafter(R(100000), R(0)),
                       std::nextafter(R(-100000), R(0)),
                       std::nextafter(R(99999), R(0)),
                       R(99999.5),
                       R(1000000),
                       R(1048576),  // 2^20: the first value above the worked range
                       std::nextafter(R(1048576), R(0)),
                       std::nextafter(R(1048576), inf),
                       R(0.00048828125),  // 2^-11: the first in it
                       std::nextafter(R(0.00048828125), R(0)),
                       std::nextafter(R(0.00048828125), R(1)),
                       R(0.0001),
                       R(0.0002),
                       R(0.0005),  // one digit at 10^-4: "5e-04", shorter than "0.0005"
                       R(0.0009),
                       R(0.00051),  // two: "0.00051", as long as "5.1e-04"
                       R(0.00099),
                       R(0.001),
                       R(0.002),
                       R(0.5),
                       R(-0.25),
                       R(0.1),
                       R(167.16351),
                       R(359.99999),
                       R(20015.086796020572),
                       R(1e-7),
                       R(123456789),
                       std::numeric_limits<R>::denorm_min(),
                       std::numeric_limits<R>::min(),
                       std::numeric_limits<R>::max(),
                       inf,
                       -inf,
                       std::numeric_limits<R>::quiet_NaN()};
    for (const R value : edges) {
        EXPECT_TRUE(asTheLibrary(value));
        EXPECT_TRUE(asTheLibrary(-value));
    }
    // Every whole number the tables hold.
    for (int whole = -99999; whole <= 99999; ++whole) ASSERT_TRUE(asTheLibrary(static_cast<R>(whole))) << whole;
    // Every power of two, the one value of its binade whose interval is
    // nearer below, with its neighbours.
    for (int exponent = -20; exponent <= 24; ++exponent) {
        const R power = std::ldexp(R(1), exponent);
        EXPECT_TRUE(asTheLibrary(power));
        EXPECT_TRUE(asTheLibrary(std::nextafter(power, R(0))));
        EXPECT_TRUE(asTheLibrary(std::nextafter(power, inf)));
    }
}

TEST(EditionsShortestText, EdgesAndWholeNumbersAsTheLibrary) {
    expectEdgesAsTheLibrary<float>();
    expectEdgesAsTheLibrary<double>();
}

// Every 97th float from 2^-12 to 2^21 with both signs: the whole range
// worked out here and past both of its ends (all of them agree; this is
// a sample the test can afford).
TEST(EditionsShortestText, FloatsOfTheWholeRangeAsTheLibrary) {
    const auto from = std::bit_cast<std::uint32_t>(0x1p-12F);
    const auto to = std::bit_cast<std::uint32_t>(0x1p21F);
    for (std::uint32_t bits = from; bits < to; bits += 97) {
        const auto value = std::bit_cast<float>(bits);
        ASSERT_TRUE(asTheLibrary(value)) << bits;
        ASSERT_TRUE(asTheLibrary(-value)) << bits;
    }
}

// Doubles of every binade of the range, azimuths and distances as tables
// have them, and values of few significant bits, whose exact decimal may
// lie halfway between two shortest texts.
TEST(EditionsShortestText, DoublesAsTheLibrary) {
    std::mt19937_64 random(20261226);
    std::uniform_real_distribution<double> azimuth(0, 360);
    std::uniform_real_distribution<double> distance(-20100, 20100);
    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t bits = random();
        const std::uint64_t binade = 1023 - 12 + (bits >> 52) % 34;
        const double anyOfTheRange = std::bit_cast<double>((bits & 0x800FFFFFFFFFFFFFULL) | (binade << 52));
        const double fewBits =
            std::ldexp(static_cast<double>((bits >> 11) >> (bits % 48)), -static_cast<int>((bits >> 6) % 40));
        ASSERT_TRUE(asTheLibrary(anyOfTheRange)) << bits;
        ASSERT_TRUE(asTheLibrary(fewBits)) << bits;
        ASSERT_TRUE(asTheLibrary(azimuth(random)));
        ASSERT_TRUE(asTheLibrary(distance(random)));
    }
}

TEST(EditionsShortestText, TooLittleRoomIsTheLibrarysError) {
    char text[4];
    EXPECT_EQ(editions::shortestText(text, text + sizeof text, 167.16351).ec, std::errc::value_too_large);
    EXPECT_EQ(editions::shortestText(text, text + sizeof text, 12345.0F).ec, std::errc::value_too_large);
    const std::to_chars_result fits = editions::shortestText(text, text + sizeof text, 0.5);
    EXPECT_EQ(std::string_view(text, static_cast<std::size_t>(fits.ptr - text)), "0.5");
    // Room for the text but less than the working room: the library's text.
    char some[20];
    for (const double value : {167.16351606755026, -20015.086796020572, 7011.0, -0.000488, 99999.0}) {
        const std::to_chars_result result = editions::shortestText(some, some + sizeof some, value);
        char theirs[20];
        const std::to_chars_result expected = std::to_chars(theirs, theirs + sizeof theirs, value);
        EXPECT_EQ(std::string_view(some, static_cast<std::size_t>(result.ptr - some)),
                  std::string_view(theirs, static_cast<std::size_t>(expected.ptr - theirs)));
    }
}

}  // namespace
