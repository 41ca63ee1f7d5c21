#include "tools/qthcalc/input_lines.hpp"

#include <array>
#include <string_view>

#include "geometry/locator_characters.hpp"
#include "geometry/locator_grid.hpp"
#include "geometry/locator_precision.hpp"
#include "tools/qthcalc/call_input.hpp"
#include "tools/qthcalc/station_input.hpp"

namespace qthcalc {

namespace {

constexpr bool isSeparator(char c) { return c == ' ' || c == '\t'; }

// The fields of a line, separated by blanks or tabs; at most maxFields are
// kept, and the count tells whether there were more.
std::size_t splitFields(std::string_view line, std::string_view* fields, std::size_t maxFields) {
    const char* at = line.data();
    const char* const end = at + line.size();
    std::size_t count = 0;
    for (;;) {
        while (at != end && isSeparator(*at)) ++at;
        if (at == end) break;
        const char* const first = at;
        // Most bytes of a field are above the blank: one comparison each.
        while (at != end && (static_cast<unsigned char>(*at) > ' ' || !isSeparator(*at))) ++at;
        if (count < maxFields) fields[count] = {first, static_cast<std::size_t>(at - first)};
        ++count;
    }
    return count;
}

// For each byte, the pairs of a locator it may stand in, in either case:
// bit p for pair p (field, square, sub-square, ...), from the rules of the
// grid.
constexpr std::array<unsigned char, 256> pairsTaking = [] {
    std::array<unsigned char, 256> pairs{};
    for (int code = 0; code < 256; ++code) {
        const unsigned char upper = geometry::upperCase(static_cast<unsigned char>(code));
        for (int p = 0; p < 5; ++p) {
            const geometry::grid::PairRule& rule = geometry::grid::pairRules[p];
            if (upper >= static_cast<unsigned char>(rule.first) && upper <= static_cast<unsigned char>(rule.last))
                pairs[static_cast<std::size_t>(code)] |= static_cast<unsigned char>(1U << p);
        }
    }
    return pairs;
}();

// For each pair, the bits that keep its characters in upper case: the
// letters' 0x20 bit off, the digits as they are.
constexpr std::array<unsigned char, 5> caseBits = [] {
    std::array<unsigned char, 5> bits{};
    for (std::size_t p = 0; p < bits.size(); ++p) bits[p] = geometry::grid::pairRules[p].first == 'A' ? 0xDF : 0xFF;
    return bits;
}();

// A locator field in upper case, checked as locatorPrecision checks it,
// without the strings of a refusal: most lines of a batch hold two good
// locators, and parseLocator is asked only for the reason of a bad one.
bool takeLocator(std::string_view field, LocatorText& locator) {
    if (!geometry::isLocatorPrecision(static_cast<int>(field.size()))) return false;
    unsigned missing = 0;  // the pairs with a character they do not take
    for (std::size_t i = 0; i < field.size(); ++i) {
        const unsigned char code = static_cast<unsigned char>(field[i]);
        missing |= (1U << (i / 2)) & ~static_cast<unsigned>(pairsTaking[code]);
        // A letter a pair takes is upper case without its 0x20 bit; a digit
        // stays as it is. What a refused character becomes is never read.
        locator.bytes[i] = static_cast<char>(code & caseBits[i / 2]);
    }
    if (missing != 0) return false;
    locator.length = field.size();
    return true;
}

}  // namespace

PairLine parsePairLine(const Line& line) { return parsePairLine(line.text, line.overlong); }

PairLine parsePairLine(std::string_view text, bool overlong) {
    PairLine pair;
    if (overlong) {
        pair.error = "line longer than " + std::to_string(maxBatchLineBytes) + " bytes";
        return pair;
    }
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    std::string_view fields[4];
    const std::size_t count = splitFields(text, fields, 4);
    if (count == 0 || fields[0][0] == '#') {
        pair.skipped = true;
        return pair;
    }
    if (count != 2 && count != 4) {
        pair.error = "expected OWN CORRESPONDENT [OWN_ALT CORR_ALT], found " + std::to_string(count) +
                     (count == 1 ? " field" : " fields");
        return pair;
    }
    if (!takeLocator(fields[0], pair.own)) {
        pair.error = "own " + parseLocator(fields[0]).error;
        return pair;
    }
    if (!takeLocator(fields[1], pair.correspondent)) {
        if (takenAsCall(fields[1])) {
            if (count == 4) {
                pair.error = "altitudes need the correspondent's locator, not a call";
                return pair;
            }
            pair.call = std::string(fields[1]);
            pair.correspondentIsCall = true;
            return pair;
        }
        pair.error = "correspondent " + parseLocator(fields[1]).error;
        return pair;
    }
    int altitudes[2] = {0, 0};
    for (std::size_t i = 0; i + 2 < count; ++i) {
        const Parsed<int> altitude = parseAltitude(fields[i + 2]);
        if (!altitude.ok) {
            pair.error = (i == 0 ? "own " : "correspondent ") + altitude.error;
            return pair;
        }
        altitudes[i] = altitude.value;
    }
    pair.ownAltitudeM = altitudes[0];
    pair.correspondentAltitudeM = altitudes[1];
    return pair;
}

}  // namespace qthcalc
