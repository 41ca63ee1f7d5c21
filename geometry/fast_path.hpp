// The guarded fast path of computeLeg and solvePath (Ziv's strategy): each
// stored value is evaluated with the functions of fast_trig.hpp and a bound
// on its difference from the reference; where the bound leaves the store's
// rounding undecided, that value alone is evaluated the reference way.
#pragma once

#include "geometry/fast_trig.hpp"
#include "geometry/great_circle.hpp"

namespace geometry::fast {

template <EditionReal R>
requires hasFastPath<R> Leg<R> computeLegFast(R& latO, R& lonO, R& latT, R& lonT, Recomputations& tally);

template <EditionReal R>
requires hasFastPath<R> PathSolution<R> solvePathFast(const Station<R>& own, const Station<R>& correspondent,
                                                      Recomputations& tally);

}  // namespace geometry::fast
