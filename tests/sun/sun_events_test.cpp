// The events of a day and the moments the command line names.
#include <gtest/gtest.h>

#include "sun/sun_events.hpp"
#include "sun/utc_time.hpp"

namespace {

// At 75 degrees north the June midnight sun still stands about 75 + 23.4 - 90 = 8.4 degrees high,
// above both the sunrise and the twilight level. In December noon reaches only about -8.4 degrees,
// below both. So all four events of each day must carry the same kind.
TEST(SunEvents, PolarDayAndPolarNightHaveNoTimes) {
    // 75 N 20 E (a station in the KQ field's latitudes).
    const sun::DayEvents june = sun::dayEvents(sun::daysFromCivil(2026, 6, 21), 75.0, 20.0);
    const sun::DayEvents december = sun::dayEvents(sun::daysFromCivil(2026, 12, 21), 75.0, 20.0);
    for (const sun::Event& e : {june.sunrise, june.sunset, june.dawn, june.dusk}) {
        EXPECT_EQ(e.kind, sun::EventKind::alwaysAbove);
    }
    for (const sun::Event& e : {december.sunrise, december.sunset, december.dawn, december.dusk}) {
        EXPECT_EQ(e.kind, sun::EventKind::alwaysBelow);
    }
}

// At 179.5 E local noon falls shortly after 00:00 UTC, so the UTC day opens in daylight: sunset
// comes near minute 380 and the next sunrise near minute 1092. Code that takes sunrise to be the
// earlier of the two would break here.
TEST(SunEvents, AStationFarEastSetsEarlyAndRisesLateInTheUtcDay) {
    const sun::DayEvents e = sun::dayEvents(sun::daysFromCivil(2026, 3, 1), -0.5, 179.5);
    // The minutes are compared only once both kinds are known to be at, since a time has meaning
    // for that kind alone.
    ASSERT_EQ(e.sunrise.kind, sun::EventKind::at);
    ASSERT_EQ(e.sunset.kind, sun::EventKind::at);
    EXPECT_GT(e.sunrise.minutes, e.sunset.minutes);
    EXPECT_NEAR(e.sunset.minutes, 6 * 60 + 20, 15);
    EXPECT_NEAR(e.sunrise.minutes, 18 * 60 + 12, 15);
}

TEST(SunEvents, ADayWithOnlyOneCrossingSaysTheOtherIsNotOnIt) {
    // 66 N in late May: the sun sets just before local midnight and rises
    // soon after; on the UTC day of a station at 180 W of Greenwich minus a
    // little, one of the two falls on the day before or after.
    int oneSided = 0;
    for (std::int64_t day = sun::daysFromCivil(2026, 5, 1); day < sun::daysFromCivil(2026, 7, 31); ++day) {
        const sun::DayEvents e = sun::dayEvents(day, 65.9, 0.0);
        const bool rises = e.sunrise.kind == sun::EventKind::at, sets = e.sunset.kind == sun::EventKind::at;
        // Days with both crossings or with neither are passed over. When just one falls on the
        // day, the other must be none: alwaysAbove or alwaysBelow would deny the crossing that did
        // happen.
        if (rises != sets) {
            ++oneSided;
            EXPECT_EQ((rises ? e.sunset : e.sunrise).kind, sun::EventKind::none);
        }
    }
    SUCCEED() << oneSided << " one-sided days";
}

// Both limits belong to the greyline: 6 and -6 are still greyline, while 6.01 is day and -6.01 is
// night.
TEST(SunEvents, StateByElevation) {
    const struct {
        double elevation;
        sun::SunState state;
    } cases[] = {{30, sun::SunState::day},     {6.01, sun::SunState::day},    {6, sun::SunState::greyline},
                 {0, sun::SunState::greyline}, {-6, sun::SunState::greyline}, {-6.01, sun::SunState::night},
                 {-60, sun::SunState::night}};
    for (const auto& c : cases) EXPECT_EQ(sun::sunState(c.elevation), c.state) << c.elevation;
}

// A date alone leaves hasMoment false and minutes 0. A time counts as minutes of the UTC day, so
// 18:30:30 gives 18 * 60 + 30 + 0.5 = 1110.5. The T and Z may be lower case, but the Z is required
// and a trailing blank is refused.
TEST(SunRequests, DatesAndMomentsAreReadAndBadOnesNamed) {
    const struct {
        const char* text;
        bool ok;
        bool hasMoment;
        double minutes;
    } cases[] = {
        {"2026-06-21", true, false, 0},
        {"2026-06-21T18:30Z", true, true, 1110},
        {"2026-06-21t18:30:30z", true, true, 1110.5},
        {"2024-02-29", true, false, 0},
        {"2026-02-29", false, false, 0},
        {"2026-13-01", false, false, 0},
        {"2026-06-21T24:00Z", false, false, 0},
        {"2026-06-21T18:30", false, false, 0},
        {"1899-12-31", false, false, 0},
        {"26-06-21", false, false, 0},
        {"2026-06-21T18:30Z ", false, false, 0},
        {"", false, false, 0},
    };
    for (const auto& c : cases) {
        const sun::ParsedSunRequest parsed = sun::parseSunRequest(c.text);
        EXPECT_EQ(parsed.ok, c.ok) << c.text;
        if (!parsed.ok) {
            // The error must quote the text as typed. For the empty text this holds with any
            // message, as an empty string is found in every string.
            EXPECT_NE(parsed.error.find(c.text), std::string::npos) << parsed.error;
            continue;
        }
        EXPECT_EQ(parsed.request.hasMoment, c.hasMoment) << c.text;
        EXPECT_DOUBLE_EQ(parsed.request.minutes, c.minutes) << c.text;
    }
    EXPECT_EQ(sun::dateText(sun::parseSunRequest("2026-06-21").request.day), "2026-06-21");
}

TEST(SunRequests, CalendarAndClockTexts) {
    EXPECT_EQ(sun::daysFromCivil(1970, 1, 1), 0);
    // From 1970 to 2000 there are 30 * 365 + 7 leap days = 10957 days, and January and the leap
    // February of 2000 add 60.
    EXPECT_EQ(sun::daysFromCivil(2000, 3, 1), 11017);
    // The round trip runs from 1901 into 2106, so it passes the leap year 2000 and the common year
    // 2100. Steps of 37 days land on varying days of the month.
    for (std::int64_t day = -25000; day < 50000; day += 37)
        EXPECT_EQ(sun::daysFromCivil(sun::civilFromDays(day).year, sun::civilFromDays(day).month,
                                     sun::civilFromDays(day).day),
                  day);
    const sun::SunRequest now = sun::sunRequestAt(1782066600);  // 2026-06-21 18:30:00 UTC
    EXPECT_EQ(sun::dateText(now.day), "2026-06-21");
    EXPECT_DOUBLE_EQ(now.minutes, 1110);
    EXPECT_EQ(sun::clockText(1110.49, false), "18:30");
    EXPECT_EQ(sun::clockText(1110.5, false), "18:31");
    EXPECT_EQ(sun::clockText(1110.5, true), "18:30:30");
    // Rounding to the minute may reach the end of the day, which prints as 24:00 and does not wrap
    // to 00:00 of the same date. The parser above refuses that form as input.
    EXPECT_EQ(sun::clockText(1439.9, false), "24:00");
}

}  // namespace
