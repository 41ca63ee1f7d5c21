#include "tools/qthcalc/station_input.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct AltitudeCase {
    std::string_view text;
    bool ok;
    int metres;
};

// Among them the inputs the fuzzer found: digits enough to overflow an int
// while they were being added up, before the length refused them.
const AltitudeCase altitudeCases[] = {
    {"0", true, 0},
    {"0099", true, 99},
    {"9999", true, 9999},
    {"00001", true, 1},  // leading zeros pad, they add no digit
    {"000000000009999", true, 9999},
    {"00000", true, 0},
    {"010000", false, 0},
    {"10000", false, 0},
    {"05301200009", false, 0},
    {"99999999999999999999", false, 0},
    {"", false, 0},
    {"12a", false, 0},
    {"-1", false, 0},
};

TEST(QthcalcStationInput, AltitudesAreWholeMetresOfAtMostFourDigits) {
    for (const AltitudeCase& c : altitudeCases) {
        const qthcalc::Parsed<int> parsed = qthcalc::parseAltitude(c.text);
        EXPECT_EQ(parsed.ok, c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(parsed.value, c.metres) << c.text;
        else
            EXPECT_FALSE(parsed.error.empty()) << c.text;
    }
}

}  // namespace
