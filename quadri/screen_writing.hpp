// Writing at the named places of the layout: the shared verbs, and the
// centring of the banner texts.
#pragma once

#include <cmath>
#include <cstddef>

#include "console/core/console.hpp"
#include "console/core/screen_writing.hpp"
#include "quadri/layout.hpp"

namespace quadri {

using console::blankField;
using console::placeCursor;
using console::selectColours;
using console::writeAt;

// Where a text of the given length starts when centred on the spot: the
// centre column less half the length, halves to the even neighbour (the
// default rounding mode of nearbyint).
inline layout::Spot centredOn(layout::Spot centre, std::size_t length) {
    const double column = std::nearbyint(centre.column - static_cast<double>(length) / 2.0);
    return {centre.row, static_cast<int>(column)};
}

}  // namespace quadri
