// qthcalc --sun: the sun at both ends of a path in the three forms, in
// batch and on the map, and the moments it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_io.hpp"
#include "geometry/locator_precision.hpp"
#include "sun/sun_events.hpp"
#include "sun/utc_time.hpp"

namespace {

using qthcalc_test::FakeStreams;
using qthcalc_test::split;

// The value of a tsv column by its name, in the first row.
std::string column(const std::string& tsv, const std::string& name) {
    // Both the rows and the cells are read with at(), so output without a data row, or a row
    // shorter than its header, throws and fails the test instead of reading past the end.
    const std::vector<std::string> lines = split(tsv, '\n');
    const std::vector<std::string> names = split(lines.at(0), '\t');
    const std::vector<std::string> values = split(lines.at(1), '\t');
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return values.at(i);
    }
    // A missing column comes back as a text no cell would hold, so the caller's comparison fails
    // and prints the name that was looked for.
    return "(no column " + name + ")";
}

TEST(QthcalcSun, TextAddsBothStationsAfterThePath) {
    FakeStreams s;
    // Six-character locators stand for their centre: JO22AA starts at 52 N 4 E, and half of its
    // 2'30" by 5' gives the 52°1'15" and 4°2'30" expected below.
    EXPECT_EQ(s.run({"--sun=2026-06-21T18:30Z", "JO22AA", "IO91WM"}), 0);
    // The whole output is compared, so an extra line, a changed order or a shifted column fails
    // too. The second own azimuth is the opposite bearing: 260.7 - 180 = 80.7.
    EXPECT_EQ(s.output,
              "Locator Proprio           JO22AA   52\u00B0 1'15\" N   4\u00B0 2'30\" E\n"
              "Locator Corrispondente    IO91WM   51\u00B031'15\" N   0\u00B0 7'30\" W\n"
              "QRB                       292 Km\n"
              "Azimut Proprio            260.7\u00B0/ 80.7\u00B0\n"
              "Azimut Corrispondente     77.4\u00B0\n"
              "Sole (UTC)                2026-06-21 18:30\n"
              "Sole Proprio              alba 03:23  tramonto 20:08  crepuscolo civile 02:34-20:57\n"
              "                          giorno (sole sopra +6\u00B0): elevazione 11.8\u00B0, azimut 293.1\u00B0\n"
              "Sole Corrispondente       alba 03:43  tramonto 20:22  crepuscolo civile 02:55-21:09\n"
              "                          giorno (sole sopra +6\u00B0): elevazione 14.0\u00B0, azimut 290.1\u00B0\n");
    EXPECT_EQ(s.error, "");
}

TEST(QthcalcSun, PolarDayAndNightAreSaidSoInEveryForm) {
    struct Case {
        const char* when;
        const char* text;   // the correspondent's line in the text form
        const char* value;  // its sunrise in tsv
    };
    // At 75.5 N the June sun at midnight still stands near 75.5 + 23.4 - 90 = 8.9° above the
    // horizon. In December its noon height is about 90 - 75.5 - 23.4 = -8.9°, below the -6° of
    // civil twilight, so even dawn and dusk have no time.
    const Case cases[] = {
        {"--sun=2026-06-21", "Sole Corrispondente       sole di mezzanotte\n", "midnight sun"},
        {"--sun=2026-12-21", "Sole Corrispondente       notte polare\n", "polar night"},
    };
    for (const Case& c : cases) {
        FakeStreams text, tsv, json;
        EXPECT_EQ(text.run({c.when, "JO22AA", "KQ35"}), 0);  // KQ35: 75.5 N
        EXPECT_NE(text.output.find(c.text), std::string::npos) << text.output;
        EXPECT_EQ(tsv.run({c.when, "--format=tsv", "JO22AA", "KQ35"}), 0);
        // All four events carry the same words in place of a clock time; none is left empty.
        for (const char* name :
             {"correspondent_sunrise", "correspondent_sunset", "correspondent_dawn", "correspondent_dusk"}) {
            EXPECT_EQ(column(tsv.output, name), c.value) << name;
        }
        EXPECT_EQ(json.run({c.when, "--format=json", "JO22AA", "KQ35"}), 0);
        EXPECT_NE(json.output.find(std::string("\"correspondent_sunrise\":\"") + c.value + "\""), std::string::npos)
            << json.output;
    }
}

// The expected times come from the sun library itself, so this pins the point and the day the
// command hands to it, not the astronomy.
TEST(QthcalcSun, TimesAreThoseOfTheLocatorsCentreToTheSecond) {
    FakeStreams s;
    EXPECT_EQ(s.run({"--sun=2026-03-20T05:00Z", "--format=tsv", "JO22", "RE78"}), 0);
    const std::int64_t day = sun::daysFromCivil(2026, 3, 20);
    const struct {
        const char* locator;
        const char* prefix;
    } stations[] = {{"JO22", "own_"}, {"RE78", "correspondent_"}};
    for (const auto& station : stations) {
        // Four characters make a square of 2° by 1°, so the centres are 52.5 N 5 E for JO22 and
        // 41.5 S 175 E for RE78.
        const geometry::Station<double> centre = geometry::stationAtCentre<double>(station.locator);
        const sun::DayEvents e = sun::dayEvents(day, centre.latitude, centre.longitude);
        EXPECT_EQ(column(s.output, std::string(station.prefix) + "sunrise"), sun::clockText(e.sunrise.minutes, true));
        EXPECT_EQ(column(s.output, std::string(station.prefix) + "dusk"), sun::clockText(e.dusk.minutes, true));
    }
    EXPECT_EQ(column(s.output, "sun_date"), "2026-03-20");
    EXPECT_EQ(column(s.output, "sun_time"), "05:00:00");
    // The state turns on civil twilight, not on sunrise: 05:00 is nine minutes before dawn, hence
    // still night.
    EXPECT_EQ(column(s.output, "own_state"), "night");  // civil dawn in JO22 at 05:09
    // At 175 E the same moment is about 16:40 by the local sun, well before an equinox sunset.
    EXPECT_EQ(column(s.output, "correspondent_state"), "day");
    // RE78 (175 E) sets early in the UTC day and rises late in it.
    EXPECT_GT(column(s.output, "correspondent_sunrise"), column(s.output, "correspondent_sunset"));
}

TEST(QthcalcSun, JsonNumbersAndADateWithoutAMoment) {
    FakeStreams s;
    EXPECT_EQ(s.run({"--sun=2026-12-21T12:00Z", "--format=json", "JO22AA", "IO91WM"}), 0);
    // The searched text spans three neighbouring keys, so their order is checked along with their
    // values.
    EXPECT_NE(s.output.find(",\"sun_date\":\"2026-12-21\",\"sun_time\":\"12:00:00\",\"own_sunrise\":\"07:49:43\""),
              std::string::npos)
        << s.output;
    // Elevation and azimuth stand unquoted, as JSON numbers. The azimuth is just past south
    // because 4° E has its solar noon before 12:00 UTC.
    EXPECT_NE(s.output.find("\"own_state\":\"day\",\"own_sun_elevation\":14.44,\"own_sun_azimuth\":184.28"),
              std::string::npos)
        << s.output;
    FakeStreams dateOnly;
    EXPECT_EQ(dateOnly.run({"--sun=2026-12-21", "--format=json", "JO22AA", "IO91WM"}), 0);
    // Without a time of day the keys that depend on a moment are left out altogether, not written
    // as null.
    EXPECT_EQ(dateOnly.output.find("sun_time"), std::string::npos);
    EXPECT_EQ(dateOnly.output.find("own_state"), std::string::npos);
}

TEST(QthcalcSun, EveryBatchRowCarriesTheSunColumns) {
    FakeStreams s;
    // Three unlike rows: an ordinary path, one with a polar day, whose cells hold words for times,
    // and one with two more fields after the locators.
    s.input = "JO22AA IO91WM\nJO22AA KQ35\nJN55KK JN56KQ 100 200\n";
    EXPECT_EQ(s.run({"--batch", "--format=tsv", "--sun=2026-06-21T12:00Z"}), 0);
    const std::vector<std::string> lines = split(s.output, '\n');
    // ASSERT, not EXPECT, because the lines are indexed below and a short output must stop the
    // test here.
    ASSERT_EQ(lines.size(), 5u);  // header, three rows, the empty end
    const std::size_t columns = split(lines[0], '\t').size();
    EXPECT_NE(lines[0].find("\tsun_date\tsun_time\town_sunrise"), std::string::npos);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(split(lines[i], '\t').size(), columns) << lines[i];
}

TEST(QthcalcSun, TheMapShowsTheNightSideOnlyWhenAsked) {
    FakeStreams withSun, without;
    EXPECT_EQ(withSun.run({"--map=-", "--sun=2026-12-21T16:00Z", "JO22AA", "IO91WM"}), 0);
    EXPECT_EQ(without.run({"--map=-", "JO22AA", "IO91WM"}), 0);
    // The closing quote is part of each searched text, so a longer id that merely begins the same
    // does not count.
    for (const char* id : {"id=\"terminator\"", "id=\"night\"", "id=\"greyline\""}) {
        EXPECT_NE(withSun.output.find(id), std::string::npos) << id;
        EXPECT_EQ(without.output.find(id), std::string::npos) << id;
    }
    EXPECT_NE(withSun.output.find("il 2026-12-21 alle 16:00 UTC"), std::string::npos);
}

TEST(QthcalcSun, RefusesWhatItCannotTake) {
    // Each date fails at a different step: 2026-02-29 has the right shape but 2026 is no leap
    // year, while 2201-01-01 is a real day outside the range. The last case gives one locator,
    // which makes no path.
    const qthcalc_test::RefusedCase cases[] = {
        {{"--sun=2026-02-29", "JO22AA", "IO91WM"}, "--sun: '2026-02-29' is not a day of the calendar"},
        {{"--sun=2026-06-21T25:00Z", "JO22AA", "IO91WM"}, "is not a time of the day"},
        {{"--sun=21/06/2026", "JO22AA", "IO91WM"}, "is neither a date YYYY-MM-DD"},
        {{"--sun=2201-01-01", "JO22AA", "IO91WM"}, "outside the years 1900 to 2100"},
        {{"--sun", "--edi=log.edi"}, "--edi and --sun do not go together"},
        {{"--sun", "JO22AA"}, "--sun"},
    };
    for (const auto& c : cases) qthcalc_test::expectRefused(c);
}

}  // namespace
