#pragma once
// The text a table case prints as, in the test names that ctest lists:
// printable ASCII stays, every other byte becomes \r, \n, \t or \xNN, so
// that a name never holds raw control bytes.
#include <cstdio>
#include <string>
#include <string_view>

namespace test_support {

inline std::string printable(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte >= 0x7F || byte == '\\') {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace test_support
