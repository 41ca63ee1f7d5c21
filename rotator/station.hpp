// The rotator as the station has it: where the antenna points when the
// rotator reads 0, a two-way antenna, how near is near enough, and the
// sectors the antenna must not point into or sweep through. From these and
// the daemon's range comes the one value to command, or the reason for none.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rotator/endpoint.hpp"
#include "rotator/range.hpp"

namespace rotator {

inline constexpr double defaultTolerance = 2.0;
inline constexpr std::size_t maxSectors = 8;

// Compass directions clockwise from `from` to `to` (350-10 holds north).
struct Sector {
    double from = 0;
    double to = 0;
};

struct StationSettings {
    double offset = 0;                    // the antenna's compass direction when the rotator reads 0
    bool bidirectional = false;           // either end of the antenna will do
    double tolerance = defaultTolerance;  // no move for a target this near
    std::vector<Sector> avoid;            // no-go sectors of the antenna's direction
};

enum class PlanKind {
    move,        // command holds the value to send
    stay,        // the antenna is within the tolerance of the target already
    outOfRange,  // no value inside the rotator's range gives the direction
    avoided,     // every value in range lies in or sweeps through a no-go sector
};

struct MovePlan {
    PlanKind kind = PlanKind::outOfRange;
    double command = 0;             // the rotator value to send
    bool reversed = false;          // the antenna's back end towards the target (two-way antenna)
    bool otherWay = false;          // the nearest way was barred by a no-go sector
    std::optional<Sector> barring;  // the sector that barred the nearest way, or the target
};

// The plan for pointing the antenna at a compass azimuth with the rotator
// reading `present`. Of the values inside the range that give the azimuth
// (or, two-way, its reverse), the nearest to present whose sweep crosses no
// no-go sector wins: an overlap is used when it is nearer, and no move
// turns further than it must.
MovePlan planMove(double azimuth, AzimuthRange range, double present, const StationSettings& station);

// The antenna's compass direction for a rotator reading.
double antennaDirection(double reading, const StationSettings& station);

// The shorter angle between two compass directions, 0..180.
double angleBetween(double a, double b);

// One setting by name ("offset", "bidirectional", "tolerance", "avoid"),
// with its value as written (no value: nothing). The reason when refused.
std::string applySetting(StationSettings& station, std::string_view name, std::optional<std::string_view> value);

// "FROM-TO" in whole or decimal compass degrees, 0 to 360.
std::optional<Sector> parseSector(std::string_view text);

// "12.5" within -360..360 (offset) or 0..180 (tolerance).
std::optional<double> parseDegrees(std::string_view text, double lowest, double highest);

// The RBP_ROTATOR setting: the daemon's address, then settings after
// commas: "localhost:4533,offset=15,bidirectional,tolerance=3,avoid=170-190".
struct RotatorSetting {
    bool ok = false;
    Endpoint endpoint;
    StationSettings station;
    bool offsetSet = false;         // the offset was given, not the default
    bool bidirectionalSet = false;  // likewise the two-way antenna
    std::string error;
};
RotatorSetting parseRotatorSetting(std::string_view text);

// "170.0-190.0°" for messages.
std::string sectorText(const Sector& sector);

}  // namespace rotator
