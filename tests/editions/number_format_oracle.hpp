// The number-to-text rules as they were first written: every exact digit of
// the value as a std::string, rounded digit by digit. Slow and plainly
// right, it is the oracle the buffer-based rules are compared with.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "editions/edition.hpp"

namespace editions::oracle {

namespace {

// A non-negative number as decimal digits: value = 0.d1 d2 d3 ... x 10^pointAt.
// No leading or trailing zeros; no digits at all is zero.
struct Decimal {
    std::string digits;
    int pointAt = 0;
};

void stripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.pointAt = 0;
}

// The decimal expansion of a double is finite: with value = m x 2^(e - 53)
// for a 53-bit m, it has at most 53 - e digits after the point. Asking for
// exactly that many gives the exact value, not a rounding of it, so the
// roundings below see the true binary value.
Decimal exactDecimal(double magnitude) {
    Decimal d;
    if (magnitude == 0) return d;
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int fractionDigits = std::max(0, std::numeric_limits<double>::digits - exponent);
    // Up to 309 digits before the point and 1074 after it.
    char text[1400];
    const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed, fractionDigits);
    const std::string_view s(text, static_cast<std::size_t>(result.ptr - text));
    const std::size_t point = std::min(s.find('.'), s.size());
    d.pointAt = static_cast<int>(point);
    std::size_t first = 0;
    for (; first < s.size(); ++first) {
        if (s[first] == '.') continue;
        if (s[first] != '0') break;
        --d.pointAt;
    }
    for (std::size_t i = first; i < s.size(); ++i) {
        if (s[i] != '.') d.digits.push_back(s[i]);
    }
    stripTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding half up on the digit after them.
Decimal roundToDigits(Decimal d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return d;
    if (keep < 0) return {};  // below half a unit of the last kept place
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointAt;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    stripTrailingZeros(d);
    return d;
}

// The digits before the point ("" below 1).
std::string integerDigits(const Decimal& d) {
    if (d.pointAt <= 0) return {};
    std::string text = d.digits.substr(0, static_cast<std::size_t>(d.pointAt));
    text.append(static_cast<std::size_t>(std::max(0, d.pointAt - static_cast<int>(d.digits.size()))), '0');
    return text;
}

// Exactly `count` digits after the point.
std::string fractionDigits(const Decimal& d, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int index = d.pointAt + i;
        const bool present = index >= 0 && index < static_cast<int>(d.digits.size());
        text.push_back(present ? d.digits[static_cast<std::size_t>(index)] : '0');
    }
    return text;
}

// Single precision writes its exponent with E, double precision with D.
char exponentLetter(int precision) { return precision <= MenuEdition::digits ? 'E' : 'D'; }

// One digit, the point and the other digits (none: no point), the letter,
// the sign and at least two exponent digits: 1E+07, 3.333333D-05.
std::string exponentForm(const Decimal& d, int precision) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text.append(".").append(d.digits, 1);
    const int exponent = d.pointAt - 1;
    text += exponentLetter(precision);
    text += exponent < 0 ? '-' : '+';
    const std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) text += '0';
    return text + digits;
}

// Infinity and NaN cannot come from the programs' sums; they still get a
// readable text rather than digits of nothing.
std::string nonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

std::string signPosition(double value) { return value < 0 ? "-" : " "; }

// Joins texts by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on a
// literal added to a temporary string.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

struct FieldShape {
    int integerPositions = 0;
    bool hasPoint = false;
    int decimals = 0;
    int width() const { return integerPositions + (hasPoint ? 1 : 0) + decimals; }
};

std::string formatField(double value, const FieldShape& shape, int precision) {
    if (!std::isfinite(value)) return joined({"%", nonFiniteText(value)});
    Decimal d = exactDecimal(std::fabs(value));
    d = roundToDigits(d, d.pointAt + shape.decimals);
    // A value that rounds to zero shows no minus.
    const bool negative = value < 0 && !d.digits.empty();
    std::string integer = integerDigits(d);
    const int needed = static_cast<int>(integer.size()) + (negative ? 1 : 0);
    const std::string fraction = shape.hasPoint ? joined({".", fractionDigits(d, shape.decimals)}) : "";
    if (needed <= shape.integerPositions) {
        if (integer.empty() && needed < shape.integerPositions) integer.push_back('0');
        const std::string body = joined({negative ? "-" : "", integer, fraction});
        std::string padded(static_cast<std::size_t>(shape.width()) - body.size(), ' ');
        return padded.append(body);
    }
    // Too wide: the number in full after "%", in the field's own form while it
    // overflows by at most four positions, in exponent form beyond that.
    const std::string full = joined({negative ? "-" : "", integer, fraction});
    if (static_cast<int>(full.size()) - shape.width() <= 4) return joined({"%", full});
    const Decimal significant = roundToDigits(exactDecimal(std::fabs(value)), precision);
    return joined({"%", negative ? "-" : "", exponentForm(significant, precision)});
}

}  // namespace

inline std::string plainNumberText(double value, int precision) {
    if (!std::isfinite(value)) return joined({value < 0 ? "" : " ", nonFiniteText(value)});
    const Decimal d = roundToDigits(exactDecimal(std::fabs(value)), precision);
    if (d.digits.empty()) return " 0";  // also for -0 and what rounds to it
    const int count = static_cast<int>(d.digits.size());
    const bool fixed = d.pointAt <= precision && count - d.pointAt <= precision;
    std::string text = signPosition(value);
    if (!fixed) return text + exponentForm(d, precision);
    if (d.pointAt > 0) {
        text += integerDigits(d);
        if (count > d.pointAt) text.append(".").append(d.digits, static_cast<std::size_t>(d.pointAt));
    } else {
        text.append(".").append(static_cast<std::size_t>(-d.pointAt), '0').append(d.digits);
    }
    return text;
}

inline std::string plainNumber(double value, int precision) { return plainNumberText(value, precision).append(" "); }

inline std::string wholeNumberText(double value) {
    if (!std::isfinite(value)) return joined({value < 0 ? "" : " ", nonFiniteText(value)});
    const double rounded = std::nearbyint(value);  // halves to even
    if (rounded == 0) return " 0";
    std::string text = signPosition(rounded);
    return text.append(integerDigits(exactDecimal(std::fabs(rounded))));
}

inline std::string wholeNumber(double value) { return wholeNumberText(value).append(" "); }

inline std::string fieldText(double value, std::string_view pattern, int precision) {
    // The field starts at the first "#", or at a "." that a "#" follows.
    std::size_t start = 0;
    while (start < pattern.size()) {
        if (pattern[start] == '#') break;
        if (pattern[start] == '.' && start + 1 < pattern.size() && pattern[start + 1] == '#') break;
        ++start;
    }
    if (start == pattern.size()) return std::string(pattern);  // no field: all literal
    FieldShape shape;
    std::size_t end = start;
    while (end < pattern.size() && pattern[end] == '#') ++shape.integerPositions, ++end;
    if (end < pattern.size() && pattern[end] == '.') {
        shape.hasPoint = true;
        ++end;
        while (end < pattern.size() && pattern[end] == '#') ++shape.decimals, ++end;
    }
    return joined({pattern.substr(0, start), formatField(value, shape, precision), pattern.substr(end)});
}

}  // namespace editions::oracle
