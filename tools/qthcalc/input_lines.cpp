#include "tools/qthcalc/input_lines.hpp"

#include <string_view>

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
    const Parsed<std::string> own = parseLocator(fields[0]);
    if (!own.ok) {
        pair.error = "own " + own.error;
        return pair;
    }
    const Parsed<std::string> correspondent = parseLocator(fields[1]);
    if (!correspondent.ok && takenAsCall(fields[1])) {
        if (count == 4) {
            pair.error = "altitudes need the correspondent's locator, not a call";
            return pair;
        }
        pair.own = own.value;
        pair.correspondent = std::string(fields[1]);
        pair.correspondentIsCall = true;
        return pair;
    }
    if (!correspondent.ok) {
        pair.error = "correspondent " + correspondent.error;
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
    pair.own = own.value;
    pair.correspondent = correspondent.value;
    pair.ownAltitudeM = altitudes[0];
    pair.correspondentAltitudeM = altitudes[1];
    return pair;
}

}  // namespace qthcalc
