#include "sun/solar_position.hpp"

#include <cmath>
#include <numbers>

#include "geometry/sphere.hpp"

namespace sun {

namespace {

constexpr double degree = std::numbers::pi / 180.0;

double sinDeg(double x) { return std::sin(x * degree); }
double cosDeg(double x) { return std::cos(x * degree); }

// An angle in degrees brought into [0, 360).
double turned(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

}  // namespace

SolarPosition solarPosition(const UtcMoment& moment) {
    // Julian centuries from J2000.0.
    const double t = (julianDay(moment) - 2451545.0) / 36525.0;
    const double meanLongitude = turned(280.46646 + t * (36000.76983 + t * 0.0003032));
    const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double centre = sinDeg(meanAnomaly) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          sinDeg(2 * meanAnomaly) * (0.019993 - 0.000101 * t) + sinDeg(3 * meanAnomaly) * 0.000289;
    const double trueLongitude = meanLongitude + centre;
    // The longitude of the Moon's ascending node, for nutation and aberration.
    const double node = 125.04 - 1934.136 * t;
    const double apparentLongitude = trueLongitude - 0.00569 - 0.00478 * sinDeg(node);
    const double meanObliquity = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = meanObliquity + 0.00256 * cosDeg(node);

    SolarPosition position;
    position.declination = std::asin(sinDeg(obliquity) * sinDeg(apparentLongitude)) / degree;
    const double y = std::pow(std::tan(obliquity * degree / 2), 2);
    const double l0 = meanLongitude * degree;
    const double m = meanAnomaly * degree;
    position.equationOfTime =
        4.0 / degree *
        (y * std::sin(2 * l0) - 2 * eccentricity * std::sin(m) + 4 * eccentricity * y * std::sin(m) * std::cos(2 * l0) -
         0.5 * y * y * std::sin(4 * l0) - 1.25 * eccentricity * eccentricity * std::sin(2 * m));
    position.subsolarLatitude = position.declination;
    // Apparent solar noon is where the true solar time, UTC + equation of
    // time + 4 minutes a degree of east longitude, is 720 minutes.
    double longitude = (720.0 - moment.minutes - position.equationOfTime) / 4.0;
    longitude = turned(longitude + 180.0) - 180.0;
    position.subsolarLongitude = longitude;
    return position;
}

SunInSky sunInSky(const SolarPosition& position, double latitude, double longitude) {
    // The sun's direction is the subsolar point's: its parts along the
    // station's vertical and its tangents towards east and north.
    const geometry::UnitVector<double> towardsSun =
        geometry::unitVectorOf(position.subsolarLatitude, position.subsolarLongitude);
    const geometry::LocalFrame<double> station = geometry::localFrameOf(latitude, longitude);
    const double up = geometry::dot(station.up, towardsSun);
    const double east = geometry::dot(station.east, towardsSun);
    const double north = geometry::dot(station.north, towardsSun);
    SunInSky sky;
    sky.elevation = std::atan2(up, std::hypot(east, north)) / degree;
    // At a pole, or with the sun in the zenith, every direction is as good:
    // north, as the code gives for atan2(0, 0), never NaN.
    sky.azimuth = turned(std::atan2(east, north) / degree);
    if (sky.azimuth >= 360.0) sky.azimuth = 0.0;
    return sky;
}

}  // namespace sun
