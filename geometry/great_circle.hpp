// QRB and azimuths between two sub-square centres.
#pragma once

#include "geometry/types.hpp"

namespace geometry {

template <EditionReal R>
struct Leg {
    PathCase pathCase = PathCase::ordinary;
    R qrbKm{};
    R azimuth{};  // ordinary only
};

// One direction of the path. For an ordinary leg the four coordinates are
// left converted to radians and back, each product stored, as the return leg
// of solvePath relies on; for the special cases they are untouched.
template <EditionReal R>
Leg<R> computeLeg(R& latO, R& lonO, R& latT, R& lonT);

// Both legs, on copies of the stations' coordinates.
template <EditionReal R>
PathSolution<R> solvePath(const Station<R>& own, const Station<R>& correspondent);

// a + 180, less 360 when the sum is above 360 (180 turns into 360).
template <EditionReal R>
R turnAzimuth(R azimuth);

}  // namespace geometry
