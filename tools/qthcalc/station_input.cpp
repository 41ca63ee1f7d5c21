/*
 * Checks locators, altitudes and coordinates given as text and turns them into values, or into a
 * message that quotes the input and says what is wrong with it. Each parser ends in accepted or
 * refused, so the caller tests ok before it takes the value. Coordinates share one path for both
 * axes: an Axis record carries the limits and the wording, and a blank in the text decides between
 * the typed form and decimal degrees.
 */
#include "tools/qthcalc/station_input.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "geometry/coordinate_text.hpp"
#include "geometry/locator_characters.hpp"
#include "geometry/locator_precision.hpp"
#include "text/digits.hpp"
#include "tools/qthcalc/output_text.hpp"

namespace qthcalc {

namespace {

// ok keeps its default of false and the value stays empty, so the error text is all a refusal
// carries.
template <class T>
Parsed<T> refused(std::string error) {
    Parsed<T> parsed;
    parsed.error = std::move(error);
    return parsed;
}

template <class T>
Parsed<T> accepted(T value) {
    Parsed<T> parsed;
    parsed.ok = true;
    parsed.value = std::move(value);
    return parsed;
}

// The forms a locator may take, told with every refusal.
constexpr const char* locatorForms =
    "WW Locators have 2, 4, 6, 8 or 10 characters: JO, JO22, JO22AA, JO22AA01, JO22AA01AB";

// What a locator holds at a position (from 0): pairs of letters A-R, digits
// 0-9, letters A-X, digits, letters A-X.
struct LocatorPlace {
    char first;
    char last;
    const char* what;
};

// Positions count in pairs: 3 is in pair 1 and takes a digit, 5 is in pair 2 and takes a letter
// A-X. Pair 0 is tested first because it is the one even pair that ends at R.
LocatorPlace locatorPlace(std::size_t position) {
    const std::size_t pair = position / 2;
    if (pair == 0) return {'A', 'R', "a letter A-R"};
    if (pair % 2 == 1) return {'0', '9', "a digit"};
    return {'A', 'X', "a letter A-X"};
}

// Why a text is not a locator: the first character out of its place, or
// else its length.
std::string locatorFault(std::string_view text) {
    // Characters past the tenth have no place to be checked against, so a longer text with ten
    // fitting characters is refused by its length. "JO2" gives "3 characters", while "JZ22" gives
    // character 2, as Z lies beyond R.
    const std::size_t longest = 10;
    for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
        const LocatorPlace place = locatorPlace(i);
        const char c = geometry::upperCase(text[i]);
        if (c < place.first || c > place.last) {
            return "character " + std::to_string(i + 1) + " " + quoted(text.substr(i, 1)) + " is not " + place.what;
        }
    }
    if (text.empty()) return "empty";
    return std::to_string(text.size()) + " characters";
}

// typedLength counts the whole typed form, blanks and letter included; limit is in degrees and is
// itself still allowed.
struct Axis {
    const char* name;
    std::size_t typedLength;
    const char* typedShape;
    char positive;
    char negative;
    double limit;
};

constexpr Axis latitudeAxis{"latitude", 10, "DD MM SS N", 'N', 'S', 90};
constexpr Axis longitudeAxis{"longitude", 11, "DDD MM SS E", 'E', 'W', 180};

template <class R>
Parsed<R> parseDecimal(std::string_view text, const Axis& axis) {
    std::string_view digits = text;
    // from_chars takes no leading plus sign, so it is removed here; the messages still quote the
    // text as it was typed.
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    R value{};
    const char* end = digits.data() + digits.size();
    const std::from_chars_result result = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
    // The number must use up the whole text: the fixed format stops at the e of "1e2", which is
    // therefore refused, as is "12.5N". from_chars also reads "inf" and "nan", hence the test for
    // a finite value.
    const bool whole = result.ec == std::errc() && result.ptr == end && !digits.empty();
    if (!whole || !std::isfinite(value)) {
        return refused<R>(std::string(axis.name) + " " + quoted(text) + ": not a number of degrees; write -12.5 or \"" +
                          axis.typedShape + "\"");
    }
    if (std::fabs(static_cast<double>(value)) > axis.limit) {
        return refused<R>(std::string(axis.name) + " " + quoted(text) + ": outside -" +
                          std::to_string(static_cast<int>(axis.limit)) + " to " +
                          std::to_string(static_cast<int>(axis.limit)) + " degrees");
    }
    // Negative zero compares equal to zero and is replaced, so "-0" does not carry its sign
    // onward.
    return accepted<R>(value == 0 ? R{0} : value);
}

// The degrees may be written without their leading zeros ("98 07 06 W"):
// they are filled up to the typed form's width, which the checks take.
std::string withFullDegrees(std::string_view input, const Axis& axis) {
    // The part after the degrees, " MM SS N", is 8 characters, which leaves 2 digits for latitude
    // and 3 for longitude. "98 07 06 W" has 2 of 3 and becomes "098 07 06 W". Text that does not
    // fit this pattern goes back unchanged for the later checks to refuse.
    const std::size_t degreeDigits = axis.typedLength - 8;
    const std::size_t written = input.find(' ');
    if (written == std::string_view::npos || written == 0 || written >= degreeDigits) return std::string(input);
    const std::string_view degrees = input.substr(0, written);
    if (!text::isDigits(degrees)) return std::string(input);
    return std::string(degreeDigits - written, '0') + std::string(input);
}

template <class R>
Parsed<R> parseTyped(std::string_view input, const Axis& axis, bool latitude) {
    const std::string shape =
        std::string(" (write \"") + axis.typedShape + "\": minutes and seconds with two digits each)";
    std::string text = withFullDegrees(input, axis);
    // The length is settled before the last character is touched and before the checks, which take
    // the full width.
    if (text.size() != axis.typedLength) {
        return refused<R>(std::string(axis.name) + " " + quoted(input) + ": wrong length" + shape);
    }
    text.back() = geometry::upperCase(text.back());
    const geometry::TextCheck check = latitude ? geometry::checkLatitudeText(text) : geometry::checkLongitudeText(text);
    if (check == geometry::TextCheck::badSeparator) {
        return refused<R>(std::string(axis.name) + " " + quoted(input) +
                          ": separate degrees, minutes, seconds and the letter with one blank each");
    }
    if (check == geometry::TextCheck::badValue) {
        return refused<R>(std::string(axis.name) + " " + quoted(input) + ": degrees above " +
                          std::to_string(static_cast<int>(axis.limit)) +
                          " in all, minutes or seconds above 60, or not digits" + shape);
    }
    // The letter is compared with this axis's own pair, so a latitude ending in E is refused here.
    if (text.back() != axis.positive && text.back() != axis.negative) {
        return refused<R>(std::string(axis.name) + " " + quoted(input) + ": end with " + axis.positive + " or " +
                          axis.negative);
    }
    return accepted<R>(latitude ? geometry::parseLatitudeText<R>(text) : geometry::parseLongitudeText<R>(text));
}

template <class R>
Parsed<R> parseCoordinate(std::string_view text, const Axis& axis, bool latitude) {
    // Decimal degrees hold no blank, so a single one anywhere sends the text to the typed form and
    // its messages.
    if (text.find(' ') != std::string_view::npos) return parseTyped<R>(text, axis, latitude);
    return parseDecimal<R>(text, axis);
}

}  // namespace

Parsed<std::string> parseLocator(std::string_view text) {
    std::string locator(text);
    for (char& c : locator) c = geometry::upperCase(c);
    // A precision of 0 means no valid locator. The fault is looked up in the text as typed, so the
    // message shows the user's own letter case.
    if (geometry::locatorPrecision(locator) == 0) {
        return refused<std::string>("locator " + quoted(text) + ": not a WW Locator: " + locatorFault(text) + " (" +
                                    locatorForms + ")");
    }
    return accepted(std::move(locator));
}

Parsed<int> parseAltitude(std::string_view text) {
    // Leading zeros are only padding ("00001" is 1 m, as a fixed-width
    // column writes it), and the value is refused before it overflows,
    // whatever the length of digits.
    const std::optional<std::uint64_t> metres = text::wholeNumber(text, 9999);
    if (!metres) return refused<int>("altitude " + quoted(text) + ": whole metres from 0 to 9999");
    return accepted(static_cast<int>(*metres));
}

template <class R>
Parsed<R> parseLatitude(std::string_view text) {
    return parseCoordinate<R>(text, latitudeAxis, true);
}

template <class R>
Parsed<R> parseLongitude(std::string_view text) {
    return parseCoordinate<R>(text, longitudeAxis, false);
}

// The template bodies are in this source file, so other sources can link only to the widths
// instantiated here; another type needs its own lines.
template Parsed<float> parseLatitude<float>(std::string_view);
template Parsed<double> parseLatitude<double>(std::string_view);
template Parsed<float> parseLongitude<float>(std::string_view);
template Parsed<double> parseLongitude<double>(std::string_view);

}  // namespace qthcalc
