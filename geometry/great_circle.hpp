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

// computeLeg and solvePath give, bit for bit, what the reference below gives:
// every stored value evaluated in long double with glibc's functions. Where
// the platform allows, they take a guarded fast path instead, which
// evaluates each stored value with cheaper functions and a bound on their
// difference, and evaluates it the reference way wherever the bound leaves
// the rounding of the store undecided.
template <EditionReal R>
Leg<R> computeLegReference(R& latO, R& lonO, R& latT, R& lonT);
template <EditionReal R>
PathSolution<R> solvePathReference(const Station<R>& own, const Station<R>& correspondent);

// How often the fast path evaluated a stored value the reference way.
struct Recomputations {
    long centralCosines = 0;  // the cosine of the central angle
    long openCosines = 0;     // cosines left open between two values of the same QRB (not recomputed)
    long distances = 0;       // the QRB
    long tangents = 0;        // tan latT taken from tanl for an undecided azimuth
    long azimuths = 0;        // the raw azimuth, still undecided with tanl
    long referencePairs = 0;  // pairs whose cosines and azimuths took the reference way at once
};

// solvePath, counting its recomputations into tally.
template <EditionReal R>
PathSolution<R> solvePath(const Station<R>& own, const Station<R>& correspondent, Recomputations& tally);

}  // namespace geometry
