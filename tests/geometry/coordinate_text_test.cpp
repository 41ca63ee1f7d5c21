/*
 * Follows a typed coordinate from its validity check, through parsing into signed degrees, to the
 * degree, minute and second texts of the menu and panel layouts. The checks run once, as they give
 * a verdict and no real; parsing and formatting run for the real of each edition, with extra
 * single-precision cases. Parsing is tested apart from checking, so it also gets a text the check
 * rejects. The string-returning formatters, pinned by literal texts, then serve as the reference
 * for those that write through a pointer.
 */
#include "geometry/coordinate_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>

#include "editions.hpp"

namespace {

using geometry::DmsLayout;
using geometry::TextCheck;

TEST(CheckCoordinateText, LimitsAreInclusiveOnEachPartAndOnTheTotalAndSeparatorsWin) {
    struct Case {
        const char* text;
        TextCheck latitude;
    };
    // Minutes and seconds may each be 60, and the sum decides at the pole: 89 59 60 is 89 + 59/60
    // + 60/3600 = 90 and passes, while 89 60 01 is one second beyond and fails.
    const Case latitudes[] = {
        {"12 34 56 S", TextCheck::valid},
        {"45 60 60 N", TextCheck::valid},
        {"90 00 00 N", TextCheck::valid},  // the pole itself
        {"89 60 00 S", TextCheck::valid},  // 90 in all
        {"89 59 60 N", TextCheck::valid},
        {"90 00 01 N", TextCheck::badValue},  // each part within its limit, the total beyond the pole
        {"90 59 59 N", TextCheck::badValue},
        {"90 60 60 S", TextCheck::badValue},
        {"89 60 01 N", TextCheck::badValue},
        {"89 59 61 N", TextCheck::badValue},
        {"91 00 00 N", TextCheck::badValue},
        {"45 61 00 N", TextCheck::badValue},
        {"45 00 61 N", TextCheck::badValue},
        {"12-34 56 S", TextCheck::badSeparator},
        {"12 34.56 S", TextCheck::badSeparator},
        {"12 34 56-S", TextCheck::badSeparator},
        {"99 34 56_N", TextCheck::badSeparator},  // separator fault over a bad value
        {"1x 34 56 N", TextCheck::badValue},      // not a number
        {"12 34 56 ", TextCheck::badSeparator},   // too short
        {"", TextCheck::badSeparator},
    };
    for (const Case& c : latitudes) EXPECT_EQ(geometry::checkLatitudeText(c.text), c.latitude) << c.text;

    // The latitude member here holds the verdict expected of a longitude. Degrees take three
    // digits, so the last text is one character short and counts as a separator fault, not a bad
    // value.
    const Case longitudes[] = {
        {"098 07 06 W", TextCheck::valid},        {"180 00 00 W", TextCheck::valid},
        {"179 60 00 E", TextCheck::valid},        {"180 00 01 E", TextCheck::badValue},
        {"180 30 00 E", TextCheck::badValue},     {"180 60 60 W", TextCheck::badValue},
        {"179 59 61 W", TextCheck::badValue},     {"181 00 00 E", TextCheck::badValue},
        {"179 61 00 E", TextCheck::badValue},     {"179 00 61 E", TextCheck::badValue},
        {"179x00 00 E", TextCheck::badSeparator}, {"200 00 00+E", TextCheck::badSeparator},
        {"12 34 56 S", TextCheck::badSeparator},  // a latitude-length text
    };
    for (const Case& c : longitudes) EXPECT_EQ(geometry::checkLongitudeText(c.text), c.latitude) << c.text;
}

template <class R>
class CoordinateText : public ::testing::Test {};
TYPED_TEST_SUITE(CoordinateText, geometry_test::Editions);

TYPED_TEST(CoordinateText, ParsesToSignedDegreesStoredOnce) {
    using R = TypeParam;
    // Each expected value is summed in long double and cast to R once, and the comparison has no
    // tolerance, so rounding to R at every part could miss the last bit.
    EXPECT_EQ(geometry::parseLatitudeText<R>("12 34 56 S"), static_cast<R>(-(12 + 34.0L / 60 + 56.0L / 3600)));
    EXPECT_EQ(geometry::parseLongitudeText<R>("098 07 06 W"), static_cast<R>(-(98 + 7.0L / 60 + 6.0L / 3600)));
    // Parsing sets no limit of its own: this text, a badValue to checkLongitudeText, still gives
    // 180 + 60/60 + 60/3600 = 181 + 1/60, negative for west.
    EXPECT_EQ(geometry::parseLongitudeText<R>("180 60 60 W"), static_cast<R>(-(181 + 1.0L / 60)));
    EXPECT_EQ(geometry::parseLatitudeText<R>("45 60 60 n"), static_cast<R>(46 + 1.0L / 60));
    EXPECT_EQ(geometry::parseLatitudeText<R>("00 00 01 s"), static_cast<R>(-1.0L / 3600));
    EXPECT_EQ(geometry::parseLongitudeText<R>("001 00 00 E"), R{1});
}

TEST(CoordinateText, SinglePrecisionParse) { EXPECT_EQ(geometry::parseLatitudeText<float>("12 34 56 S"), -12.582222f); }

TYPED_TEST(CoordinateText, DisplayTextsOfBothLayouts) {
    using R = TypeParam;
    struct Case {
        bool latitude;
        long double value;
        const char* menu;
        const char* panel;
    };
    // The escape takes exactly four hex digits, so a 51 straight after 00B0 is the minutes. The
    // menu layout puts one space before each number, the panel layout pads minutes and seconds to
    // two characters. For 33.8541667, .8541667 * 60 = 51.25 gives 51 minutes and 15 seconds.
    // Negative zero must read N or E, so the sign bit alone can't choose the letter.
    const Case cases[] = {
        {true, 52.0208333333333333L, " 52\u00B0 1' 15''N", " 52\u00B0 1'15\" N"},
        {true, -33.8541666666666667L, " 33\u00B0 51' 15''S", " 33\u00B051'15\" S"},
        {false, 151.2083333333333333L, " 151\u00B0 12' 30''E", "151\u00B012'30\" E"},
        {false, -71.125L, " 71\u00B0 7' 30''W", " 71\u00B0 7'30\" W"},
        {false, -4.0416666666666667L, " 4\u00B0 2' 30''W", " 4\u00B0 2'30\" W"},
        {true, 0.0L, " 0\u00B0 0' 0''N", " 0\u00B0 0' 0\" N"},
        {true, -0.0L, " 0\u00B0 0' 0''N", " 0\u00B0 0' 0\" N"},
        {false, -0.0L, " 0\u00B0 0' 0''E", " 0\u00B0 0' 0\" E"},
    };
    for (const Case& c : cases) {
        const R value = static_cast<R>(c.value);
        if (c.latitude) {
            EXPECT_EQ(geometry::formatLatitude(value, DmsLayout::menuLayout), c.menu) << c.menu;
            EXPECT_EQ(geometry::formatLatitude(value, DmsLayout::panelLayout), c.panel) << c.panel;
        } else {
            EXPECT_EQ(geometry::formatLongitude(value, DmsLayout::menuLayout), c.menu) << c.menu;
            EXPECT_EQ(geometry::formatLongitude(value, DmsLayout::panelLayout), c.panel) << c.panel;
        }
    }
}

// Written through a pointer, the texts are those formatted and keep to
// their room, whatever the value (the largest held whole part is 9 digits).
TYPED_TEST(CoordinateText, WrittenTextsKeepToTheirRoom) {
    using R = TypeParam;
    const R values[] = {R{180}, R{-180}, R{90}, R{99.99999f}, R{9.999999f}, R{1e8f}, R{-12345678.0f},
                        std::numeric_limits<R>::max(), std::numeric_limits<R>::infinity(),
                        std::numeric_limits<R>::quiet_NaN()};
    for (const R value : values) {
        for (const DmsLayout layout : {DmsLayout::menuLayout, DmsLayout::panelLayout}) {
            // The eight bytes past dmsTextRoom are a guard: a text that runs over by up to that
            // many changes the filler there and stays inside the array.
            char text[geometry::dmsTextRoom + 8];
            std::fill(std::begin(text), std::end(text), '\x7f');
            const std::string latitude(text, geometry::putLatitude(text, value, layout));
            EXPECT_EQ(latitude, geometry::formatLatitude(value, layout)) << value;
            const std::string longitude(text, geometry::putLongitude(text, value, layout));
            EXPECT_EQ(longitude, geometry::formatLongitude(value, layout)) << value;
            EXPECT_LE(std::max(latitude.size(), longitude.size()), geometry::dmsTextRoom);
            // Looked at after both calls, so an overrun by either text shows.
            EXPECT_TRUE(std::all_of(text + geometry::dmsTextRoom, std::end(text), [](char c) { return c == '\x7f'; }));
        }
    }
    EXPECT_EQ(geometry::formatLatitude(R{-12345678.0f}, DmsLayout::menuLayout), " 12345678\u00B0 0' 0''S");
}

TEST(CoordinateText, SinglePrecisionSecondsReachSixtyWithoutCarry) {
    // The nearest float to 46 + 1/60 lies just below it, near 46.0166664: its 0.99998 minutes are
    // cut to 0, and the remaining 59.999 seconds round to 60.
    const float parsed = geometry::parseLatitudeText<float>("45 60 60 N");
    EXPECT_EQ(parsed, 46.016666f);
    EXPECT_EQ(geometry::formatLatitude(parsed, DmsLayout::menuLayout), " 46\u00B0 0' 60''N");
}

}  // namespace
