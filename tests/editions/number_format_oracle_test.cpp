// The number texts against the first, digit-by-digit rules (the oracle),
// over values of every kind the rules treat apart: random doubles of every
// magnitude, floats as the menu edition stores them, exact halves at every
// place, near-halves, carries across a power of ten, whole numbers.
#include <gtest/gtest.h>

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
constexpr std::string_view patterns[] = {"###.#", "#####", "#.#", "##.###", ".#", "###.", "[###.#°]", "#.########"};

// Every rule and form on one value; the first difference fails with the
// value in full.
void expectAllAgree(double value) {
    for (const int precision : precisions) {
        ASSERT_EQ(plainNumberText(value, precision), oracle::plainNumberText(value, precision))
            << std::hexfloat << value << " P=" << precision;
        for (const std::string_view pattern : patterns) {
            ASSERT_EQ(fieldText(value, pattern, precision), oracle::fieldText(value, pattern, precision))
                << std::hexfloat << value << " in " << pattern << " P=" << precision;
        }
    }
    ASSERT_EQ(wholeNumberText(value), oracle::wholeNumberText(value)) << std::hexfloat << value;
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
