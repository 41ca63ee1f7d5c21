/*
 * Rounds a direction to one decimal and adds the degree sign: 123.44 gives "123.4°".
 */
#include "rotator/degree_text.hpp"

#include <cstdio>

namespace rotator {

std::string degreeText(double degrees) {
    char text[32];
    // + 0.0 shows -0.0 as 0.0.
    std::snprintf(text, sizeof text, "%.1f\u00B0", degrees + 0.0);
    return text;
}

}  // namespace rotator
