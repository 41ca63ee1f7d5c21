/*
 * Works out the sun at both stations for one UTC day and puts the result into words or table
 * cells. computeSun fills a SunReport, which sunText turns into lines in Italian and sunCells into
 * cells. Whether the request has a moment runs through all of it: only then is the sun's place in
 * the sky computed and shown. The map functions need the request alone, not a report.
 */
#include "tools/qthcalc/sun_report.hpp"

#include <cmath>
#include <cstdio>

#include "tools/qthcalc/output_text.hpp"

namespace qthcalc {

namespace {

// sky is filled for a moment only, so whoever reads it must test hasMoment first, as sunText and
// stationCells do.
StationSun stationSun(const sun::SunRequest& request, double latitude, double longitude) {
    StationSun s;
    s.events = sun::dayEvents(request.day, latitude, longitude);
    if (request.hasMoment)
        s.sky = sun::sunInSky(sun::solarPosition({request.day, request.minutes}), latitude, longitude);
    return s;
}

// A rise or set for tsv and json: the time, or what the day is instead.
// civil: the event is a dawn or dusk (-6 degrees), whose "always above"
// is a night of twilight rather than the midnight sun.
std::string eventValue(const sun::Event& event, bool civil, bool midnightSun) {
    switch (event.kind) {
        case sun::EventKind::at: return sun::clockText(event.minutes, true);
        // The empty text stands for an event that does not happen on this day; stationCells turns
        // it into an empty cell.
        case sun::EventKind::none: return {};
        // A dawn that is always above says "twilight all night" when the sun still sets, but
        // "midnight sun" when the sunrise is always above too, so that the four cells agree.
        case sun::EventKind::alwaysAbove: return civil && !midnightSun ? "twilight all night" : "midnight sun";
        case sun::EventKind::alwaysBelow: return "polar night";
    }
    return {};
}

const char* stateName(sun::SunState state) {
    switch (state) {
        case sun::SunState::day: return "day";
        case sun::SunState::greyline: return "greyline";
        case sun::SunState::night: return "night";
    }
    return "night";
}

// Two decimals: the model is good to about 0.01 degree.
std::string degreesValue(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", degrees);
    // A small negative angle such as -0.004 rounds to "-0.00"; the sign is dropped so that zero
    // has one spelling.
    return std::string(text) == "-0.00" ? "0.00" : text;
}

std::string oneDecimal(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", degrees);
    return std::string(text) == "-0.0" ? "0.0" : text;
}

// The cells of one station: its four events and, for a moment, its state.
std::size_t stationCells(const StationSun& s, bool hasMoment, CellTexts& texts, std::span<Cell> cells) {
    const bool midnightSun = s.events.sunrise.kind == sun::EventKind::alwaysAbove;
    std::size_t n = 0;
    const struct {
        const sun::Event* event;
        bool civil;
    } events[] = {
        {&s.events.sunrise, false}, {&s.events.sunset, false}, {&s.events.dawn, true}, {&s.events.dusk, true}};
    for (const auto& e : events) {
        const std::string value = eventValue(*e.event, e.civil, midnightSun);
        // The value is a local string, so its text is copied into texts, which must live as long
        // as the cells are used. The state name below is a literal and needs no copy.
        cells[n++] = value.empty() ? noCell() : textCell(texts.copy(value));
    }
    if (!hasMoment) return n;
    cells[n++] = textCell(stateName(sun::sunState(s.sky.elevation)));
    cells[n++] = numberCell(texts.copy(degreesValue(s.sky.elevation)));
    cells[n++] = numberCell(texts.copy(degreesValue(s.sky.azimuth)));
    return n;
}

// The dashes keep the pair readable on a day that has only one of the two events.
std::string clockOrDashes(const sun::Event& event) {
    return event.kind == sun::EventKind::at ? sun::clockText(event.minutes, false) : "--:--";
}

// "alba 07:45  tramonto 16:30  crepuscolo civile 07:04-17:11", or the polar
// day or night said so.
std::string eventsText(const sun::DayEvents& e) {
    // The sunrise kind speaks for the sunset too, and the dawn kind for the dusk. The twilight
    // part is added only when it says something new: a sun that never rises but has a dawn gives
    // "notte polare" followed by the twilight times, while midnight sun with endless twilight
    // gives "sole di mezzanotte" alone.
    std::string out;
    switch (e.sunrise.kind) {
        case sun::EventKind::alwaysAbove: out = "sole di mezzanotte"; break;
        case sun::EventKind::alwaysBelow: out = "notte polare"; break;
        default: out = "alba " + clockOrDashes(e.sunrise) + "  tramonto " + clockOrDashes(e.sunset); break;
    }
    switch (e.dawn.kind) {
        case sun::EventKind::alwaysAbove:
            if (e.sunrise.kind != sun::EventKind::alwaysAbove) out += "  crepuscolo tutta la notte";
            break;
        case sun::EventKind::alwaysBelow:
            // Reached when the sunrise is not itself always below; otherwise the words are already
            // in the line.
            if (e.sunrise.kind != sun::EventKind::alwaysBelow) out += "  notte polare";
            break;
        default: out += "  crepuscolo civile " + clockOrDashes(e.dawn) + "-" + clockOrDashes(e.dusk); break;
    }
    return out;
}

std::string stateText(const sun::SunInSky& sky) {
    std::string out;
    switch (sun::sunState(sky.elevation)) {
        case sun::SunState::day: out = "giorno (sole sopra +6°)"; break;
        case sun::SunState::greyline: out = "linea grigia (sole tra -6° e +6°)"; break;
        case sun::SunState::night: out = "notte (sole sotto -6°)"; break;
    }
    return out + ": elevazione " + oneDecimal(sky.elevation) + "°, azimut " + oneDecimal(sky.azimuth) + "°";
}

std::string labelled(std::string label) { return padded(std::move(label), 26); }

}  // namespace

SunReport computeSun(const sun::SunRequest& request, double ownLatitude, double ownLongitude,
                     double correspondentLatitude, double correspondentLongitude) {
    return {request, stationSun(request, ownLatitude, ownLongitude),
            stationSun(request, correspondentLatitude, correspondentLongitude)};
}

std::string sunText(const SunReport& r) {
    std::string when = sun::dateText(r.request.day);
    if (r.request.hasMoment) when += " " + sun::clockText(r.request.minutes, false);
    std::string out = labelled("Sole (UTC)") + when + "\n";
    const struct {
        const char* label;
        const StationSun* station;
    } stations[] = {{"Sole Proprio", &r.own}, {"Sole Corrispondente", &r.correspondent}};
    for (const auto& s : stations) {
        out += labelled(s.label) + eventsText(s.station->events) + "\n";
        // The empty label is padded like the others, so the state stands right under the events of
        // the same station.
        if (r.request.hasMoment) out += labelled("") + stateText(s.station->sky) + "\n";
    }
    return out;
}

// cells must have room for the whole set, as nothing here checks its size: 1 + 4 + 4 = 9 for a
// date, 2 + 7 + 7 = 16 for a moment.
std::size_t sunCells(const SunReport& r, CellTexts& texts, std::span<Cell> cells) {
    std::size_t n = 0;
    cells[n++] = textCell(texts.copy(sun::dateText(r.request.day)));
    if (r.request.hasMoment) cells[n++] = textCell(texts.copy(sun::clockText(r.request.minutes, true)));
    // The station writes from the start of the span it is given, so it gets the part still free
    // and its count moves n on.
    n += stationCells(r.own, r.request.hasMoment, texts, cells.subspan(n));
    n += stationCells(r.correspondent, r.request.hasMoment, texts, cells.subspan(n));
    return n;
}

// The moment comes from sunMapMoment, so the title names the same time that function gives for the
// map, noon included.
std::string sunMapLabel(const sun::SunRequest& request) {
    const sun::UtcMoment moment = sunMapMoment(request);
    return "Notte e linea grigia (sole sotto +6° e -6°) il " + sun::dateText(moment.day) + " alle " +
           sun::clockText(moment.minutes, false) + " UTC";
}

sun::UtcMoment sunMapMoment(const sun::SunRequest& request) {
    // Minutes count from the start of the UTC day: 12 * 60 = 720.
    return {request.day, request.hasMoment ? request.minutes : 720.0};
}

}  // namespace qthcalc
