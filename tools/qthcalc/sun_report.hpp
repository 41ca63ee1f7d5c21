// The sun at both ends of a path (--sun): the events of the UTC day at each
// station and, for a moment, each one's state (day, greyline, night), in the
// three output forms.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "sun/sun_events.hpp"
#include "sun/utc_time.hpp"
#include "tools/qthcalc/columns.hpp"

namespace qthcalc {

struct StationSun {
    sun::DayEvents events;
    sun::SunInSky sky;  // with a moment only
};

struct SunReport {
    sun::SunRequest request;
    StationSun own, correspondent;
};

// Latitudes and longitudes in degrees, north and east positive: the centres
// of the two locators.
SunReport computeSun(const sun::SunRequest& request, double ownLatitude, double ownLongitude,
                     double correspondentLatitude, double correspondentLongitude);

// Lines for the text form, times to the minute.
std::string sunText(const SunReport& report);

// The columns the sun adds to a table form, after the path's: for a date,
// and for a moment (its time, and each station's state and sun).
inline constexpr std::array<Column, 9> sunDayColumns = {{
    {"sun_date"},
    {"own_sunrise"},
    {"own_sunset"},
    {"own_dawn"},
    {"own_dusk"},
    {"correspondent_sunrise"},
    {"correspondent_sunset"},
    {"correspondent_dawn"},
    {"correspondent_dusk"},
}};
inline constexpr std::array<Column, 16> sunMomentColumns = {{
    {"sun_date"},
    {"sun_time"},
    {"own_sunrise"},
    {"own_sunset"},
    {"own_dawn"},
    {"own_dusk"},
    {"own_state"},
    {"own_sun_elevation"},
    {"own_sun_azimuth"},
    {"correspondent_sunrise"},
    {"correspondent_sunset"},
    {"correspondent_dawn"},
    {"correspondent_dusk"},
    {"correspondent_state"},
    {"correspondent_sun_elevation"},
    {"correspondent_sun_azimuth"},
}};

std::size_t sunCells(const SunReport& report, CellTexts& texts, std::span<Cell> cells);

// The title line of a map's night side.
std::string sunMapLabel(const sun::SunRequest& request);
// The moment a map's night side shows: the request's moment, or noon UTC
// of its day.
sun::UtcMoment sunMapMoment(const sun::SunRequest& request);

}  // namespace qthcalc
