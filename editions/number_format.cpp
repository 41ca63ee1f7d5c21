#include "editions/number_format.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "editions/edition.hpp"

namespace editions {

namespace {

// A non-negative number as decimal digits: value = 0.d1 d2 d3 ... x 10^pointAt.
// No leading or trailing zeros; no digits at all is zero. The exact decimal
// expansion of a double has at most 767 significant digits, and rounding
// only ever shortens it, so the digits fit on the stack.
struct Decimal {
    char digits[800];
    int count = 0;
    int pointAt = 0;
};

void stripTrailingZeros(Decimal& d) {
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    if (d.count == 0) d.pointAt = 0;
}

// Fills d from a plain decimal text of digits with at most one point.
void readDecimal(std::string_view s, Decimal& d) {
    const std::size_t point = std::min(s.find('.'), s.size());
    d.count = 0;
    d.pointAt = static_cast<int>(point);
    std::size_t first = 0;
    for (; first < s.size(); ++first) {
        if (s[first] == '.') continue;
        if (s[first] != '0') break;
        --d.pointAt;
    }
    for (std::size_t i = first; i < s.size(); ++i) {
        if (s[i] != '.') d.digits[d.count++] = s[i];
    }
    stripTrailingZeros(d);
}

// The count of decimals of the exact expansion of a finite magnitude: a
// double is m x 2^e with m odd, and 2^-k has exactly k decimals.
int exactDecimals(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;  // subnormal
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    if (mantissa == 0) return 0;
    return std::max(0, -(exponent + std::countr_zero(mantissa)));
}

// Every digit of the exact value: asking to_chars for exactly as many
// decimals as the expansion has gives the value itself, not a rounding of
// it, so the roundings below see the true binary value.
void exactDecimal(double magnitude, Decimal& d) {
    d.count = 0;
    d.pointAt = 0;
    if (magnitude == 0) return;
    // Up to 309 digits before the point and 1074 after it.
    char text[1400];
    const auto result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed, exactDecimals(magnitude));
    readDecimal(std::string_view(text, static_cast<std::size_t>(result.ptr - text)), d);
}

// Keeps the first `keep` digits, rounding half up on the digit after them.
void roundToDigits(Decimal& d, int keep) {
    if (keep >= d.count) return;
    if (keep < 0) {  // below half a unit of the last kept place
        d.count = 0;
        d.pointAt = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            // All nines carried out: the digits become 1 and zeros, which go.
            d.digits[0] = '1';
            d.count = 1;
            ++d.pointAt;
            return;
        }
        ++d.digits[i];
    }
    stripTrailingZeros(d);
}

// The common values (azimuths, distances, coordinates: a double of 53 bits
// whose scaled value needs at most 117) are rounded exactly in whole-number
// arithmetic: magnitude x 10^decimals = m x 10^decimals x 2^e, whose whole
// part and remainder are a product and a shift. Anything else takes every
// exact digit (exactDecimal), which is slower but has no limits.
#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;

constexpr int maxScale = 19;  // 10^19 is the largest power of ten below 2^64

constexpr std::uint64_t powersOfTen[maxScale + 1] = {1u,
                                                     10u,
                                                     100u,
                                                     1000u,
                                                     10000u,
                                                     100000u,
                                                     1000000u,
                                                     10000000u,
                                                     100000000u,
                                                     1000000000u,
                                                     10000000000u,
                                                     100000000000u,
                                                     1000000000000u,
                                                     10000000000000u,
                                                     100000000000000u,
                                                     1000000000000000u,
                                                     10000000000000000u,
                                                     100000000000000000u,
                                                     1000000000000000000u,
                                                     10000000000000000000u};

std::uint64_t powerOfTen(int exponent) { return powersOfTen[exponent]; }

struct Scaled {
    Wide whole = 0;       // floor(magnitude x 10^decimals)
    bool halfUp = false;  // the rest is at least one half
};

// False when the scaled value does not fit the arithmetic.
bool scaled(double magnitude, int decimals, Scaled& result) {
    if (decimals < 0 || decimals > maxScale) return false;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased == 0) return false;  // zero and subnormals
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int exponent = biased - 1075;
    const Wide product = static_cast<Wide>(mantissa) * powerOfTen(decimals);  // below 2^117
    if (exponent >= 0) {
        if (exponent > 10) return false;
        result.whole = product << exponent;
        result.halfUp = false;
        return true;
    }
    const int shift = -exponent;
    if (shift >= 127) return false;
    result.whole = product >> shift;
    result.halfUp = ((product >> (shift - 1)) & 1) != 0;
    return true;
}

// The digits of a whole number below 10^38, no leading zeros.
void readWhole(Wide whole, int decimals, Decimal& d) {
    constexpr std::uint64_t tenToNineteen = 10000000000000000000u;
    char text[48];
    char* end = text;
    if (whole >= tenToNineteen) {
        const Wide high = whole / tenToNineteen;
        const auto low = static_cast<std::uint64_t>(whole % tenToNineteen);
        end = std::to_chars(text, text + 24, static_cast<std::uint64_t>(high)).ptr;
        char lowText[24];
        const char* const lowEnd = std::to_chars(lowText, lowText + sizeof lowText, low).ptr;
        const auto lowCount = lowEnd - lowText;
        std::memset(end, '0', static_cast<std::size_t>(19 - lowCount));
        std::memcpy(end + (19 - lowCount), lowText, static_cast<std::size_t>(lowCount));
        end += 19;
    } else if (whole != 0) {
        end = std::to_chars(text, text + 24, static_cast<std::uint64_t>(whole)).ptr;
    }
    d.count = static_cast<int>(end - text);
    std::memcpy(d.digits, text, static_cast<std::size_t>(d.count));
    d.pointAt = d.count - decimals;
    stripTrailingZeros(d);
}

// The magnitude rounded half up to `decimals` places; false when it does
// not fit.
bool roundedScaled(double magnitude, int decimals, Decimal& d) {
    Scaled s;
    if (!scaled(magnitude, decimals, s)) return false;
    readWhole(s.whole + (s.halfUp ? 1 : 0), decimals, d);
    return true;
}

// The magnitude (not zero) rounded half up to `keep` significant digits;
// false when it does not fit. The decimal exponent E is first guessed
// from the binary one and then settled by the whole part: scaled to
// keep - 1 - E places it has exactly keep digits.
bool significantScaled(double magnitude, int keep, Decimal& d) {
    if (keep <= 0 || keep > maxScale) return false;
    // Whole numbers of at most keep digits (every QRB) are their own digits.
    if (magnitude < 9007199254740992.0) {
        const auto whole = static_cast<std::uint64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude && whole < powerOfTen(keep)) {
            readWhole(whole, 0, d);
            return true;
        }
    }
    // The exponent of magnitude = f x 2^binaryExponent, f in [0.5, 1).
    const int binaryExponent = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1022;
    // log10(2) = 0.30103: the guess is E or one more than E.
    int decimalExponent = (binaryExponent * 30103) / 100000 - (binaryExponent <= 0 ? 1 : 0);
    const Wide low = powerOfTen(keep - 1);
    const Wide high = static_cast<Wide>(powerOfTen(keep - 1)) * 10;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Scaled s;
        const int decimals = keep - 1 - decimalExponent;
        if (!scaled(magnitude, decimals, s)) return false;
        if (s.whole >= high) {
            ++decimalExponent;
        } else if (s.whole < low) {
            --decimalExponent;
        } else {
            readWhole(s.whole + (s.halfUp ? 1 : 0), decimals, d);
            return true;
        }
    }
    return false;
}
#else
bool roundedScaled(double, int, Decimal&) { return false; }
bool significantScaled(double, int, Decimal&) { return false; }
#endif

// The magnitude rounded half up to `keep` significant digits.
void significantDigits(double magnitude, int keep, Decimal& d) {
    if (magnitude != 0 && significantScaled(magnitude, keep, d)) return;
    exactDecimal(magnitude, d);
    roundToDigits(d, keep);
}

// The magnitude rounded half up to `decimals` places after the point.
void decimalPlaces(double magnitude, int decimals, Decimal& d) {
    if (magnitude != 0 && roundedScaled(magnitude, decimals, d)) return;
    exactDecimal(magnitude, d);
    roundToDigits(d, d.pointAt + decimals);
}

// Text built in a caller's buffer with no allocation of its own: appends
// go to the string's spare capacity, so a buffer reserved once serves
// every number of a block.
void put(std::string& out, const char* first, int count) { out.append(first, static_cast<std::size_t>(count)); }

// The digits before the point (none below 1).
void putIntegerDigits(std::string& out, const Decimal& d) {
    if (d.pointAt <= 0) return;
    put(out, d.digits, std::min(d.pointAt, d.count));
    if (d.pointAt > d.count) out.append(static_cast<std::size_t>(d.pointAt - d.count), '0');
}

int integerDigitCount(const Decimal& d) { return std::max(0, d.pointAt); }

// Exactly `count` digits after the point.
void putFractionDigits(std::string& out, const Decimal& d, int count) {
    for (int i = 0; i < count; ++i) {
        const int index = d.pointAt + i;
        out += index >= 0 && index < d.count ? d.digits[index] : '0';
    }
}

// Single precision writes its exponent with E, double precision with D.
char exponentLetter(int precision) { return precision <= MenuEdition::digits ? 'E' : 'D'; }

// One digit, the point and the other digits (none: no point), the letter,
// the sign and at least two exponent digits: 1E+07, 3.333333D-05.
void putExponentForm(std::string& out, const Decimal& d, int precision) {
    out += d.digits[0];
    if (d.count > 1) {
        out += '.';
        put(out, d.digits + 1, d.count - 1);
    }
    const int exponent = d.pointAt - 1;
    out += exponentLetter(precision);
    out += exponent < 0 ? '-' : '+';
    char digits[8];
    const auto result = std::to_chars(digits, digits + sizeof digits, std::abs(exponent));
    if (result.ptr - digits < 2) out += '0';
    put(out, digits, static_cast<int>(result.ptr - digits));
}

// Infinity and NaN cannot come from the programs' sums; they still get a
// readable text rather than digits of nothing.
const char* nonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

struct FieldShape {
    int integerPositions = 0;
    bool hasPoint = false;
    int decimals = 0;
    int width() const { return integerPositions + (hasPoint ? 1 : 0) + decimals; }
};

void putNumberInField(std::string& out, const Decimal& d, bool negative, const FieldShape& shape, bool zeroBefore) {
    if (negative) out += '-';
    if (d.pointAt > 0) {
        putIntegerDigits(out, d);
    } else if (zeroBefore) {
        out += '0';
    }
    if (shape.hasPoint) {
        out += '.';
        putFractionDigits(out, d, shape.decimals);
    }
}

constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of n (not zero), no leading zeros, written at `at`; the end.
char* putDigits(char* at, std::uint64_t n) {
    if (n < 10) {
        *at = static_cast<char>('0' + n);
        return at + 1;
    }
    if (n < 100) {
        std::memcpy(at, digitPairs + 2 * n, 2);
        return at + 2;
    }
    if (n < 1000) {
        *at = static_cast<char>('0' + n / 100);
        std::memcpy(at + 1, digitPairs + 2 * (n % 100), 2);
        return at + 3;
    }
    return std::to_chars(at, at + 20, n).ptr;
}

int digitCount(std::uint64_t n) {
    if (n < 1000) return n < 10 ? 1 : (n < 100 ? 2 : 3);
    int count = 4;
    for (n /= 1000; n >= 10; n /= 10) ++count;
    return count;
}

#if defined(__SIZEOF_INT128__)
// The magnitude (not zero) times 10^decimals rounded half up, for the
// fields of few places (every azimuth): below 2^53 x 10^3 the product fits
// 64 bits, so neither it nor its shift needs the wide arithmetic. False for
// anything else.
bool roundedSmallScale(double magnitude, int decimals, std::uint64_t& whole) {
    if (decimals < 0 || decimals > 3) return false;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased == 0 || biased >= 1075) return false;  // subnormal, or a shift to the left
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const std::uint64_t product = mantissa * powerOfTen(decimals);  // below 2^63
    const int shift = 1075 - biased;
    // Shifted by 64 or more the product (below 2^63) is less than one half.
    if (shift >= 64) {
        whole = 0;
        return true;
    }
    whole = (product >> shift) + ((product >> (shift - 1)) & 1);
    return true;
}

// The value rounded to the field's last place as a whole number below
// 10^18; false when it is not one.
bool roundedField(double magnitude, int decimals, std::uint64_t& whole) {
    if (magnitude == 0) {
        whole = 0;
        return true;
    }
    if (roundedSmallScale(magnitude, decimals, whole)) return whole < powerOfTen(18);
    Scaled s;
    if (!scaled(magnitude, decimals, s)) return false;
    const Wide rounded = s.whole + (s.halfUp ? 1 : 0);
    if (rounded >= powerOfTen(18)) return false;
    whole = static_cast<std::uint64_t>(rounded);
    return true;
}

// The field of a value that fits it, written at `at` straight from its
// rounded whole number of the field's last places: the same text as the
// way below, without the digits passing through a Decimal. Padded: with
// the blanks that right-align it. nullptr for anything else (too wide,
// too many places, a rounding beyond 64 bits), which takes the way below.
char* putFittingField(char* at, double value, double magnitude, const FieldShape& shape, bool padded) {
    if (shape.decimals > maxScale) return nullptr;
    std::uint64_t whole = 0;
    if (!roundedField(magnitude, shape.decimals, whole)) return nullptr;
    const std::uint64_t unit = powerOfTen(shape.decimals);
    const std::uint64_t integer = whole / unit;
    std::uint64_t fraction = whole % unit;
    const int integerCount = integer == 0 ? 0 : digitCount(integer);
    // A value that rounds to zero shows no minus.
    const bool negative = value < 0 && whole != 0;
    const int needed = integerCount + (negative ? 1 : 0);
    if (needed > shape.integerPositions) return nullptr;
    const int fractionWidth = shape.hasPoint ? 1 + shape.decimals : 0;
    const bool zeroBefore = integerCount == 0 && needed < shape.integerPositions;
    if (padded) {
        const int body = needed + (zeroBefore ? 1 : 0) + fractionWidth;
        for (int blank = body; blank < shape.width(); ++blank) *at++ = ' ';
    }
    if (negative) *at++ = '-';
    if (integerCount > 0) {
        at = putDigits(at, integer);
    } else if (zeroBefore) {
        *at++ = '0';
    }
    if (shape.hasPoint) {
        *at++ = '.';
        for (int i = shape.decimals; i > 0; --i) {
            at[i - 1] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        at += shape.decimals;
    }
    return at;
}
#else
char* putFittingField(char*, double, double, const FieldShape&, bool) { return nullptr; }
#endif

void putField(std::string& out, double value, const FieldShape& shape, int precision) {
    if (!std::isfinite(value)) {
        out += '%';
        out += nonFiniteText(value);
        return;
    }
    const double magnitude = std::fabs(value);
    constexpr int longestField = 40;
    if (shape.width() <= longestField) {
        char text[longestField + 24];
        if (const char* const end = putFittingField(text, value, magnitude, shape, true)) {
            out.append(text, static_cast<std::size_t>(end - text));
            return;
        }
    }
    Decimal d;
    decimalPlaces(magnitude, shape.decimals, d);
    // A value that rounds to zero shows no minus.
    const bool negative = value < 0 && d.count > 0;
    const int integerCount = integerDigitCount(d);
    const int needed = integerCount + (negative ? 1 : 0);
    const int fractionWidth = shape.hasPoint ? 1 + shape.decimals : 0;
    if (needed <= shape.integerPositions) {
        const bool zeroBefore = integerCount == 0 && needed < shape.integerPositions;
        const int body = needed + (zeroBefore ? 1 : 0) + fractionWidth;
        out.append(static_cast<std::size_t>(shape.width() - body), ' ');
        putNumberInField(out, d, negative, shape, zeroBefore);
        return;
    }
    // Too wide: the number in full after "%", in the field's own form while it
    // overflows by at most four positions, in exponent form beyond that.
    out += '%';
    if (needed + fractionWidth - shape.width() <= 4) {
        putNumberInField(out, d, negative, shape, false);
        return;
    }
    if (negative) out += '-';
    significantDigits(magnitude, precision, d);
    putExponentForm(out, d, precision);
}

}  // namespace

void appendPlainNumberText(std::string& out, double value, int precision) {
    if (!std::isfinite(value)) {
        if (value >= 0 || std::isnan(value)) out += ' ';
        out += nonFiniteText(value);
        return;
    }
#if defined(__SIZEOF_INT128__)
    // A whole number of at most P digits (every QRB in km) is its digits.
    const double magnitude = std::fabs(value);
    if (magnitude >= 1 && magnitude < 9007199254740992.0 && precision > 0 && precision <= maxScale) {
        const auto whole = static_cast<std::uint64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude && whole < powerOfTen(precision)) {
            char text[24];
            text[0] = value < 0 ? '-' : ' ';
            const char* const end = std::to_chars(text + 1, text + sizeof text, whole).ptr;
            put(out, text, static_cast<int>(end - text));
            return;
        }
    }
#endif
    Decimal d;
    significantDigits(std::fabs(value), precision, d);
    if (d.count == 0) {  // also for -0 and what rounds to it
        out += " 0";
        return;
    }
    const bool fixed = d.pointAt <= precision && d.count - d.pointAt <= precision;
    out += value < 0 ? '-' : ' ';
    if (!fixed) {
        putExponentForm(out, d, precision);
        return;
    }
    if (d.pointAt > 0) {
        putIntegerDigits(out, d);
        if (d.count > d.pointAt) {
            out += '.';
            put(out, d.digits + d.pointAt, d.count - d.pointAt);
        }
    } else {
        out += '.';
        out.append(static_cast<std::size_t>(-d.pointAt), '0');
        put(out, d.digits, d.count);
    }
}

void appendWholeNumberText(std::string& out, double value) {
    if (!std::isfinite(value)) {
        if (value >= 0 || std::isnan(value)) out += ' ';
        out += nonFiniteText(value);
        return;
    }
    const double rounded = std::nearbyint(value);  // halves to even
    if (rounded == 0) {
        out += " 0";
        return;
    }
    out += rounded < 0 ? '-' : ' ';
    const double magnitude = std::fabs(rounded);
    // Whole numbers below 2^63 convert exactly; the rest is printed exactly.
    if (magnitude < 9223372036854775808.0) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(magnitude));
        put(out, digits, static_cast<int>(result.ptr - digits));
        return;
    }
    Decimal d;
    exactDecimal(magnitude, d);
    putIntegerDigits(out, d);
}

namespace {

FieldShape shapeOf(const FieldPattern& pattern) {
    return {pattern.integerPositions, pattern.hasPoint, pattern.decimals};
}

// A pattern's literal pieces are a few bytes ("°", "/"): moved by hand
// rather than by a call of memcpy each.
char* putText(char* at, std::string_view text) {
    const std::size_t n = text.size();
    if (n <= 4) {
        for (std::size_t i = 0; i < n; ++i) at[i] = text[i];
    } else {
        std::memcpy(at, text.data(), n);
    }
    return at + n;
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// What a rarer way wrote in a string, at `at`: at most `room` bytes, which
// the caller's buffer has.
char* putWritten(char* at, std::string_view text, bool trimmed, std::size_t room) {
    if (trimmed) text = withoutLeadingBlanks(text);
    return putText(at, text.substr(0, room));
}

}  // namespace

void appendFieldText(std::string& out, double value, std::string_view pattern, int precision) {
    const FieldPattern parts(pattern);
    out.append(parts.before);
    if (!parts.hasField) return;
    putField(out, value, shapeOf(parts), precision);
    out.append(parts.after);
}

char* putFieldText(char* at, double value, const FieldPattern& pattern, int precision, bool trimmed) {
    const std::string_view before =
        trimmed && !pattern.before.empty() ? withoutLeadingBlanks(pattern.before) : pattern.before;
    at = putText(at, before);
    if (!pattern.hasField) return at;
    // The field's text starts with no blank of its own but its padding.
    const bool padded = !trimmed || !before.empty();
    const FieldShape shape = shapeOf(pattern);
    char* end = std::isfinite(value) ? putFittingField(at, value, std::fabs(value), shape, padded) : nullptr;
    if (end == nullptr) {
        std::string text;
        putField(text, value, shape, precision);
        end = putWritten(at, text, !padded, fieldTextRoom(pattern, precision) - before.size() - pattern.after.size());
    }
    return putText(end, pattern.after);
}

char* putPlainNumberText(char* at, double value, int precision, bool trimmed) {
#if defined(__SIZEOF_INT128__)
    // A whole number of at most P digits (every QRB in km) is its digits.
    const double magnitude = std::fabs(value);
    if (magnitude >= 1 && magnitude < 9007199254740992.0 && precision > 0 && precision <= maxScale) {
        const auto whole = static_cast<std::uint64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude && whole < powerOfTen(precision)) {
            if (value < 0) {
                *at++ = '-';
            } else if (!trimmed) {
                *at++ = ' ';
            }
            return putDigits(at, whole);
        }
    }
#endif
    std::string text;
    appendPlainNumberText(text, value, precision);
    return putWritten(at, text, trimmed, plainNumberTextRoom(precision));
}

char* putWholeNumberText(char* at, double value, bool trimmed) {
    if (std::isfinite(value)) {
        const double rounded = std::nearbyint(value);  // halves to even
        const double magnitude = std::fabs(rounded);
        if (rounded != 0 && magnitude < 9223372036854775808.0) {
            if (rounded < 0) {
                *at++ = '-';
            } else if (!trimmed) {
                *at++ = ' ';
            }
            return putDigits(at, static_cast<std::uint64_t>(magnitude));
        }
    }
    std::string text;
    appendWholeNumberText(text, value);
    return putWritten(at, text, trimmed, wholeNumberTextRoom);
}

std::string plainNumberText(double value, int precision) {
    std::string text;
    appendPlainNumberText(text, value, precision);
    return text;
}

std::string plainNumber(double value, int precision) { return plainNumberText(value, precision).append(" "); }

std::string wholeNumberText(double value) {
    std::string text;
    appendWholeNumberText(text, value);
    return text;
}

std::string wholeNumber(double value) { return wholeNumberText(value).append(" "); }

std::string fieldText(double value, std::string_view pattern, int precision) {
    std::string text;
    appendFieldText(text, value, pattern, precision);
    return text;
}

}  // namespace editions
