// The long path: the other way round the Earth from the short one.
#pragma once

#include "geometry/great_circle.hpp"
#include "geometry/real_arithmetic.hpp"

namespace geometry {

// The circumference of the editions' sphere, 360 degrees of 111.195 km
// (40030.2), in whole km, beside the half and quarter circles it follows.
inline constexpr int fullCircleKm = wholeKm(arcKm(360.0, static_cast<double>(kmPerDegreeOfArc)));
static_assert(fullCircleKm == 40030);

// The long path's length for a short path's QRB: the circumference less the
// short path, stored.
template <EditionReal R>
R longPathKm(R qrbKm) {
    return store<R>(static_cast<Extended>(fullCircleKm) - static_cast<Extended>(qrbKm));
}

// The long path leaves in the opposite direction: the azimuth turned by 180
// degrees, as turnAzimuth turns it.
template <EditionReal R>
R longPathAzimuth(R ownAzimuth) {
    return turnAzimuth(ownAzimuth);
}

}  // namespace geometry
