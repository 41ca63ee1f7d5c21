// The small text rules the country-file readers share.
#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cty {

inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

inline char upperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A whole decimal number of at most six digits, nothing else.
inline std::optional<int> wholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// A signed decimal number as the file writes them ("-12.43", "5.0", "05"):
// digits with at most one point, no exponent, at most 16 characters.
inline std::optional<double> decimalNumber(std::string_view text) {
    if (text.empty() || text.size() > 16) return std::nullopt;
    // from_chars takes a '-' but no '+'.
    if (text.front() == '+') text.remove_prefix(1);
    const std::size_t first = (!text.empty() && text.front() == '-') ? 1 : 0;
    bool digit = false, point = false;
    for (std::size_t i = first; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digit = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A piece of the file quoted in a message: control and non-ASCII bytes as
// '?', and no more than 40 of them.
inline std::string printable(std::string_view text) {
    std::string shown;
    for (char c : text.substr(0, 40)) shown += (c >= ' ' && c <= '~') ? c : '?';
    if (text.size() > 40) shown += "...";
    return shown;
}

}  // namespace cty
