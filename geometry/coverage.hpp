// Radio horizon on a 4/3 Earth and the coverage verdict.
#pragma once

#include "geometry/types.hpp"

namespace geometry {

// 4.12 x sqrt(altitude) km, stored.
template <EditionReal R>
R radioHorizonKm(R altitudeM);

// excess = qrb - (own + correspondent), the sum taken first; in sight when
// the excess is zero or less.
template <EditionReal R>
CoverageResult<R> assessCoverage(R qrbKm, R ownHorizonKm, R correspondentHorizonKm);

}  // namespace geometry
