/*
 * Turns a compass azimuth into the nearest command value that a range admits, and a command value
 * back into a compass azimuth.
 */
#include "rotator/range.hpp"

#include <cmath>

namespace rotator {

namespace {
constexpr double slack = 0.01;
}

std::optional<double> commandAzimuth(double azimuth, AzimuthRange range, double present) {
    std::optional<double> best;
    // On a tie the azimuth as it is wins: it comes first.
    for (double turn : {0.0, -360.0, 360.0}) {
        const double candidate = azimuth + turn;
        if (candidate < range.minimum - slack || candidate > range.maximum + slack) continue;
        // In a range of 0..450 with present 400, azimuth 60 offers 60 and 420; 420 wins, 20
        // degrees away.
        if (!best || std::fabs(candidate - present) < std::fabs(*best - present)) best = candidate;
    }
    return best;
}

double compassAzimuth(double commanded) {
    double azimuth = std::fmod(commanded, 360.0);
    if (azimuth < 0) azimuth += 360.0;
    if (azimuth >= 360.0) azimuth -= 360.0;
    return azimuth + 0.0;
}

}  // namespace rotator
