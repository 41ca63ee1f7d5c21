// The records shared by every part of the geometry and by both programs.
#pragma once

#include <concepts>
#include <string>

namespace geometry {

// The two edition reals: float is the menu edition, double the panel
// edition. The geometry is defined for these two only; any other type is a
// compile error at the call.
template <class R>
concept EditionReal = std::same_as<R, float> || std::same_as<R, double>;

// One end of a path, always held as the centre of its sub-square.
template <EditionReal R>
struct Station {
    std::string locator;  // 6 characters, upper case
    R latitude{};         // degrees, north positive; as decodeLocator gives it
    R longitude{};        // degrees, east positive
    R altitudeM{};        // metres as typed, 0 = none
    R horizonKm{};        // radio horizon, 0 while none is computed
};

enum class PathCase { ordinary, sameLocator, antipodes };

// Result of one calculation, both legs. The azimuth fields hold a value only
// for PathCase::ordinary; they are 0 otherwise.
template <EditionReal R>
struct PathSolution {
    PathCase pathCase = PathCase::ordinary;
    R qrbKm{};                 // whole km; 1 for sameLocator, 20015 for antipodes
    R ownAzimuth{};            // degrees 0..360
    R ownAzimuthTurned{};      // ownAzimuth turned by 180 degrees
    R correspondentAzimuth{};  // degrees 0..360
    R returnQrbKm{};           // QRB of the return leg; equals qrbKm for the special cases
};

template <EditionReal R>
struct CoverageResult {
    bool inSight = false;
    R excessKm{};  // QRB minus the two horizons; zero or negative when in sight
};

// The result of checking a typed coordinate text.
enum class TextCheck { valid, badValue, badSeparator };

// The two layouts of the degree-minute-second display text.
enum class DmsLayout { menuLayout, panelLayout };

template <EditionReal R>
struct LatLon {
    R latitude{};
    R longitude{};
};

}  // namespace geometry
