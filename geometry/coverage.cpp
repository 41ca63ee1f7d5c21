// Radio horizon on an Earth of 4/3 its radius, and the coverage verdict.
#include "geometry/coverage.hpp"

#include <cmath>

#include "geometry/real_arithmetic.hpp"

namespace geometry {

template <EditionReal R>
R radioHorizonKm(R altitudeM) {
    // The altitude fields take digits only; a negative value would have no
    // horizon, so it gets none rather than a NaN.
    if (!(altitudeM > 0)) return R{0};
    return store<R>(std::sqrt(static_cast<Extended>(altitudeM)) * editionConstants<R>().horizonFactor);
}

template <EditionReal R>
CoverageResult<R> assessCoverage(R qrbKm, R ownHorizonKm, R correspondentHorizonKm) {
    CoverageResult<R> result;
    const Extended horizons = static_cast<Extended>(ownHorizonKm) + correspondentHorizonKm;
    result.excessKm = store<R>(static_cast<Extended>(qrbKm) - horizons);
    result.inSight = result.excessKm <= 0;
    return result;
}

template float radioHorizonKm<float>(float);
template double radioHorizonKm<double>(double);
template CoverageResult<float> assessCoverage<float>(float, float, float);
template CoverageResult<double> assessCoverage<double>(double, double, double);

}  // namespace geometry
