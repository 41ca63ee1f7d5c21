// The sun library against python3-ephem, an independent ephemeris: the
// events of a day within a minute over a grid of stations (up to 70
// degrees) and dates through a year, the sun's place within 0.1 degree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sun/solar_position.hpp"
#include "sun/sun_events.hpp"
#include "sun/utc_time.hpp"

namespace {

// Runs the reference on the query lines, one answer line each.
std::vector<std::string> askEphem(const std::vector<std::string>& queries) {
    // mkstemp writes the unique name into this array, so it must be writable and end in the six X.
    char path[] = "/tmp/sun-reference-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    close(fd);
    {
        // The inner scope closes the stream, and so flushes the queries, before the script opens
        // the file.
        std::ofstream file(path);
        for (const std::string& query : queries) file << query << '\n';
    }
    const std::string command = std::string("/usr/bin/python3 ") + SUN_REFERENCE_SCRIPT + " < " + path;
    std::vector<std::string> answers;
    // popen goes through the shell, which handles the input redirection. If the file or the pipe
    // cannot be had, the result is empty and the callers' size check fails the test.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe)) answers.emplace_back(line);
        pclose(pipe);
    }
    std::remove(path);
    return answers;
}

std::string ephemDate(std::int64_t day) {
    const sun::CivilDate d = sun::civilFromDays(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", d.year, d.month, d.day);
    return text;
}

// These words are compared with the script's output as plain text, so they must stay the same on
// both sides. A crossing gives only "at"; its time is compared as a number.
std::string eventWord(const sun::Event& event) {
    switch (event.kind) {
        case sun::EventKind::alwaysAbove: return "above";
        case sun::EventKind::alwaysBelow: return "below";
        case sun::EventKind::none: return "none";
        case sun::EventKind::at: break;
    }
    return "at";
}

// How far the sun's highest or lowest point of the day stays from a level:
// where it grazes the level, the two ephemerides may fairly disagree on
// whether it is crossed at all.
double grazingMargin(std::int64_t day, double latitude, double longitude, double level) {
    double highest = -90, lowest = 90;
    // Both midnights are sampled. With 5-minute steps the true extreme is at most 2.5 minutes from
    // a sample, which near the horizon costs about 0.003 degree, far less than the 0.1 degree the
    // caller allows.
    for (int minute = 0; minute <= 1440; minute += 5) {
        const double e = sun::sunInSky(sun::solarPosition({day, double(minute)}), latitude, longitude).elevation;
        highest = std::max(highest, e);
        lowest = std::min(lowest, e);
    }
    // For a level of -6 and a highest point of -5.95 the margin is 0.05, which the caller treats
    // as grazing.
    return std::min(std::abs(highest - level), std::abs(lowest - level));
}

// Degrees, north and east positive.
struct Station {
    double latitude, longitude;
};

TEST(SunReference, EventsOfTheDayWithinAMinuteOfEphem) {
    const std::vector<Station> stations = {
        {52.02, 4.04}, {-33.9, 18.4}, {0.0, 179.5},   {64.1, -21.9}, {69.6, 18.9},   {-54.8, -68.3},
        {60.2, 24.9},  {35.7, 139.7}, {-66.5, 110.5}, {45.5, -73.6}, {21.3, -157.9}, {-12.05, -77.04},
    };
    const std::int64_t first = sun::daysFromCivil(2026, 1, 3);
    std::vector<std::string> queries;
    struct Case {
        Station station;
        std::int64_t day;
    };
    std::vector<Case> cases;
    for (const Station& s : stations) {
        // Steps of 9 days give 41 dates for each of the 12 stations: 492 queries with four events
        // each.
        for (std::int64_t day = first; day < first + 365; day += 9) {
            char query[96];
            std::snprintf(query, sizeof query, "events %.4f %.4f %s", s.latitude, s.longitude, ephemDate(day).c_str());
            queries.emplace_back(query);
            cases.push_back({s, day});
        }
    }
    const std::vector<std::string> answers = askEphem(queries);
    // Answers are matched to queries by index alone, so one missing or extra line would shift all
    // that follow; the test stops here instead.
    ASSERT_EQ(answers.size(), queries.size()) << "python3-ephem did not answer (is python3-ephem installed?)";
    int compared = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const sun::DayEvents ours = sun::dayEvents(c.day, c.station.latitude, c.station.longitude);
        // This order must match the order of the four words on an answer line, and levels runs
        // parallel to it.
        const sun::Event* events[] = {&ours.sunrise, &ours.sunset, &ours.dawn, &ours.dusk};
        const double levels[] = {sun::sunriseElevation, sun::sunriseElevation, sun::civilTwilightElevation,
                                 sun::civilTwilightElevation};
        std::istringstream words(answers[i]);
        for (int k = 0; k < 4; ++k) {
            std::string word;
            words >> word;
            const bool grazing = grazingMargin(c.day, c.station.latitude, c.station.longitude, levels[k]) < 0.1;
            const std::string ourWord = eventWord(*events[k]);
            SCOPED_TRACE(queries[i] + " event " + std::to_string(k) + ": ephem " + word + ", ours " + ourWord + " " +
                         std::to_string(events[k]->minutes));
            // The reference finds no crossing. Our word must then be the same, unless the sun
            // grazes the level.
            if (word == "above" || word == "below" || word == "none") {
                if (!grazing) {
                    EXPECT_EQ(ourWord, word);
                }
                continue;
            }
            // The reverse case: the reference gives a time and we have none, which only grazing
            // excuses.
            if (ourWord != "at") {
                EXPECT_TRUE(grazing);
                continue;
            }
            // When both sides have a time, the one-minute limit holds even on a grazing day.
            EXPECT_NEAR(events[k]->minutes, std::stod(word), 1.0);
            ++compared;
        }
    }
    // Of the 1968 events some have no time on polar days. This floor keeps the test from passing
    // when few times were really compared.
    EXPECT_GT(compared, 1500);
}

TEST(SunReference, ElevationAzimuthAndSubsolarPointWithinATenthOfADegree) {
    std::vector<std::string> queries;
    struct Case {
        Station station;
        sun::UtcMoment moment;
    };
    std::vector<Case> cases;
    const std::int64_t first = sun::daysFromCivil(2026, 1, 1);
    // A fixed seed makes the same 400 cases on every run, so a failure can be repeated. The
    // unsigned product wraps by definition, and 24 of its upper bits become a fraction from 0 to
    // 1.
    unsigned seed = 12345;
    auto next = [&seed](double low, double high) {
        seed = seed * 1103515245u + 12345u;
        return low + (high - low) * ((seed >> 8) & 0xffffff) / double(0xffffff);
    };
    for (int i = 0; i < 400; ++i) {
        // Braced initialisers are evaluated from left to right, so the draws go to latitude,
        // longitude, day and minute in a fixed order.
        const Case c = {{next(-80, 80), next(-180, 180)}, {first + std::int64_t(next(0, 365)), next(0, 1440)}};
        // The query carries whole seconds, so the moment is rounded first and the rounded value is
        // stored in the case: 1110.504 minutes become 66630 s, sent as 18:30:30 and kept as
        // 1110.5. Both sides then compute the same instant.
        const long seconds = std::lround(c.moment.minutes * 60);
        char query[128];
        std::snprintf(query, sizeof query, "sky %.6f %.6f %s %02ld:%02ld:%02ld", c.station.latitude,
                      c.station.longitude, ephemDate(c.moment.day).c_str(), seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
        queries.emplace_back(query);
        std::snprintf(query, sizeof query, "subsolar %s %02ld:%02ld:%02ld", ephemDate(c.moment.day).c_str(),
                      seconds / 3600, seconds / 60 % 60, seconds % 60);
        queries.emplace_back(query);
        cases.push_back({c.station, {c.moment.day, static_cast<double>(seconds) / 60.0}});
    }
    const std::vector<std::string> answers = askEphem(queries);
    ASSERT_EQ(answers.size(), queries.size()) << "python3-ephem did not answer (is python3-ephem installed?)";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const sun::SolarPosition position = sun::solarPosition(c.moment);
        const sun::SunInSky sky = sun::sunInSky(position, c.station.latitude, c.station.longitude);
        double elevation = 0, azimuth = 0, subLatitude = 0, subLongitude = 0;
        // Each case made two queries, sky and then subsolar, so its answers lie at 2i and 2i + 1.
        std::istringstream(answers[2 * i]) >> elevation >> azimuth;
        std::istringstream(answers[2 * i + 1]) >> subLatitude >> subLongitude;
        SCOPED_TRACE(queries[2 * i]);
        EXPECT_NEAR(sky.elevation, elevation, 0.1);
        // Near the zenith and the nadir azimuth is ill-defined: at 80 degrees a shift of 0.1
        // degree on the sky can already turn it by 0.1 / cos 80 = 0.58 degree.
        if (std::abs(elevation) < 80) {
            // The remainder takes the short way round the circle: 359.97 against 0.02 differs by
            // -0.05, not 359.95.
            EXPECT_NEAR(std::remainder(sky.azimuth - azimuth, 360.0), 0.0, 0.1);
        }
        EXPECT_NEAR(position.subsolarLatitude, subLatitude, 0.05);
        // The same wrap serves longitudes on either side of the 180 degree meridian.
        EXPECT_NEAR(std::remainder(position.subsolarLongitude - subLongitude, 360.0), 0.0, 0.05);
    }
}

}  // namespace
