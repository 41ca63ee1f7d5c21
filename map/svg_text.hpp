// The small pieces of SVG text: numbers and escaped character data.
#pragma once

#include <string>
#include <string_view>

namespace map {

// A coordinate with one decimal, as short as it goes ("12.5", "-3", "0").
std::string svgNumber(double value);

// Text for character data and attribute values: & < > " ' escaped; bytes
// that XML 1.0 does not allow (control characters but tab, line feed and
// carriage return) become a replacement character. The text is UTF-8.
std::string xmlEscaped(std::string_view text);

}  // namespace map
