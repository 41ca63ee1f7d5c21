// Writing at the named places of a program's screen (screen_places.hpp):
// the few verbs both programs' screens are drawn with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/core/console.hpp"
#include "console/core/screen_places.hpp"

namespace console {

inline void selectColours(Console& console, ColourPair colours) {
    console.setColors(colours.foreground, colours.background);
}

inline void placeCursor(Console& console, Spot spot) { console.locate(spot.row, spot.column); }

inline void writeAt(Console& console, Spot spot, std::string_view text) {
    console.writeAt(spot.row, spot.column, text);
}

// Blanks over the whole width of the field, in the colours selected now.
inline void blankField(Console& console, const Field& field) {
    console.writeAt(field.row, field.column, std::string(static_cast<std::size_t>(field.width), ' '));
}

}  // namespace console
