// The sine and cosine of one angle, in extended.
#pragma once

#include "geometry/real_arithmetic.hpp"

namespace geometry {

struct SinCos {
    Extended sin;
    Extended cos;
};

}  // namespace geometry
