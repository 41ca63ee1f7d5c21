// Typed degree-minute-second texts and the display texts of both layouts.
#include "geometry/coordinate_text.hpp"

#include <cmath>

#include "geometry/edition.hpp"
#include "geometry/locator_characters.hpp"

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
    int value = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        const char c = text[i];
        if (!isDigit(static_cast<unsigned char>(c))) return -1;
        value = value * 10 + (c - '0');
    }
    return value;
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
long wholeOf(Extended value) {
    if (!(value >= 0 && value < 1e9L)) return 0;
    return static_cast<long>(value);
}

// The number text of a whole number: a blank, then its digits. (Built by
// appending: GCC 12 warns falsely about " " + std::string at -O3.)
std::string numberText(long n) {
    std::string text(1, ' ');
    text += std::to_string(n);
    return text;
}

std::string lastCharacters(const std::string& text, std::size_t count) {
    return text.size() <= count ? text : text.substr(text.size() - count);
}

template <EditionReal R>
std::string formatDms(R value, DmsLayout layout, char positive, char negative) {
    const R a = std::fabs(value);
    const Extended degrees = std::floor(static_cast<Extended>(a));
    const R m = store<R>((static_cast<Extended>(a) - degrees) * 60);
    const Extended minutes = std::floor(static_cast<Extended>(m));
    const R s = store<R>((static_cast<Extended>(m) - minutes) * 60);
    // Rounded half up, with no carry into the minutes: 60 seconds can show.
    const Extended seconds = std::floor(static_cast<Extended>(s) + 0.5L);
    // Zero and negative zero are not negative.
    const char hemisphere = value < 0 ? negative : positive;

    const std::string degreeText = numberText(wholeOf(degrees));
    const std::string minuteText = numberText(wholeOf(minutes));
    const std::string secondText = numberText(wholeOf(seconds));
    const std::string degreeSign = "\u00B0";
    if (layout == DmsLayout::menuLayout) {
        return degreeText + degreeSign + minuteText + "'" + secondText + "''" + hemisphere;
    }
    return lastCharacters(degreeText, 3) + degreeSign + lastCharacters(minuteText, 2) + "'" +
           lastCharacters(secondText, 2) + "\"" + " " + hemisphere;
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
std::string formatLatitude(R degrees, DmsLayout layout) {
    return formatDms(degrees, layout, 'N', 'S');
}

template <EditionReal R>
std::string formatLongitude(R degrees, DmsLayout layout) {
    return formatDms(degrees, layout, 'E', 'W');
}

template float parseLatitudeText<float>(std::string_view);
template double parseLatitudeText<double>(std::string_view);
template float parseLongitudeText<float>(std::string_view);
template double parseLongitudeText<double>(std::string_view);
template std::string formatLatitude<float>(float, DmsLayout);
template std::string formatLatitude<double>(double, DmsLayout);
template std::string formatLongitude<float>(float, DmsLayout);
template std::string formatLongitude<double>(double, DmsLayout);

}  // namespace geometry
