// The guarded fast path: the formulas of path_formulas.hpp, their stored
// values evaluated with cheaper functions and decided by bounds.
#include "geometry/fast_path.hpp"

#include <cmath>
#include <limits>

#include "geometry/bounded.hpp"
#include "geometry/path_formulas.hpp"

namespace geometry::fast {

namespace {

// How far atanl may move between the fast and the reference argument:
// the mean value theorem over the interval, plus fpatan's own error at
// each end. Nothing when the two arguments are the same.
template <FastValue V>
double arcTangentChange(const Bounded<V>& q) {
    if (q.bound == 0) return 0;
    const double distance = q.size - q.bound;
    const double nearest = distance > 0 ? distance : 0;
    // |atan| is at most |q| and below 1.6.
    const double reach = q.size + q.bound;
    const double largest = reach < 1.6 ? reach : 1.6;
    return (q.bound / (1 + nearest * nearest) + fpatanPairSlack * largest) * boundGrowth;
}

// The functions of one edition, and the type its fast side computes in.
// sinCos gives false where the fast function does not apply (the angle then
// takes sincosl, which is the reference's own).
template <EditionReal R>
struct EditionFunctions;

#if defined(__GLIBC__)
template <>
struct EditionFunctions<float> {
    using Value = double;
    static bool sinCos(Extended angle, Value& sine, Value& cosine) { return doubleSinCos(angle, sine, cosine); }
    static DifferenceBound sinCosBound(Extended) { return doubleSinCosBound; }
    // The double atan's own difference from atanl at the fast quotient.
    static Bounded<Value> arcTangent(Value q) {
        const Value v = std::atan(q);
        return {v, doubleAtanBound.at(v)};
    }
};
#endif

#if defined(__x86_64__) && defined(__GLIBC__) && LDBL_MANT_DIG == 64
template <>
struct EditionFunctions<double> {
    using Value = Extended;
    static bool sinCos(Extended angle, Value& sine, Value& cosine) { return x87SinCos(angle, sine, cosine); }
    static DifferenceBound sinCosBound(Extended angle) {
        return std::fabs(angle) <= x87ReductionFreeAngle ? x87SinCosBoundNearZero : x87SinCosBound;
    }
    // atanl itself (fpatan): no difference at the same quotient.
    static Bounded<Value> arcTangent(Value q) { return {x87Atan(q), 0}; }
};
#endif

// The three stored values of a leg, evaluated fast and decided by bounds,
// with the sines and cosines of every angle met remembered for the return
// leg: the fast value, and sincosl's once an undecided store needed it.
template <EditionReal R>
class GuardedTrig {
    using Functions = EditionFunctions<R>;
    using Value = typename Functions::Value;
    using Approx = Bounded<Value>;

    struct BoundedSinCos {
        Approx sin;
        Approx cos;
        bool fast;  // the fast functions' values, not sincosl's
    };

public:
    // With referenceSines the cosine and the azimuths are evaluated the
    // reference way at once (sincosl for every angle, tanl): for a pair whose
    // azimuths the fast values would leave undecided anyway. The QRB is
    // still decided fast.
    GuardedTrig(Recomputations& tally, bool referenceSines) : tally_(tally), referenceSines_(referenceSines) {
        if (referenceSines) ++tally.referencePairs;
    }

    // The QRB of a leg, from the stored cosine x of its central angle. x
    // feeds nothing but the QRB: where the bound leaves its store open
    // between two adjacent values of R that give the same whole km, that is
    // the reference's QRB, whichever of the two the reference stores.
    R distance(const path::LegAngles& a) {
        if (referenceSines_) return qrb(path::centralCosineOf<R>(slow(a.latT), slow(a.latO), slow(a.dLon)));
        const LegValues& v = valuesOf(a);
        // The law of cosines as path::centralCosineOf evaluates it.
        const Approx x = centralAngleCosine(v.target.sin, v.target.cos, v.origin.sin, v.origin.cos, v.dLon.cos);
        R stored{};
        if (storeDecided(x, stored)) return qrb(stored);
        R below{};
        R above{};
        R km{};
        R otherKm{};
        if (storeBetween(x, below, above) && fastQrb(below, km) && fastQrb(above, otherKm) && km == otherKm) {
            ++tally_.openCosines;
            return km;
        }
        ++tally_.centralCosines;
        hasLeg_ = false;
        return qrb(path::centralCosineOf<R>(slow(a.latT), slow(a.latO), slow(a.dLon)));
    }

    // The QRB depends on the stored x alone: the return leg mostly meets the
    // same x again (its angles are the first leg's, the products commute).
    R qrb(R x) {
        if (hasQrb_ && x == qrbX_) return qrbKm_;
        R km{};
        if (!fastQrb(x, km)) {
            ++tally_.distances;
            km = path::qrbOf(x);
        }
        hasQrb_ = true;
        qrbX_ = x;
        qrbKm_ = km;
        return km;
    }

    // The tangent of the quotient of the fast sine and cosine has the widest
    // bound of the azimuth's operands: an undecided store tries tanl (exact)
    // first, where the tangent's part of the denominator's bound is the
    // larger, and only then the reference's sines and cosines as well. tanl
    // is called once either way: the reference takes the same value.
    R rawAzimuth(const path::LegAngles& a) {
        if (referenceSines_) return path::rawAzimuthOf<R>(slow(a.latO), slow(a.dLon), std::tan(a.latT));
        const LegValues& v = valuesOf(a);
        const Approx fastTangent = tanOf(a.latT, v.target);
        R radians{};
        double denominatorBound = 0;
        if (azimuthDecided(v, fastTangent, radians, denominatorBound)) return path::degreesOfAzimuth(radians);
        const Extended exactTangent = std::tan(a.latT);
        if (v.target.fast && 2 * v.origin.cos.size * fastTangent.bound > denominatorBound) {
            ++tally_.tangents;
            if (azimuthDecided(v, fromExtended<Value>(exactTangent), radians, denominatorBound)) {
                return path::degreesOfAzimuth(radians);
            }
        }
        ++tally_.azimuths;
        return path::rawAzimuthOf<R>(slow(a.latO), slow(a.dLon), exactTangent);
    }

private:
    // The QRB of x where the limits or the bounds decide it.
    static bool fastQrb(R x, R& km) {
        if (path::qrbAtTheLimits(x, km)) return true;
        constexpr const EditionConstants<R>& c = editionConstants<R>();
        // In double in both editions, with glibc's double atan: the whole km
        // needs far less than double's precision. The expressions of
        // path::acosTangentOf and path::qrbOf.
        const Bounded<double> xd = exactly(static_cast<double>(x));
        const Bounded<double> oneLessSquare = exactly(1.0) - xd * xd;
        if (!dividesSafely(oneLessSquare)) return false;
        const Bounded<double> tangent = xd / sqrtOf(oneLessSquare);
        const double angle = std::atan(tangent.value);
        const Bounded<double> theta = exactly(static_cast<double>(c.pi) / 2) -
                                      Bounded<double>{angle, doubleAtanBound.at(angle) + arcTangentChange(tangent)};
        const Bounded<double> distance =
            arcKm(theta * exactly(static_cast<double>(c.radToDeg)), exactly(static_cast<double>(c.kmPerDegree)));
        return wholeKmDecided(distance, km);
    }

    struct Entry {
        Extended angle;
        bool hasFast;
        bool hasSlow;
        Value fastSin;
        Value fastCos;
        SinCos slow;
    };

    // The entry of the angle or of its negative (sign -1): sinl is odd and
    // cosl even, and the fast value's bound holds for its negative as well.
    Entry& entryOf(Extended angle, int& sign) {
        for (int i = 0; i < count_; ++i) {
            Entry& e = entries_[i];
            sign = angle == e.angle ? 1 : angle == -e.angle ? -1 : 0;
            if (sign != 0) return e;
        }
        sign = 1;
        // Beyond the capacity the newest entry is given up for the next.
        if (count_ < capacity) ++count_;
        Entry& e = entries_[count_ - 1];
        e.angle = angle;
        e.hasFast = !referenceSines_ && Functions::sinCos(angle, e.fastSin, e.fastCos);
        e.hasSlow = !e.hasFast;
        if (e.hasSlow) e.slow = path::sinCosOf(angle);
        return e;
    }

    // sincosl's values where known, else the fast ones with their bounds.
    // Written in place: a copy of extended values just stored would wait on
    // the store.
    void bounded(Extended angle, BoundedSinCos& out) {
        int sign = 1;
        const Entry& e = entryOf(angle, sign);
        out.fast = !e.hasSlow;
        if (!out.fast) {
            out.sin = fromExtended<Value>(sign * e.slow.sin);
            out.cos = fromExtended<Value>(e.slow.cos);
            return;
        }
        const DifferenceBound b = Functions::sinCosBound(e.angle);
        out.sin.value = sign * e.fastSin;
        out.sin.size = magnitude(e.fastSin);
        out.sin.bound = b.relative * out.sin.size + b.absolute;
        out.cos.value = e.fastCos;
        out.cos.size = magnitude(e.fastCos);
        out.cos.bound = b.relative * out.cos.size + b.absolute;
    }

    // The bounded sines and cosines of a leg's angles, looked up once for
    // the leg's cosine and azimuth (an undecided store may have added
    // sincosl's values in between).
    struct LegValues {
        path::LegAngles angles;
        BoundedSinCos target;
        BoundedSinCos origin;
        BoundedSinCos dLon;
    };
    const LegValues& valuesOf(const path::LegAngles& a) {
        if (!(hasLeg_ && a.latT == leg_.angles.latT && a.latO == leg_.angles.latO && a.dLon == leg_.angles.dLon)) {
            leg_.angles = a;
            bounded(a.latT, leg_.target);
            bounded(a.latO, leg_.origin);
            bounded(a.dLon, leg_.dLon);
            hasLeg_ = true;
        }
        return leg_;
    }

    // The stored raw azimuth in radians, when the bounds decide it: the
    // azimuth quotient as path::rawAzimuthOf writes it.
    static bool azimuthDecided(const LegValues& v, const Approx& tangent, R& radians, double& denominatorBound) {
        const Approx numerator = v.dLon.sin;
        const Approx denominator = v.origin.cos * tangent - v.origin.sin * v.dLon.cos;
        denominatorBound = denominator.bound;
        if (!dividesSafely(denominator)) return false;
        const Approx q = numerator / denominator;
        // Where the denominator cancels (east-west neighbours, targets near
        // the antipode) the bound on the angle exceeds half a unit in the
        // last place of R at its largest (|A| below 2): no store can be
        // decided, and the arctangent is not worth its time.
        const double change = arcTangentChange(q);
        if (change >= std::numeric_limits<R>::epsilon() / 2) return false;
        Approx angle = Functions::arcTangent(q.value);
        angle.bound += change;
        return storeDecided(angle, radians);
    }

    SinCos slow(Extended angle) {
        int sign = 1;
        Entry& e = entryOf(angle, sign);
        if (!e.hasSlow) {
            e.slow = path::sinCosOf(e.angle);
            e.hasSlow = true;
        }
        return {sign * e.slow.sin, e.slow.cos};
    }

    // tan latT as the quotient of the fast sine and cosine, widened by the
    // difference between that quotient and tanl; tanl itself where the fast
    // functions do not apply (the values are then sincosl's), or near the
    // poles where the cosine's bound reaches zero.
    static Approx tanOf(Extended latT, const BoundedSinCos& target) {
        if (target.fast) {
            const Approx& sine = target.sin;
            const Approx& cosine = target.cos;
            if (dividesSafely(cosine)) {
                const Approx t = sine / cosine;
                return {t.value, t.bound + tanlQuotientSlack * (t.size + t.bound), t.size};
            }
        }
        return fromExtended<Value>(std::tan(latT));
    }

    // The first leg's three angles, and the return leg's origin and
    // longitude difference where they are new.
    static constexpr int capacity = 6;
    Entry entries_[capacity];
    int count_ = 0;
    bool hasLeg_ = false;
    LegValues leg_;
    bool hasQrb_ = false;
    R qrbX_{};
    R qrbKm_{};
    Recomputations& tally_;
    bool referenceSines_;
};

// Infinite or NaN coordinates, which no locator gives, take the reference
// path whole: which NaN it returns depends on the order in which its memo
// met the angles (a negated NaN changes sign), and only it can say.
template <EditionReal R>
bool allFinite(R a, R b, R c, R d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// The raw azimuth's bound grows as the azimuth quotient's denominator
// cancels: for paths shorter than some 25 km, or ending as near the
// antipode, its terms are some 2^8 times the denominator, and the double
// edition's azimuths of both legs are left undecided by the fast sines and
// cosines. The reference then needs sincosl for every angle of the pair, so
// such a pair takes sincosl at once instead of fsincos first; only the QRB
// is still evaluated fast. Told from the degrees, within this many of
// coinciding or of being antipodal in latitude and in longitude (all of the
// neighbours and the antipodes +-3 columns and rows); the float edition's
// bounds decide those azimuths, so it has no such reach.
template <EditionReal R>
inline constexpr Extended cancellingReach = std::same_as<R, double> ? 0.3L : -1;

template <EditionReal R>
bool azimuthsCancel(R latO, R lonO, R latT, R lonT) {
    constexpr double reach = static_cast<double>(cancellingReach<R>);
    if constexpr (reach < 0) {
        return false;
    } else {
        // In double: it chooses the way only, never a result.
        const double apart = std::fabs(static_cast<double>(lonT) - lonO);
        const double dLon = apart > 180 ? 360 - apart : apart;
        const double dLat = static_cast<double>(latT) - latO;
        const double sumLat = static_cast<double>(latT) + latO;
        // On one meridian, or half a turn apart (as path::legWith counts it),
        // no raw azimuth is evaluated.
        constexpr double halfTurnResidue = static_cast<double>(fewUnitsInTheLastPlace<R>(180));
        const double fromHalfTurn = 180 - dLon;
        return (std::fabs(dLat) <= reach && dLon > 0 && dLon <= reach) ||
               (std::fabs(sumLat) <= reach && fromHalfTurn > halfTurnResidue && fromHalfTurn <= reach);
    }
}

}  // namespace

template <EditionReal R>
requires hasFastPath<R> Leg<R> computeLegFast(R& latO, R& lonO, R& latT, R& lonT, Recomputations& tally) {
    if (!allFinite(latO, lonO, latT, lonT)) return computeLegReference(latO, lonO, latT, lonT);
    GuardedTrig<R> trig(tally, azimuthsCancel(latO, lonO, latT, lonT));
    return path::legWith(latO, lonO, latT, lonT, trig);
}

template <EditionReal R>
requires hasFastPath<R> PathSolution<R> solvePathFast(const Station<R>& own, const Station<R>& correspondent,
                                                      Recomputations& tally) {
    if (!allFinite(own.latitude, own.longitude, correspondent.latitude, correspondent.longitude)) {
        return solvePathReference(own, correspondent);
    }
    GuardedTrig<R> trig(tally,
                        azimuthsCancel(own.latitude, own.longitude, correspondent.latitude, correspondent.longitude));
    return path::solveWith(own, correspondent, trig);
}

#if defined(__GLIBC__)
template Leg<float> computeLegFast<float>(float&, float&, float&, float&, Recomputations&);
template PathSolution<float> solvePathFast<float>(const Station<float>&, const Station<float>&, Recomputations&);
#endif
#if defined(__x86_64__) && defined(__GLIBC__) && LDBL_MANT_DIG == 64
template Leg<double> computeLegFast<double>(double&, double&, double&, double&, Recomputations&);
template PathSolution<double> solvePathFast<double>(const Station<double>&, const Station<double>&, Recomputations&);
#endif

}  // namespace geometry::fast
