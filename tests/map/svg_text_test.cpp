/*
 * Pins down how values are written into the SVG text: numbers are rounded to one decimal, with NaN
 * and tiny negative values written as 0, while strings have markup escaped.
 */
#include "map/svg_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(SvgText, NumbersHaveOneDecimalAtMostAndNeverANegativeZero) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {-0.04, "0"},
        {12.5, "12.5"},
        {12.54, "12.5"},
        {12.56, "12.6"},
        {-3, "-3"},
        {399.99, "400"},
        {9999.95, "10000"},
        {1234567.8, "1234567.8"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(map::svgNumber(c.value), c.text) << c.value;
}

TEST(SvgText, MarkupCharactersAndForbiddenControlsAreEscaped) {
    EXPECT_EQ(map::xmlEscaped("QRB 292 Km  260.7°"), "QRB 292 Km  260.7°");
    EXPECT_EQ(map::xmlEscaped("a<b>&\"c\"'d'"), "a&lt;b&gt;&amp;&quot;c&quot;&apos;d&apos;");
    // The control character becomes U+FFFD, the three bytes EF BF BD in UTF-8; the tab is allowed
    // in XML and stays.
    EXPECT_EQ(map::xmlEscaped(std::string("x\x01y\tz", 5)), "x\xEF\xBF\xBDy\tz");
}

}  // namespace
