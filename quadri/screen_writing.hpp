// Writing at the named places of the layout, in its colour roles.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/core/console.hpp"
#include "quadri/layout.hpp"

namespace quadri {

inline void selectColours(console::Console& console, ColourPair colours) {
    console.setColors(colours.foreground, colours.background);
}

inline void placeCursor(console::Console& console, layout::Spot spot) {
    console.locate(spot.row, spot.column);
}

inline void writeAt(console::Console& console, layout::Spot spot, std::string_view text) {
    console.writeAt(spot.row, spot.column, text);
}

// Blanks over the whole width of the field, in the colours selected now.
inline void blankField(console::Console& console, const layout::Field& field) {
    console.writeAt(field.row, field.column, std::string(static_cast<std::size_t>(field.width), ' '));
}

// Where a text of the given length starts when centred on the spot: the
// centre column less half the length, halves to the even neighbour (the
// default rounding mode of nearbyint).
inline layout::Spot centredOn(layout::Spot centre, std::size_t length) {
    const double column = std::nearbyint(centre.column - static_cast<double>(length) / 2.0);
    return {centre.row, static_cast<int>(column)};
}

}  // namespace quadri
