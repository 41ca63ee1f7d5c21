// The events of one UTC day at a station: sunrise and sunset (the centre of
// the sun at -0.833 degrees: 34' of refraction at the horizon and 16' of
// semi-diameter), civil dawn and dusk (-6 degrees), and the station's state
// at a moment: day, greyline or night.
#pragma once

#include <cstdint>

#include "sun/solar_position.hpp"

namespace sun {

inline constexpr double sunriseElevation = -0.833;
inline constexpr double civilTwilightElevation = -6.0;
// The greyline: the sun between these elevations (geometric, of its centre).
inline constexpr double greylineLow = -6.0;
inline constexpr double greylineHigh = 6.0;

enum class EventKind {
    at,           // it happens, at `minutes` of the day
    none,         // not on this UTC day (it falls on the day before or after)
    alwaysAbove,  // the sun stays above the limit all day: midnight sun
    alwaysBelow,  // the sun stays below the limit all day: polar night
};

struct Event {
    EventKind kind = EventKind::none;
    double minutes = 0;  // 0 to 1440, with EventKind::at
};

// The sun's crossings of one elevation during a UTC day: upwards (rise,
// dawn) and downwards (set, dusk). A station far east sets early in the UTC
// day and rises late in it: both are given as they fall.
struct Crossings {
    Event upwards;
    Event downwards;
};

Crossings crossingsOfDay(std::int64_t day, double latitude, double longitude, double elevation);

struct DayEvents {
    Event sunrise, sunset;  // at sunriseElevation
    Event dawn, dusk;       // at civilTwilightElevation
};

DayEvents dayEvents(std::int64_t day, double latitude, double longitude);

enum class SunState { day, greyline, night };

SunState sunState(double elevation);

}  // namespace sun
