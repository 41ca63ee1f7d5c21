// The number-to-text rules of both programs. P is the count of significant
// digits, an edition fact (editions/edition.hpp: 7 in the menu edition,
// 16 in the panel edition).
// Every rounding is decided on the exact binary value passed in (a float
// widens to double exactly).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace editions {

// Plain number as text: sign position (blank or "-"), at most P significant
// digits rounded half up, trailing zeros dropped, no 0 before the point
// (0.5 -> " .5"), exponent form when fixed does not fit ("E" for P = 7,
// "D" for P = 16). No trailing blank.
std::string plainNumberText(double value, int precision);
// The same as it goes on screen: one blank follows.
std::string plainNumber(double value, int precision);

// Whole number as text: rounded half to even, sign position, digits.
std::string wholeNumberText(double value);
// The same as it goes on screen: one blank follows.
std::string wholeNumber(double value);

// A formatted field such as "###.#", "#####" or "[###.#°]" (UTF-8): "#" a
// digit position, "." the point, other characters as they stand. Too wide:
// "%" and the number. No blank added.
std::string fieldText(double value, std::string_view pattern, int precision);

// The same texts appended to a caller's buffer, allocating nothing of their
// own: a buffer reserved once takes every number of a block.
void appendPlainNumberText(std::string& out, double value, int precision);
void appendWholeNumberText(std::string& out, double value);
void appendFieldText(std::string& out, double value, std::string_view pattern, int precision);

// A field's pattern taken apart once, for texts of many values.
struct FieldPattern {
    std::string_view before;  // what stands before the field
    std::string_view after;   // and after it
    bool hasField = false;    // false: the pattern is all literal (before)
    int integerPositions = 0;
    bool hasPoint = false;
    int decimals = 0;

    constexpr explicit FieldPattern(std::string_view pattern) {
        // The field starts at the first "#", or at a "." that a "#" follows.
        std::size_t start = 0;
        while (start < pattern.size()) {
            if (pattern[start] == '#') break;
            if (pattern[start] == '.' && start + 1 < pattern.size() && pattern[start + 1] == '#') break;
            ++start;
        }
        before = pattern.substr(0, start);
        if (start == pattern.size()) return;
        hasField = true;
        std::size_t end = start;
        while (end < pattern.size() && pattern[end] == '#') ++integerPositions, ++end;
        if (end < pattern.size() && pattern[end] == '.') {
            hasPoint = true;
            ++end;
            while (end < pattern.size() && pattern[end] == '#') ++decimals, ++end;
        }
        after = pattern.substr(end);
    }
    constexpr int width() const { return integerPositions + (hasPoint ? 1 : 0) + decimals; }
};

// The same texts written at `at`, the end returned, for a caller that puts
// a longer text together in a buffer of its own. `at` must have room for
// the size the matching ...Room gives. Trimmed: without the leading blanks
// (the sign position, a field's padding), as a text set in a sentence.
constexpr std::size_t fieldTextRoom(const FieldPattern& pattern, int precision) {
    // The field padded, or "%" and the number one way or the other
    // (in the field's form at most four positions wider, or in exponent
    // form: sign, P digits, point, letter, sign, three digits).
    const auto wide = static_cast<std::size_t>(pattern.width()) + 6;
    const auto exponent = static_cast<std::size_t>(precision < 0 ? 0 : precision) + 9;
    return pattern.before.size() + pattern.after.size() + (wide > exponent ? wide : exponent);
}
constexpr std::size_t plainNumberTextRoom(int precision) {
    return static_cast<std::size_t>(precision < 0 ? 0 : precision) + 9;
}
// A double's whole part has at most 309 digits.
inline constexpr std::size_t wholeNumberTextRoom = 312;
char* putFieldText(char* at, double value, const FieldPattern& pattern, int precision, bool trimmed);
char* putPlainNumberText(char* at, double value, int precision, bool trimmed);
char* putWholeNumberText(char* at, double value, bool trimmed);

}  // namespace editions
