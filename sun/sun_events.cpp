#include "sun/sun_events.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sun {

namespace {

constexpr double minutesPerDay = 1440.0;
// Bisection to well under a second.
constexpr int bisections = 40;

double elevationAt(std::int64_t day, double minutes, double latitude, double longitude) {
    return sunInSky(solarPosition({day, minutes}), latitude, longitude).elevation;
}

// The minute of the day when the sun is on the station's meridian (hour
// angle 0), starting from an estimate: a second pass takes the equation of
// time at the moment itself.
double meridianTransit(std::int64_t day, double estimate, double longitude) {
    double minutes = estimate;
    for (int pass = 0; pass < 2; ++pass) {
        const double equation = solarPosition({day, minutes}).equationOfTime;
        minutes = estimate + std::remainder(720.0 - 4.0 * longitude - equation - estimate, minutesPerDay);
    }
    return minutes;
}

}  // namespace

Crossings crossingsOfDay(std::int64_t day, double latitude, double longitude, double elevation) {
    // The elevation rises from each lower transit to the upper one and falls
    // after it, so between these breakpoints it crosses a level at most once.
    std::vector<double> breaks = {0.0, minutesPerDay};
    for (const double estimate : {0.0, 720.0, 1440.0}) {
        const double transit = meridianTransit(day, estimate, longitude);
        for (const double t : {transit, transit - 720.0, transit + 720.0}) {
            if (t > 0.0 && t < minutesPerDay) breaks.push_back(t);
        }
    }
    std::sort(breaks.begin(), breaks.end());
    const std::size_t count = breaks.size();

    Crossings crossings;
    bool above = false;
    double startValue = elevationAt(day, breaks[0], latitude, longitude) - elevation;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        double low = breaks[i], high = breaks[i + 1];
        if (high - low < 1e-6) continue;
        const double endValue = elevationAt(day, high, latitude, longitude) - elevation;
        above = above || startValue > 0 || endValue > 0;
        const bool rising = startValue <= 0 && endValue > 0;
        const bool falling = startValue > 0 && endValue <= 0;
        Event& event = rising ? crossings.upwards : crossings.downwards;
        if ((rising || falling) && event.kind != EventKind::at) {
            for (int step = 0; step < bisections; ++step) {
                const double middle = (low + high) / 2;
                const bool middleAbove = elevationAt(day, middle, latitude, longitude) - elevation > 0;
                (middleAbove == rising ? high : low) = middle;
            }
            event = {EventKind::at, (low + high) / 2};
        }
        startValue = endValue;
    }
    // No crossing at all: the whole day on one side of the level. With one
    // crossing only, the other falls on the day before or after (none).
    if (crossings.upwards.kind != EventKind::at && crossings.downwards.kind != EventKind::at) {
        const EventKind wholeDay = above ? EventKind::alwaysAbove : EventKind::alwaysBelow;
        crossings.upwards.kind = crossings.downwards.kind = wholeDay;
    }
    return crossings;
}

DayEvents dayEvents(std::int64_t day, double latitude, double longitude) {
    const Crossings sunrise = crossingsOfDay(day, latitude, longitude, sunriseElevation);
    const Crossings civil = crossingsOfDay(day, latitude, longitude, civilTwilightElevation);
    return {sunrise.upwards, sunrise.downwards, civil.upwards, civil.downwards};
}

SunState sunState(double elevation) {
    if (elevation > greylineHigh) return SunState::day;
    if (elevation < greylineLow) return SunState::night;
    return SunState::greyline;
}

}  // namespace sun
