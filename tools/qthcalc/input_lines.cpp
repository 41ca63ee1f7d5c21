#include "tools/qthcalc/input_lines.hpp"

#include <string_view>

#include "geometry/locator_characters.hpp"
#include "geometry/locator_precision.hpp"
#include "tools/qthcalc/call_input.hpp"
#include "tools/qthcalc/station_input.hpp"

namespace qthcalc {

namespace {

// The fields of a line, separated by blanks or tabs; at most maxFields are
// kept, and the count tells whether there were more.
std::size_t splitFields(std::string_view line, std::string_view* fields, std::size_t maxFields) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) break;
        const std::size_t first = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (count < maxFields) fields[count] = line.substr(first, i - first);
        ++count;
    }
    return count;
}

// A locator field in upper case, as parseLocator takes it, without the
// strings of a refusal: most lines of a batch hold two good locators, and
// parseLocator is asked only for the reason of a bad one.
struct LocatorField {
    char text[10];
    std::size_t length = 0;
    std::string_view view() const { return {text, length}; }
};

bool takeLocator(std::string_view field, LocatorField& locator) {
    if (!geometry::isLocatorPrecision(static_cast<int>(field.size()))) return false;
    for (std::size_t i = 0; i < field.size(); ++i) locator.text[i] = geometry::upperCase(field[i]);
    locator.length = field.size();
    return geometry::locatorPrecision(locator.view()) != 0;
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
    LocatorField own;
    if (!takeLocator(fields[0], own)) {
        pair.error = "own " + parseLocator(fields[0]).error;
        return pair;
    }
    LocatorField correspondent;
    if (!takeLocator(fields[1], correspondent)) {
        if (takenAsCall(fields[1])) {
            if (count == 4) {
                pair.error = "altitudes need the correspondent's locator, not a call";
                return pair;
            }
            pair.own = own.view();
            pair.correspondent = std::string(fields[1]);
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
    pair.own = own.view();
    pair.correspondent = correspondent.view();
    pair.ownAltitudeM = altitudes[0];
    pair.correspondentAltitudeM = altitudes[1];
    return pair;
}

}  // namespace qthcalc
