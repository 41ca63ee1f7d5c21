// The formulas of one leg of a path, shared by the reference path and the
// guarded fast path: the special cases, the conversions, the quadrant rules,
// and today's long-double evaluation of the three stored values (the cosine
// of the central angle, the QRB and the raw azimuth).
#pragma once

#include <cmath>

#include "geometry/great_circle.hpp"
#include "geometry/real_arithmetic.hpp"
#include "geometry/sin_cos.hpp"
#include "geometry/sphere.hpp"

namespace geometry::path {

template <EditionReal R>
void scaleAll(R factor, R& a, R& b, R& c, R& d) {
    const Extended f = factor;
    a = store<R>(a * f);
    b = store<R>(b * f);
    c = store<R>(c * f);
    d = store<R>(d * f);
}

// Sine and cosine of one angle. glibc's sincosl shares the argument
// reduction of sinl and cosl and gives the same bits as the two calls.
inline SinCos sinCosOf(Extended angle) {
    SinCos value;
    ::sincosl(angle, &value.sin, &value.cos);
    return value;
}

// The extended sines and cosines dominate the cost of a leg, and the return
// leg mostly meets the angles of the first one again: its target is the
// same own centre, its origin the correspondent converted back (often the
// same radians), and its longitude difference the negative of the first.
// Equal arguments give equal results, and glibc's sinl and cosl are exactly
// odd and even, so a remembered value is the value a new call would give
// (both facts of the C library are pinned by the geometry tests).
class SinCosMemo {
public:
    SinCos of(Extended angle) {
        for (int i = 0; i < count_; ++i) {
            const Entry& e = entries_[i];
            if (angle == e.angle) return e.value;
            if (angle == -e.angle) return {-e.value.sin, e.value.cos};
        }
        const SinCos value = sinCosOf(angle);
        if (count_ < capacity) entries_[count_++] = {angle, value};
        return value;
    }

private:
    struct Entry {
        Extended angle;
        SinCos value;
    };
    // The three angles of a leg and the return leg's other origin.
    static constexpr int capacity = 4;
    Entry entries_[capacity];
    int count_ = 0;
};

// The angles of one leg in radians: the two latitudes as stored and the
// longitude difference lonT - lonO in extended.
struct LegAngles {
    Extended latT;
    Extended latO;
    Extended dLon;
};

// The law of cosines for the central angle, stored:
// cos c = sin latT sin latO + cos latT cos latO cos(lonO - lonT), where
// cos(lonO - lonT) is the cosine of lonT - lonO (cos is even, and one
// difference is exactly the negative of the other).
template <EditionReal R>
R centralCosineOf(const SinCos& target, const SinCos& origin, const SinCos& dLon) {
    return store<R>(centralAngleCosine(target.sin, target.cos, origin.sin, origin.cos, dLon.cos));
}

// Where rounding has taken the stored cosine x to +-1 or beyond, the arc
// cosine breaks down; those points are less than a few km from coinciding
// or from being antipodal, so the limits 0 and the antipodal QRB are the
// sound answers. Gives false when x is one of them, with the QRB set.
template <EditionReal R>
bool qrbAtTheLimits(R x, R& qrbKm) {
    if (x >= 1) {
        qrbKm = R{0};
        return true;
    }
    if (x <= -1) {
        qrbKm = static_cast<R>(antipodalQrbKm);
        return true;
    }
    return false;
}

// The arc cosine written through the arctangent,
// acos x = pi/2 - atan(x / sqrt(1 - x^2)): the argument of the arctangent.
template <EditionReal R>
Extended acosTangentOf(R x) {
    const Extended xe = x;
    return xe / std::sqrt(1 - xe * xe);
}

// The QRB for the stored cosine x of the central angle: the arc cosine with
// the edition's stored pi, one degree of it 111.195 km, rounded to whole km.
template <EditionReal R>
R qrbOf(R x) {
    R limit{};
    if (qrbAtTheLimits(x, limit)) return limit;
    constexpr const EditionConstants<R>& c = editionConstants<R>();
    const Extended theta = static_cast<Extended>(c.pi) / 2 - std::atan(acosTangentOf(x));
    const Extended km = arcKm(theta * static_cast<Extended>(c.radToDeg), static_cast<Extended>(c.kmPerDegree));
    // Halves to even. rint gives the value of nearbyint (the same rounding
    // mode) without saving and restoring the floating-point environment.
    return store<R>(std::rint(km));
}

// The stored raw azimuth in radians, converted to degrees and stored.
template <EditionReal R>
R degreesOfAzimuth(R radians) {
    return store<R>(static_cast<Extended>(radians) * editionConstants<R>().radToDeg);
}

// The raw azimuth A in degrees, between -90 and +90, from the azimuth
// quotient tan A = sin(lonT - lonO) / (cos latO tan latT - sin latO cos(lonT - lonO)).
template <EditionReal R>
R rawAzimuthOf(const SinCos& latO, const SinCos& dLon, Extended tanLatT) {
    const Extended numerator = dLon.sin;
    const Extended denominator = latO.cos * tanLatT - latO.sin * dLon.cos;
    if (denominator == 0) {
        // The limit of the arctangent, taken from the side of a positive
        // denominator; no sub-square centre reaches this.
        if (numerator == 0) return R{0};
        return numerator > 0 ? R{90} : R{-90};
    }
    const R radians = store<R>(std::atan(numerator / denominator));
    return degreesOfAzimuth(radians);
}

// Today's evaluation of the three stored values: glibc's long-double
// functions throughout, each sine and cosine remembered for the return leg.
template <EditionReal R>
class ReferenceTrig {
public:
    R centralCosine(const LegAngles& a) {
        return centralCosineOf<R>(memo_.of(a.latT), memo_.of(a.latO), memo_.of(a.dLon));
    }
    R distance(const LegAngles& a) { return qrbOf(centralCosine(a)); }
    R rawAzimuth(const LegAngles& a) { return rawAzimuthOf<R>(memo_.of(a.latO), memo_.of(a.dLon), std::tan(a.latT)); }

private:
    SinCosMemo memo_;
};

enum class Side { west, east, neither };

// The side of the target, on the degree values left by the conversion back.
template <EditionReal R>
Side sideOf(R lonO, R lonT) {
    const Extended lo = lonO;
    const Extended lt = lonT;
    if ((lt < lo && lt > lo - 180) || (lt < 180 && lt > lo + 180)) return Side::west;
    if ((lt > lo && lt < lo + 180) || (lt > -180 && lt < lo - 180)) return Side::east;
    return Side::neither;
}

// The quadrant rules: the raw azimuth A lies between -90 and +90; by its sign
// and the side of the target it is lifted into the bearing's quadrant. The
// first rule that matches applies; with none, A is the bearing as it is
// (north-east), unless the meridian rule applies.
struct QuadrantRule {
    int signOfA;
    Side target;
    int addDegrees;
};
inline constexpr QuadrantRule quadrantRules[] = {
    {-1, Side::west, 360},  // north-west
    {+1, Side::west, 180},  // south-west
    {-1, Side::east, 180},  // south-east
};

// The meridian rule: due north or due south. Where the target is on the
// origin's meridian A is 0, or, when the longitudes differed only before the
// conversion back, a rounding residue whose sign says nothing; either way
// this rule decides, so that the residue never gives a negative bearing or
// north for a target to the south.
// Beyond a quarter circle the target is south when it lies 90 degrees or
// more below the origin. Centres exactly 90 degrees apart come back from the
// conversion a few units in the last place off, which must not turn a target
// due south into one due north; centre latitudes lie 1/48 degree apart, far
// beyond that residue.
template <EditionReal R>
R meridianBearing(R latO, R latT, R qrbKm) {
    const Extended dLat = static_cast<Extended>(latT) - latO;
    const bool south = (dLat < 0 && qrbKm < quarterCircleKm) ||
                       (dLat + 90 <= fewUnitsInTheLastPlace<R>(90) && qrbKm >= quarterCircleKm);
    return south ? R{180} : R{0};
}

// The bearing of the raw azimuth A for a target west or east of the origin.
template <EditionReal R>
R bearingOf(R a, Side side, R latO, R latT, R qrbKm) {
    const int sign = (a > 0) - (a < 0);
    for (const QuadrantRule& rule : quadrantRules) {
        if (sign == rule.signOfA && side == rule.target) return store<R>(static_cast<Extended>(a) + rule.addDegrees);
    }
    if (sign == 0) return meridianBearing(latO, latT, qrbKm);
    return a;
}

// One leg, its three stored values evaluated by trig. For an ordinary leg the
// four coordinates are left converted to radians and back.
template <EditionReal R, class Trig>
Leg<R> legWith(R& latO, R& lonO, R& latT, R& lonT, Trig& trig) {
    Leg<R> leg;
    if (lonT == lonO && latT == latO) {
        leg.pathCase = PathCase::sameLocator;
        leg.qrbKm = static_cast<R>(sameLocatorQrbKm);
        return leg;
    }
    const R d = store<R>(std::fabs(static_cast<Extended>(lonT) - lonO));
    if (d == 180 && latT == -latO) {
        leg.pathCase = PathCase::antipodes;
        leg.qrbKm = static_cast<R>(antipodalQrbKm);
        return leg;
    }
    // Half a turn of longitude apart: the path runs along a meridian over a
    // pole, where the quadrant rules see only rounding residues. The return
    // leg starts from converted-back coordinates, so a few units in the last
    // place of 180 count as half a turn; sub-square centres are 5' apart, far
    // beyond that. Over the north pole when the latitudes sum above 0; for
    // centres the sum is never 0 here (that is the antipodal case), and a
    // tie, which only arbitrary points reach, also goes north.
    const bool overPole = std::fabs(static_cast<Extended>(d) - 180) <= fewUnitsInTheLastPlace<R>(180);
    const bool overNorthPole = static_cast<Extended>(latO) + latT >= 0;

    constexpr const EditionConstants<R>& c = editionConstants<R>();
    scaleAll(c.degToRad, latT, lonT, latO, lonO);
    const LegAngles angles{latT, latO, static_cast<Extended>(lonT) - lonO};
    // The QRB from the stored cosine x of the central angle (which nothing
    // else uses).
    leg.qrbKm = trig.distance(angles);
    scaleAll(c.radToDeg, latO, lonO, latT, lonT);

    // The raw azimuth is evaluated only where the bearing depends on it.
    if (overPole) {
        leg.azimuth = overNorthPole ? R{0} : R{180};
        return leg;
    }
    const Side side = sideOf(lonO, lonT);
    if (side == Side::neither) {
        leg.azimuth = meridianBearing(latO, latT, leg.qrbKm);
    } else {
        leg.azimuth = bearingOf(trig.rawAzimuth(angles), side, latO, latT, leg.qrbKm);
    }
    return leg;
}

// a + 180, less 360 when the sum is above 360 (180 turns into 360).
template <EditionReal R>
R turnedAzimuth(R azimuth) {
    R turned = store<R>(static_cast<Extended>(azimuth) + 180);
    if (turned > 360) turned = store<R>(static_cast<Extended>(turned) - 360);
    return turned;
}

// Both legs, sharing trig: the return leg starts from the correspondent as
// the first leg left it (converted to radians and back) towards a fresh copy
// of the own centre.
template <EditionReal R, class Trig>
PathSolution<R> solveWith(const Station<R>& own, const Station<R>& correspondent, Trig& trig) {
    PathSolution<R> solution;
    R latO = own.latitude;
    R lonO = own.longitude;
    R latT = correspondent.latitude;
    R lonT = correspondent.longitude;
    const Leg<R> outward = legWith(latO, lonO, latT, lonT, trig);
    solution.pathCase = outward.pathCase;
    solution.qrbKm = outward.qrbKm;
    if (outward.pathCase != PathCase::ordinary) {
        solution.returnQrbKm = outward.qrbKm;
        return solution;
    }
    solution.ownAzimuth = outward.azimuth;
    solution.ownAzimuthTurned = turnedAzimuth(outward.azimuth);

    R backLat = own.latitude;
    R backLon = own.longitude;
    const Leg<R> back = legWith(latT, lonT, backLat, backLon, trig);
    solution.correspondentAzimuth = back.azimuth;
    solution.returnQrbKm = back.qrbKm;
    return solution;
}

}  // namespace geometry::path
