// Where a rotator can point, and which command value reaches an azimuth.
#pragma once

#include <optional>

namespace rotator {

struct AzimuthRange {
    double minimum = 0.0;
    double maximum = 360.0;
};

// The value to command for a compass azimuth (0..360): whichever of
// azimuth-360, azimuth and azimuth+360 lies inside the range (a hundredth
// of a degree of slack at the ends) nearest the present position. Nothing
// when none does.
std::optional<double> commandAzimuth(double azimuth, AzimuthRange range, double present);

// A command value back on the compass, 0 to under 360.
double compassAzimuth(double commanded);

}  // namespace rotator
