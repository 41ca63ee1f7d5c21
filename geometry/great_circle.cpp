// QRB and azimuths on a sphere of 111.195 km per degree of arc.
#include "geometry/great_circle.hpp"

#include <cmath>

#include "geometry/edition.hpp"

namespace geometry {

namespace {

template <EditionReal R>
void scaleAll(R factor, R& a, R& b, R& c, R& d) {
    const Extended f = factor;
    a = store<R>(a * f);
    b = store<R>(b * f);
    c = store<R>(c * f);
    d = store<R>(d * f);
}

// The QRB for the stored cosine x of the central angle: the angle is the arc
// cosine written through the arctangent, acos x = pi/2 - atan(x / sqrt(1 - x^2)),
// with the edition's stored pi, and one degree of it is 111.195 km. Where rounding has
// taken x to +-1 or beyond, the arc cosine below breaks down; those points
// are less than a few km from coinciding or from being antipodal, so the
// limits 0 and the antipodal QRB are the sound answers.
template <EditionReal R>
R qrbOf(R x) {
    if (x >= 1) return R{0};
    if (x <= -1) return static_cast<R>(antipodalQrbKm);
    constexpr const EditionConstants<R>& c = editionConstants<R>();
    const Extended xe = x;
    const Extended theta = static_cast<Extended>(c.pi) / 2 - std::atan(xe / std::sqrt(1 - xe * xe));
    const Extended km = theta * static_cast<Extended>(c.radToDeg) * static_cast<Extended>(c.kmPerDegree);
    // Halves to even. rint gives the value of nearbyint (the same rounding
    // mode) without saving and restoring the floating-point environment.
    return store<R>(std::rint(km));
}

// Sine and cosine of one angle. glibc's sincosl shares the argument
// reduction of sinl and cosl and gives the same bits as the two calls.
struct SinCos {
    Extended sin;
    Extended cos;
};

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
        SinCos value;
        ::sincosl(angle, &value.sin, &value.cos);
        if (count_ < capacity) entries_[count_++] = {angle, value};
        return value;
    }

private:
    struct Entry {
        Extended angle;
        SinCos value;
    };
    static constexpr int capacity = 3;
    Entry entries_[capacity];
    int count_ = 0;
};

// The raw azimuth A in degrees, between -90 and +90, from the azimuth
// quotient tan A = sin(lonT - lonO) / (cos latO tan latT - sin latO cos(lonT - lonO)).
template <EditionReal R>
R rawAzimuth(const SinCos& latO, const SinCos& dLon, Extended tanLatT) {
    const Extended numerator = dLon.sin;
    const Extended denominator = latO.cos * tanLatT - latO.sin * dLon.cos;
    if (denominator == 0) {
        // The limit of the arctangent, taken from the side of a positive
        // denominator; no sub-square centre reaches this.
        if (numerator == 0) return R{0};
        return numerator > 0 ? R{90} : R{-90};
    }
    const R radians = store<R>(std::atan(numerator / denominator));
    return store<R>(static_cast<Extended>(radians) * editionConstants<R>().radToDeg);
}

enum class Side { west, east };

// The quadrant rules: the raw azimuth A lies between -90 and +90; by its sign
// and the side of the target it is lifted into the bearing's quadrant. The
// first rule that matches applies; with none, A is the bearing as it is
// (north-east), after the meridian rule below.
struct QuadrantRule {
    int signOfA;
    Side target;
    int addDegrees;
};
constexpr QuadrantRule quadrantRules[] = {
    {-1, Side::west, 360},  // north-west
    {+1, Side::west, 180},  // south-west
    {-1, Side::east, 180},  // south-east
};

// The bearing of the raw azimuth A: the quadrant rules, then the meridian
// rule, on the degree values left by the conversion back.
template <EditionReal R>
R bearingOf(R a, R latO, R lonO, R latT, R lonT, R qrbKm) {
    const Extended lo = lonO;
    const Extended lt = lonT;
    const bool west = (lt < lo && lt > lo - 180) || (lt < 180 && lt > lo + 180);
    const bool east = (lt > lo && lt < lo + 180) || (lt > -180 && lt < lo - 180);
    const int sign = (a > 0) - (a < 0);
    const Extended dLat = static_cast<Extended>(latT) - latO;

    for (const QuadrantRule& rule : quadrantRules) {
        const bool onSide = rule.target == Side::west ? west : east;
        if (sign == rule.signOfA && onSide) return store<R>(static_cast<Extended>(a) + rule.addDegrees);
    }
    // Neither west nor east: the target is on the origin's meridian. A is 0
    // then, or, when the longitudes differed only before the conversion back,
    // a rounding residue whose sign says nothing; either way the meridian
    // rule decides, so that the residue never gives a negative bearing or
    // north for a target to the south.
    // Beyond a quarter circle the target is south when it lies 90 degrees
    // or more below the origin. Centres exactly 90 degrees apart come back
    // from the conversion a few units in the last place off, which must not
    // turn a target due south into one due north; centre latitudes lie
    // 1/48 degree apart, far beyond that residue.
    if (sign == 0 || !(west || east)) {
        const bool south = (dLat < 0 && qrbKm < quarterCircleKm) ||
                           (dLat + 90 <= fewUnitsInTheLastPlace<R>(90) && qrbKm >= quarterCircleKm);
        return south ? R{180} : R{0};
    }
    return a;
}

// computeLeg, remembering the sines and cosines it meets.
template <EditionReal R>
Leg<R> legOf(R& latO, R& lonO, R& latT, R& lonT, SinCosMemo& memo) {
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
    // Each function of each angle is evaluated once and used where the
    // formulas name it again.
    const SinCos target = memo.of(latT);
    const SinCos origin = memo.of(latO);
    const SinCos dLon = memo.of(static_cast<Extended>(lonT) - lonO);
    // Spherical law of cosines for the central angle:
    // cos c = sin latT sin latO + cos latT cos latO cos(lonO - lonT), where
    // cos(lonO - lonT) is the cosine of lonT - lonO (cos is even, and one
    // difference is exactly the negative of the other).
    const R x = store<R>(target.sin * origin.sin + target.cos * origin.cos * dLon.cos);
    leg.qrbKm = qrbOf(x);
    const R a = rawAzimuth<R>(origin, dLon, std::tan(static_cast<Extended>(latT)));
    scaleAll(c.radToDeg, latO, lonO, latT, lonT);

    if (overPole) {
        leg.azimuth = overNorthPole ? R{0} : R{180};
    } else {
        leg.azimuth = bearingOf(a, latO, lonO, latT, lonT, leg.qrbKm);
    }
    return leg;
}

}  // namespace

template <EditionReal R>
Leg<R> computeLeg(R& latO, R& lonO, R& latT, R& lonT) {
    SinCosMemo memo;
    return legOf(latO, lonO, latT, lonT, memo);
}

template <EditionReal R>
PathSolution<R> solvePath(const Station<R>& own, const Station<R>& correspondent) {
    PathSolution<R> solution;
    R latO = own.latitude;
    R lonO = own.longitude;
    R latT = correspondent.latitude;
    R lonT = correspondent.longitude;
    SinCosMemo memo;
    const Leg<R> outward = legOf(latO, lonO, latT, lonT, memo);
    solution.pathCase = outward.pathCase;
    solution.qrbKm = outward.qrbKm;
    if (outward.pathCase != PathCase::ordinary) {
        solution.returnQrbKm = outward.qrbKm;
        return solution;
    }
    solution.ownAzimuth = outward.azimuth;
    solution.ownAzimuthTurned = turnAzimuth(outward.azimuth);

    // The return leg starts from the correspondent as the first leg left it
    // (converted to radians and back) towards a fresh copy of the own centre.
    R backLat = own.latitude;
    R backLon = own.longitude;
    const Leg<R> back = legOf(latT, lonT, backLat, backLon, memo);
    solution.correspondentAzimuth = back.azimuth;
    solution.returnQrbKm = back.qrbKm;
    return solution;
}

template <EditionReal R>
R turnAzimuth(R azimuth) {
    R turned = store<R>(static_cast<Extended>(azimuth) + 180);
    if (turned > 360) turned = store<R>(static_cast<Extended>(turned) - 360);
    return turned;
}

template Leg<float> computeLeg<float>(float&, float&, float&, float&);
template Leg<double> computeLeg<double>(double&, double&, double&, double&);
template PathSolution<float> solvePath<float>(const Station<float>&, const Station<float>&);
template PathSolution<double> solvePath<double>(const Station<double>&, const Station<double>&);
template float turnAzimuth<float>(float);
template double turnAzimuth<double>(double);

}  // namespace geometry
