/*
 * Checks text fields and hands back a cleaned copy or number, or nothing when any part of the
 * field breaks the rules. Each check stands alone and keeps no state. Letters are compared by
 * ASCII ranges, so the result does not depend on the locale.
 */
#include "rotator/source_fields.hpp"

#include <charconv>
#include <cmath>

namespace rotator {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Returns a view into the caller's text, which has to outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> checkedCall(std::string_view text) {
    if (text.empty() || text.size() > maxCallLength) return std::nullopt;
    bool letter = false, digit = false;
    std::string call;
    for (const char c : text) {
        if (!isLetter(c) && !isDigit(c) && c != '/') return std::nullopt;
        letter = letter || isLetter(c);
        digit = digit || isDigit(c);
        call += upper(c);
    }
    // A slash may stand inside but not at either end: "PJ4/K1ABC" passes, "/K1ABC" does not.
    if (!letter || !digit || call.front() == '/' || call.back() == '/') return std::nullopt;
    return call;
}

std::optional<std::string> checkedGrid(std::string_view text) {
    if (text.size() != 2 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
    std::string grid;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = upper(text[i]);
        // The pairs alternate: letters A to R, digits, letters A to X, digits. "jn45fo" becomes
        // "JN45FO", while "JN45FY" fails on its Y.
        const bool ok = i < 2 ? (c >= 'A' && c <= 'R') : (i < 4 || i >= 6) ? isDigit(c) : (c >= 'A' && c <= 'X');
        if (!ok) return std::nullopt;
        grid += c;
    }
    // The sign-off of a QSO, which the programs never take for a square
    // (it is one, in the Arctic Ocean).
    if (grid == "RR73") return std::nullopt;
    return grid;
}

// Bytes from 0x80 up fail whether char is signed or not, being either negative or above 0x7E. An
// empty name passes.
bool printableName(std::string_view text) {
    if (text.size() > maxNameLength) return false;
    for (const char c : text)
        if (c < 0x20 || c >= 0x7F) return false;
    return true;
}

std::optional<double> checkedDegrees(std::string_view text, double lowest, double highest) {
    text = trimmed(text);
    if (text.empty() || text.size() > 24) return std::nullopt;
    // from_chars does not accept a leading plus, so it is taken off first.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so "12x" fails. The finite test is needed because
    // from_chars also reads "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value + 0.0;
}

}  // namespace rotator
