// Typed degree-minute-second texts and the display texts of both layouts.
#include "geometry/coordinate_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "geometry/locator_characters.hpp"
#include "geometry/real_arithmetic.hpp"
#include "text/digits.hpp"

namespace geometry {

namespace {

// Where the pieces of a typed text sit, counted from 0.
struct EntryShape {
    std::size_t length;
    std::size_t degreeDigits;  // the degrees take the first positions
    int degreeLimit;
};

constexpr EntryShape latitudeShape{10, 2, 90};
constexpr EntryShape longitudeShape{11, 3, 180};

// The number in text[first, first + count), or -1 when a position does not
// hold a digit (the entry field never lets that through).
int numberAt(std::string_view text, std::size_t first, std::size_t count) {
    const std::string_view digits = text.substr(first, count);
    return text::isDigits(digits) ? text::digitsValue(digits) : -1;
}

struct DmsNumbers {
    int degrees;
    int minutes;
    int seconds;
};

DmsNumbers numbersOf(std::string_view text, const EntryShape& shape) {
    const std::size_t d = shape.degreeDigits;
    return {numberAt(text, 0, d), numberAt(text, d + 1, 2), numberAt(text, d + 4, 2)};
}

TextCheck checkText(std::string_view text, const EntryShape& shape) {
    // A text of the wrong length cannot have its separators in place.
    if (text.size() != shape.length) return TextCheck::badSeparator;
    TextCheck result = TextCheck::valid;
    const DmsNumbers n = numbersOf(text, shape);
    // Each part on its own, limits inclusive; a non-digit is a bad value.
    if (n.degrees < 0 || n.degrees > shape.degreeLimit) result = TextCheck::badValue;
    if (n.minutes < 0 || n.minutes > 60) result = TextCheck::badValue;
    if (n.seconds < 0 || n.seconds > 60) result = TextCheck::badValue;
    // Nor may the parts add up to more than the limit: "90 00 00" is the
    // pole, "90 00 01" or "89 60 60" lies beyond it.
    const int limitSeconds = shape.degreeLimit * 3600;
    if (n.degrees * 3600 + n.minutes * 60 + n.seconds > limitSeconds) result = TextCheck::badValue;
    // A separator fault wins over a value fault.
    const std::size_t d = shape.degreeDigits;
    if (text[d] != ' ' || text[d + 3] != ' ' || text[d + 6] != ' ') result = TextCheck::badSeparator;
    return result;
}

template <EditionReal R>
R parseText(std::string_view text, const EntryShape& shape, char negative) {
    if (text.size() != shape.length) return R{};
    const DmsNumbers n = numbersOf(text, shape);
    const Extended degrees = n.degrees < 0 ? 0 : n.degrees;
    const Extended minutes = n.minutes < 0 ? 0 : n.minutes;
    const Extended seconds = n.seconds < 0 ? 0 : n.seconds;
    R value = store<R>(degrees + minutes / 60 + seconds / 3600);
    const char hemisphere = text.back();
    if (upperCase(hemisphere) == negative) value = -value;
    return value;
}

// A whole part as an integer; the values formatted here are small and
// non-negative, anything else is held at 0 rather than overflowing.
long wholeOf(double value) {
    if (!(value >= 0 && value < 1e9)) return 0;
    return static_cast<long>(value);
}

// The number text of a whole number (a blank, then its digits), or only
// its last `last` characters, written at `at`; the end is returned.
char* putNumberText(char* at, long n, std::size_t last) {
    char text[24];
    text[0] = ' ';
    char* end = std::to_chars(text + 1, text + sizeof text, n).ptr;
    const auto size = static_cast<std::size_t>(end - text);
    const std::size_t skip = size > last ? size - last : 0;
    std::memcpy(at, text + skip, size - skip);
    return at + (size - skip);
}

constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Every minute and second and most degrees are below 100: a blank and
// one digit, or two digits after a blank unless only two characters are
// kept; the rest takes the general way.
char* putSmallNumberText(char* at, long n, std::size_t last) {
    if (n < 0 || n >= 100) return putNumberText(at, n, last);
    if (n < 10) {
        at[0] = ' ';
        at[1] = static_cast<char>('0' + n);
        return at + 2;
    }
    if (last >= 3) *at++ = ' ';
    std::memcpy(at, digitPairs + 2 * n, 2);
    return at + 2;
}

// floor of a value that is not negative, exact: below 2^52 a double's
// whole part is its truncation, at or above it the value itself (and NaN
// stays NaN). std::floor is a call of the library on the machines this
// is built for.
double floorOfMagnitude(double value) {
    if (value < 4503599627370496.0) return static_cast<double>(static_cast<long long>(value));
    return value;
}

// The steps of the degree-minute-second split are those of the edition's
// arithmetic: a fraction of R times 60, rounded once to R. They are carried
// in double rather than in long double (whose floors switch the x87
// rounding mode, the costliest part of a path's text), with the same
// results: a - floor(a) is exact in R, the fraction (at most 53 bits) times
// 60 (6 bits) is exact in long double, so the one rounding to R is that of
// the exact product, which is what the double product (R = double) or the
// exact double product then cast to float (R = float) gives too. The
// seconds' half-up rounding compares their exact fraction with one half:
// s + 0.5 itself may round in double (0.5 - 2^-54 + 0.5 gives 1).
template <EditionReal R>
char* putDms(char* at, R value, DmsLayout layout, char positive, char negative) {
    const R a = std::fabs(value);
    const double degrees = floorOfMagnitude(static_cast<double>(a));
    const R m = static_cast<R>((static_cast<double>(a) - degrees) * 60);
    const double minutes = floorOfMagnitude(static_cast<double>(m));
    const R s = static_cast<R>((static_cast<double>(m) - minutes) * 60);
    // Rounded half up, with no carry into the minutes: 60 seconds can show.
    const double wholeSeconds = floorOfMagnitude(static_cast<double>(s));
    const double seconds = static_cast<double>(s) - wholeSeconds >= 0.5 ? wholeSeconds + 1 : wholeSeconds;
    // Zero and negative zero are not negative.
    const char hemisphere = value < 0 ? negative : positive;

    // Three numbers of at most ten characters each and the signs between
    // them.
    constexpr std::string_view degreeSign = "\u00B0";
    constexpr std::size_t whole = 24;
    const bool menu = layout == DmsLayout::menuLayout;
    at = putSmallNumberText(at, wholeOf(degrees), menu ? whole : 3);
    at = std::copy(degreeSign.begin(), degreeSign.end(), at);
    at = putSmallNumberText(at, wholeOf(minutes), menu ? whole : 2);
    *at++ = '\'';
    at = putSmallNumberText(at, wholeOf(seconds), menu ? whole : 2);
    if (menu) {
        *at++ = '\'';
        *at++ = '\'';
    } else {
        *at++ = '"';
        *at++ = ' ';
    }
    *at++ = hemisphere;
    return at;
}

template <EditionReal R>
void appendDms(std::string& out, R value, DmsLayout layout, char positive, char negative) {
    char text[dmsTextRoom];
    const char* const end = putDms(text, value, layout, positive, negative);
    out.append(text, static_cast<std::size_t>(end - text));
}

}  // namespace

TextCheck checkLatitudeText(std::string_view text) { return checkText(text, latitudeShape); }

TextCheck checkLongitudeText(std::string_view text) { return checkText(text, longitudeShape); }

template <EditionReal R>
R parseLatitudeText(std::string_view text) {
    return parseText<R>(text, latitudeShape, 'S');
}

template <EditionReal R>
R parseLongitudeText(std::string_view text) {
    return parseText<R>(text, longitudeShape, 'W');
}

template <EditionReal R>
void appendLatitude(std::string& out, R degrees, DmsLayout layout) {
    appendDms(out, degrees, layout, 'N', 'S');
}

template <EditionReal R>
void appendLongitude(std::string& out, R degrees, DmsLayout layout) {
    appendDms(out, degrees, layout, 'E', 'W');
}

template <EditionReal R>
char* putLatitude(char* at, R degrees, DmsLayout layout) {
    return putDms(at, degrees, layout, 'N', 'S');
}

template <EditionReal R>
char* putLongitude(char* at, R degrees, DmsLayout layout) {
    return putDms(at, degrees, layout, 'E', 'W');
}

template <EditionReal R>
std::string formatLatitude(R degrees, DmsLayout layout) {
    std::string text;
    appendLatitude(text, degrees, layout);
    return text;
}

template <EditionReal R>
std::string formatLongitude(R degrees, DmsLayout layout) {
    std::string text;
    appendLongitude(text, degrees, layout);
    return text;
}

template float parseLatitudeText<float>(std::string_view);
template double parseLatitudeText<double>(std::string_view);
template float parseLongitudeText<float>(std::string_view);
template double parseLongitudeText<double>(std::string_view);
template std::string formatLatitude<float>(float, DmsLayout);
template std::string formatLatitude<double>(double, DmsLayout);
template std::string formatLongitude<float>(float, DmsLayout);
template std::string formatLongitude<double>(double, DmsLayout);
template void appendLatitude<float>(std::string&, float, DmsLayout);
template void appendLatitude<double>(std::string&, double, DmsLayout);
template void appendLongitude<float>(std::string&, float, DmsLayout);
template void appendLongitude<double>(std::string&, double, DmsLayout);
template char* putLatitude<float>(char*, float, DmsLayout);
template char* putLatitude<double>(char*, double, DmsLayout);
template char* putLongitude<float>(char*, float, DmsLayout);
template char* putLongitude<double>(char*, double, DmsLayout);

}  // namespace geometry
