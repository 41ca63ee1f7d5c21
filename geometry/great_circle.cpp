// QRB and azimuths on a sphere of 111.195 km per degree of arc: the
// reference path, and the choice between it and the guarded fast path.
#include "geometry/great_circle.hpp"

#include "geometry/fast_path.hpp"
#include "geometry/path_formulas.hpp"

namespace geometry {

// Both routes run the same formulas, legWith for one leg and solveWith for a pair, and differ only
// in the trig object handed to them. The route is fixed at compile time for each edition by
// hasFastPath. The reference functions can also be called directly, and the fast route itself
// returns to them when a coordinate is infinite or NaN.
template <EditionReal R>
Leg<R> computeLegReference(R& latO, R& lonO, R& latT, R& lonT) {
    path::ReferenceTrig<R> trig;
    return path::legWith(latO, lonO, latT, lonT, trig);
}

template <EditionReal R>
PathSolution<R> solvePathReference(const Station<R>& own, const Station<R>& correspondent) {
    path::ReferenceTrig<R> trig;
    return path::solveWith(own, correspondent, trig);
}

template <EditionReal R>
Leg<R> computeLeg(R& latO, R& lonO, R& latT, R& lonT) {
    // The test must be constexpr: computeLegFast is constrained on hasFastPath, so where that is
    // false the call would not compile, and only a discarded branch avoids it.
    if constexpr (fast::hasFastPath<R>) {
        Recomputations ignored;
        return fast::computeLegFast(latO, lonO, latT, lonT, ignored);
    } else {
        return computeLegReference(latO, lonO, latT, lonT);
    }
}

template <EditionReal R>
PathSolution<R> solvePath(const Station<R>& own, const Station<R>& correspondent, Recomputations& tally) {
    if constexpr (fast::hasFastPath<R>) {
        return fast::solvePathFast(own, correspondent, tally);
    } else {
        // The tally is left as the caller passed it, since nothing is recomputed on this route.
        return solvePathReference(own, correspondent);
    }
}

template <EditionReal R>
PathSolution<R> solvePath(const Station<R>& own, const Station<R>& correspondent) {
    Recomputations ignored;
    return solvePath(own, correspondent, ignored);
}

template <EditionReal R>
R turnAzimuth(R azimuth) {
    return path::turnedAzimuth(azimuth);
}

// The template bodies are visible only in this source file, so other files link against these
// instantiations; a signature changed above must be changed here too.
template Leg<float> computeLeg<float>(float&, float&, float&, float&);
template Leg<double> computeLeg<double>(double&, double&, double&, double&);
template PathSolution<float> solvePath<float>(const Station<float>&, const Station<float>&);
template PathSolution<double> solvePath<double>(const Station<double>&, const Station<double>&);
template PathSolution<float> solvePath<float>(const Station<float>&, const Station<float>&, Recomputations&);
template PathSolution<double> solvePath<double>(const Station<double>&, const Station<double>&, Recomputations&);
template Leg<float> computeLegReference<float>(float&, float&, float&, float&);
template Leg<double> computeLegReference<double>(double&, double&, double&, double&);
template PathSolution<float> solvePathReference<float>(const Station<float>&, const Station<float>&);
template PathSolution<double> solvePathReference<double>(const Station<double>&, const Station<double>&);
template float turnAzimuth<float>(float);
template double turnAzimuth<double>(double);

}  // namespace geometry
