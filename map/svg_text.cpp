/*
 * Turns numbers and free text into strings that can be put straight into SVG markup, keeping no
 * state between calls.
 */
#include "map/svg_text.hpp"

#include <charconv>
#include <cmath>

namespace map {

std::string svgNumber(double value) {
    double tenths = std::nearbyint(value * 10);
    // -0.04 becomes -0.4 and rounds to -0.0, which compares equal to 0 and is replaced by plain 0.
    if (tenths == 0 || !std::isfinite(tenths)) tenths = 0;  // no "-0", never "nan"
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, tenths / 10, std::chars_format::general, 12);
    return std::string(buffer, result.ptr);
}

std::string xmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // Bytes of multi-byte UTF-8 characters are 0x80 and up; compared as signed chars
                // they could be negative and be replaced here.
                if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                    out += "\xEF\xBF\xBD";
                } else {
                    out += c;
                }
        }
    }
    return out;
}

}  // namespace map
