/*
 * Chooses the rotator value for a compass azimuth and reads the station settings that steer the
 * choice. Two scales meet here: compass directions, kept from 0 to under 360, and rotator
 * readings, which may run over several turns; a reading plus the offset gives the direction.
 * planMove() lists the readings that would do, drops those out of range, and has barredBy() test
 * the sweep to each against the no-go sectors. parseRotatorSetting() splits the setting text and
 * passes each item to applySetting(), which fills the StationSettings that planMove() later works
 * from.
 */
#include "rotator/station.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rotator {

namespace {

// A hundredth of a degree at the ends of the range, as the daemon's own
// figures are rounded.
constexpr double slack = 0.01;

double compass(double value) {
    double d = std::fmod(value, 360.0);
    if (d < 0) d += 360.0;
    // A tiny negative remainder plus 360 can round to exactly 360, which has to become 0.
    if (d >= 360.0) d -= 360.0;
    return d + 0.0;
}

// Clockwise width of a sector, above 0 and up to 360.
double width(const Sector& s) {
    // The sector 350-10 gives compass(-340), which is 20. Equal ends count as the full circle.
    const double w = compass(s.to - s.from);
    return w == 0 ? 360.0 : w;
}

struct Candidate {
    double reading;
    bool reversed;
};

// The sector that the move from present to reading sweeps through or ends
// inside, if any. A sector the antenna is in already does not bar leaving it.
std::optional<Sector> barredBy(double present, double reading, const StationSettings& station) {
    const double low = std::fmin(present, reading), high = std::fmax(present, reading);
    for (const Sector& sector : station.avoid) {
        // Sectors are compass directions, so the offset is taken off to compare them with
        // readings. With offset 15, the sector 170-190 covers the readings 155..175, and again
        // 515..535 one turn up.
        const double start = compass(sector.from - station.offset), w = width(sector);
        // The sector as rotator readings, in every turn a range of up to
        // -360..720 and a move from anywhere in it can reach.
        for (int turn = -3; turn <= 3; ++turn) {
            const double a = start + 360.0 * turn, b = a + w;
            // The edges are open: a move may end exactly on one. Ending inside is tested first, so
            // a move that starts and ends in the same sector is still barred.
            const bool endsInside = reading > a && reading < b;
            const bool startsInside = present > a && present < b;
            if (endsInside) return sector;
            if (startsInside) continue;
            // The sweep and the sector overlap by more than a point. From 100 to 200 across
            // 155..175, the test is 155 < 175, so the move is barred.
            if (std::fmax(low, a) < std::fmin(high, b)) return sector;
        }
    }
    return std::nullopt;
}

// Neither blanks nor a leading plus are accepted, and nothing may follow the number.
bool isWholeText(std::string_view text, double& value) {
    if (text.empty() || text.size() > 16) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::string degreesText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value + 0.0);
    return text;
}

}  // namespace

double antennaDirection(double reading, const StationSettings& station) { return compass(reading + station.offset); }

double angleBetween(double a, double b) {
    const double d = compass(a - b);
    // For 350 and 10 the difference is 340, so the shorter way is 20.
    return d > 180.0 ? 360.0 - d : d;
}

// With a range of 0..450, no offset and present 400, azimuth 60 can be had at 60 or 420. The plan
// takes 420, which is 20 degrees away instead of 340.
MovePlan planMove(double azimuth, AzimuthRange range, double present, const StationSettings& station) {
    MovePlan plan;
    const double front = antennaDirection(present, station);
    const double wanted[2] = {compass(azimuth), compass(azimuth + 180.0)};
    const int ends = station.bidirectional ? 2 : 1;
    for (int end = 0; end < ends; ++end) {
        // The front end is tried first, so it wins when both ends are within the tolerance. No
        // sector is looked at here, because nothing moves.
        if (angleBetween(front, wanted[end]) <= station.tolerance) {
            plan.kind = PlanKind::stay;
            plan.reversed = end == 1;
            plan.command = present;
            return plan;
        }
    }
    // nearest ignores the no-go sectors and best respects them. Comparing the two later tells an
    // unreachable azimuth from a barred one, and a detour from the plain way.
    std::optional<Candidate> nearest, best;
    std::optional<Sector> barring;
    for (int end = 0; end < ends; ++end) {
        const double base = compass(wanted[end] - station.offset);
        // The value as it is first: it wins a tie.
        for (const int turn : {0, -1, 1, 2}) {
            const Candidate c{base + 360.0 * turn, end == 1};
            if (c.reading < range.minimum - slack || c.reading > range.maximum + slack) continue;
            const double distance = std::fabs(c.reading - present);
            // On a tie the front end, and then the value nearest 0, wins.
            const auto better = [&](const std::optional<Candidate>& old) {
                // The small margin keeps rounding errors from breaking a tie in favour of a later
                // candidate.
                return !old || distance < std::fabs(old->reading - present) - 1e-9;
            };
            if (better(nearest)) nearest = c;
            if (const std::optional<Sector> sector = barredBy(present, c.reading, station)) {
                // Kept for the avoided plan, which names the sector met by the first barred
                // candidate in the order tried.
                if (!barring) barring = sector;
                continue;
            }
            if (better(best)) best = c;
        }
    }
    if (!nearest) return plan;  // outOfRange
    if (!best) {
        plan.kind = PlanKind::avoided;
        plan.barring = barring;
        return plan;
    }
    plan.kind = PlanKind::move;
    plan.command = best->reading + 0.0;
    plan.reversed = best->reversed;
    // A barred nearest way means that best is another reading, perhaps for the other end of the
    // antenna. The sector named is then the one on the nearest way.
    if (barredBy(present, nearest->reading, station)) {
        plan.otherWay = true;
        plan.barring = barredBy(present, nearest->reading, station);
    }
    return plan;
}

std::optional<double> parseDegrees(std::string_view text, double lowest, double highest) {
    double value = 0;
    if (!isWholeText(text, value) || value < lowest || value > highest) return std::nullopt;
    return value + 0.0;
}

std::optional<Sector> parseSector(std::string_view text) {
    // The first dash divides the text, so a negative FROM leaves an empty number and is refused.
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::optional<double> from = parseDegrees(text.substr(0, dash), 0, 360);
    const std::optional<double> to = parseDegrees(text.substr(dash + 1), 0, 360);
    // Compared on the compass, so 0-360 is refused as having equal ends, while 350-360 is kept as
    // 350 to 0.
    if (!from || !to || compass(*from) == compass(*to)) return std::nullopt;
    return Sector{compass(*from), compass(*to)};
}

// An empty result means success; on an error the station is left unchanged. A repeated offset or
// tolerance replaces the earlier one, while each avoid adds a sector.
std::string applySetting(StationSettings& station, std::string_view name, std::optional<std::string_view> value) {
    // The name is shown back: only printable ASCII of it.
    std::string shown;
    for (const char c : name.substr(0, 40)) shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (name == "bidirectional") {
        // "bidirectional=" is refused too, since an empty value still counts as given.
        if (value) return "bidirectional takes no value";
        station.bidirectional = true;
        return {};
    }
    // A misspelt name is told as unknown, not as one that lacks a value.
    const bool known = name == "offset" || name == "tolerance" || name == "avoid";
    if (known && (!value || value->empty())) return shown + " needs a value";
    if (name == "offset") {
        const std::optional<double> degrees = parseDegrees(*value, -360, 360);
        if (!degrees) return "the offset must be a number of degrees from -360 to 360";
        station.offset = *degrees;
        return {};
    }
    if (name == "tolerance") {
        const std::optional<double> degrees = parseDegrees(*value, 0, 180);
        if (!degrees) return "the tolerance must be a number of degrees from 0 to 180";
        station.tolerance = *degrees;
        return {};
    }
    if (name == "avoid") {
        const std::optional<Sector> sector = parseSector(*value);
        if (!sector) return "a no-go sector is FROM-TO in compass degrees from 0 to 360, FROM and TO apart";
        if (station.avoid.size() == maxSectors) return "at most 8 no-go sectors";
        station.avoid.push_back(*sector);
        return {};
    }
    return "unknown rotator setting '" + shown + "': use offset, bidirectional, tolerance or avoid";
}

// ok turns true only at the very end. After an error the station may hold the items read before
// it, so callers have to check ok first.
RotatorSetting parseRotatorSetting(std::string_view text) {
    RotatorSetting setting;
    if (text.size() > 600) {
        setting.error = "the rotator setting is too long";
        return setting;
    }
    const std::size_t comma = text.find(',');
    const ParsedEndpoint endpoint = parseEndpoint(text.substr(0, comma));
    if (!endpoint.ok) {
        setting.error = endpoint.error;
        return setting;
    }
    setting.endpoint = endpoint.endpoint;
    std::string_view rest = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    while (comma != std::string_view::npos) {
        const std::size_t next = rest.find(',');
        const std::string_view item = rest.substr(0, next);
        const std::size_t equals = item.find('=');
        const std::string_view name = item.substr(0, equals);
        const std::optional<std::string_view> value =
            equals == std::string_view::npos ? std::nullopt : std::optional<std::string_view>(item.substr(equals + 1));
        // Empty items are skipped, so a doubled or trailing comma does no harm.
        if (!item.empty()) {
            setting.offsetSet = setting.offsetSet || name == "offset";
            setting.bidirectionalSet = setting.bidirectionalSet || name == "bidirectional";
            const std::string error = applySetting(setting.station, name, value);
            if (!error.empty()) {
                setting.error = error;
                return setting;
            }
        }
        if (next == std::string_view::npos) break;
        rest.remove_prefix(next + 1);
    }
    setting.ok = true;
    return setting;
}

std::string sectorText(const Sector& sector) {
    return degreesText(sector.from) + "-" + degreesText(sector.to) + "\u00B0";
}

}  // namespace rotator
