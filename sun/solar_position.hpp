// Where the sun is at a moment: the NOAA solar calculator's formulas (after
// Meeus, Astronomical Algorithms), good to about 0.01 degree in declination
// and a few seconds in the equation of time for 1900-2100.
#pragma once

#include "sun/utc_time.hpp"

namespace sun {

struct SolarPosition {
    double declination = 0;     // degrees, north positive
    double equationOfTime = 0;  // minutes: apparent less mean solar time
    // The point of the Earth with the sun in its zenith.
    double subsolarLatitude = 0;   // degrees, north positive
    double subsolarLongitude = 0;  // degrees, east positive, -180 to 180
};

SolarPosition solarPosition(const UtcMoment& moment);

// The sun as a station sees it: the elevation of its centre above the
// horizon, geometric (no refraction), from the centre of the Earth (the
// parallax, under 0.003 degree, is left out), and its azimuth from true
// north, clockwise.
struct SunInSky {
    double elevation = 0;  // degrees, -90 to 90
    double azimuth = 0;    // degrees, 0 to under 360
};

SunInSky sunInSky(const SolarPosition& position, double latitude, double longitude);

}  // namespace sun
