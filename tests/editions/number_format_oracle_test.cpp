// The number texts against the first, digit-by-digit rules (the oracle),
// over values of every kind the rules treat apart: random doubles of every
// magnitude, floats as the menu edition stores them, exact halves at every
// place, near-halves, carries across a power of ten, whole numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "editions/edition.hpp"
#include "editions/number_format.hpp"
#include "geometry/great_circle.hpp"
#include "geometry/locator.hpp"
#include "number_format_oracle.hpp"

namespace editions {
namespace {

constexpr int precisions[] = {MenuEdition::digits, PanelEdition::digits};
constexpr std::string_view patterns[] = {"###.#",    "#####",      "#.#",     "##.###", ".#",
                                         "###.",     "[###.#°]",   "#.########", "  ##.#/", "abc"};

std::string withoutLeadingBlanks(const std::string& text) {
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// What a put...Text form writes into a buffer of exactly `room` bytes, as
// text; the bytes after the room must stay as they were.
template <class Put>
std::string written(std::size_t room, Put put) {
    constexpr char untouched = '\x7f';
    std::vector<char> buffer(room + 32, untouched);
    const char* const end = put(buffer.data());
    EXPECT_LE(static_cast<std::size_t>(end - buffer.data()), room);
    for (std::size_t i = room; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], untouched) << "beyond the room at " << i;
    return std::string(static_cast<const char*>(buffer.data()), end);
}

// Every rule and form on one value, appended to a string and written
// through a pointer, padded and trimmed; the first difference fails with
// the value in full.
void expectAllAgree(double value) {
    for (const int precision : precisions) {
        const std::string plain = oracle::plainNumberText(value, precision);
        ASSERT_EQ(plainNumberText(value, precision), plain) << std::hexfloat << value << " P=" << precision;
        for (const bool trimmed : {false, true}) {
            ASSERT_EQ(written(plainNumberTextRoom(precision),
                              [&](char* at) { return putPlainNumberText(at, value, precision, trimmed); }),
                      trimmed ? withoutLeadingBlanks(plain) : plain)
                << std::hexfloat << value << " P=" << precision << " trimmed " << trimmed;
        }
        for (const std::string_view pattern : patterns) {
            const std::string field = oracle::fieldText(value, pattern, precision);
            ASSERT_EQ(fieldText(value, pattern, precision), field)
                << std::hexfloat << value << " in " << pattern << " P=" << precision;
            const FieldPattern parts(pattern);
            for (const bool trimmed : {false, true}) {
                ASSERT_EQ(written(fieldTextRoom(parts, precision),
                                  [&](char* at) { return putFieldText(at, value, parts, precision, trimmed); }),
                          trimmed ? withoutLeadingBlanks(field) : field)
                    << std::hexfloat << value << " in " << pattern << " P=" << precision << " trimmed " << trimmed;
            }
        }
    }
    const std::string whole = oracle::wholeNumberText(value);
    ASSERT_EQ(wholeNumberText(value), whole) << std::hexfloat << value;
    for (const bool trimmed : {false, true}) {
        ASSERT_EQ(written(wholeNumberTextRoom, [&](char* at) { return putWholeNumberText(at, value, trimmed); }),
                  trimmed ? withoutLeadingBlanks(whole) : whole)
            << std::hexfloat << value << " trimmed " << trimmed;
    }
}

struct ValueFamily {
    const char* name;
    std::function<double(std::mt19937_64&)> draw;
};

double randomSign(std::mt19937_64& r) { return r() & 1 ? -1.0 : 1.0; }

double anyDouble(std::mt19937_64& random, int lowExponent, int highExponent) {
    std::uniform_int_distribution<int> exponent(lowExponent, highExponent);
    const double mantissa = std::uniform_real_distribution<double>(1, 2)(random);
    const double value = std::ldexp(mantissa, exponent(random));
    return random() & 1 ? -value : value;
}

const ValueFamily families[] = {
    {"doubles of every magnitude", [](std::mt19937_64& r) { return anyDouble(r, -1074, 1023); }},
    {"doubles near the units", [](std::mt19937_64& r) { return anyDouble(r, -30, 60); }},
    {"floats near the units",
     [](std::mt19937_64& r) { return static_cast<double>(static_cast<float>(anyDouble(r, -30, 60))); }},
    // m / 2^k: exact halves at every decimal place up to k.
    {"binary fractions",
     [](std::mt19937_64& r) {
         const double m = static_cast<double>(r() % 100000000);
         return std::ldexp(randomSign(r) * m, -static_cast<int>(r() % 20));
     }},
    // Decimals as typed: n / 10^k lands just beside a half, as 45.35 does.
    {"decimal texts",
     [](std::mt19937_64& r) {
         const double n = static_cast<double>(r() % 2000000000);
         const double value = n / std::pow(10.0, static_cast<double>(r() % 12));
         return r() & 1 ? value : static_cast<double>(static_cast<float>(value));
     }},
    // Whole numbers with a half in the digit after the seventh or sixteenth.
    {"whole halves",
     [](std::mt19937_64& r) {
         const double n = static_cast<double>(r() % 100000000) * 10 + 5;
         return randomSign(r) * n * std::pow(10.0, static_cast<double>(r() % 12));
     }},
    // Around powers of ten, where a rounding carries into a new digit.
    {"beside powers of ten",
     [](std::mt19937_64& r) {
         const double power = std::pow(10.0, static_cast<double>(static_cast<int>(r() % 40) - 20));
         const double nines = power * (1 - std::pow(10.0, -static_cast<double>(1 + r() % 17)));
         const auto steps = static_cast<std::int64_t>(r() % 9) - 4;
         return std::bit_cast<double>(std::bit_cast<std::int64_t>(r() & 1 ? nines : power) + steps);
     }},
};

TEST(NumberTextsAgainstOracle, EveryFamily) {
    std::mt19937_64 random(23);
    for (const ValueFamily& family : families) {
        SCOPED_TRACE(family.name);
        for (int i = 0; i < 20000; ++i) {
            expectAllAgree(family.draw(random));
            if (HasFatalFailure()) return;
        }
    }
}

std::string randomLocator(std::mt19937_64& r) {
    return {static_cast<char>('A' + r() % 18), static_cast<char>('A' + r() % 18), static_cast<char>('0' + r() % 10),
            static_cast<char>('0' + r() % 10), static_cast<char>('A' + r() % 24), static_cast<char>('A' + r() % 24)};
}

// What the programs and qthcalc print: the values of real paths.
template <class R>
void expectPathValuesAgree(std::mt19937_64& random) {
    for (int i = 0; i < 10000; ++i) {
        const auto own = geometry::stationAt<R>(randomLocator(random));
        const auto correspondent = geometry::stationAt<R>(randomLocator(random));
        const auto path = geometry::solvePath(own, correspondent);
        for (const R value : {path.qrbKm, path.ownAzimuth, path.ownAzimuthTurned, path.correspondentAzimuth,
                              own.latitude, correspondent.longitude}) {
            expectAllAgree(value);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(NumberTextsAgainstOracle, PathValuesOfBothEditions) {
    std::mt19937_64 random(1947);
    expectPathValuesAgree<float>(random);
    expectPathValuesAgree<double>(random);
}

TEST(NumberTextsAgainstOracle, SpecialValues) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const double value : {0.0,
                               -0.0,
                               inf,
                               -inf,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::max(),
                               -std::numeric_limits<double>::max(),
                               9223372036854775808.0,
                               9223372036854774784.0,
                               0.05,
                               0.25,
                               0.5,
                               999.95,
                               999.96,
                               9999999.5,
                               1234566.5,
                               12345665.0,
                               123456650000.0}) {
        expectAllAgree(value);
    }
}

}  // namespace
}  // namespace editions
