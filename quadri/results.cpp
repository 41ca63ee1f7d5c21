/*
 * Turns the two stations in the panel state into the displayed result. showResults solves the path
 * and writes the distance, then either a special-path message or the azimuths, followed by the
 * order to the antenna and, with altitudes in use, the verdict of showCoverage. That verdict reads
 * the horizons which showRadioHorizon stored in the stations, so these must be up to date
 * beforehand.
 */
#include "quadri/results.hpp"

#include <string>

#include "editions/number_format.hpp"
#include "geometry/coverage.hpp"
#include "geometry/great_circle.hpp"
#include "quadri/message_line.hpp"
#include "quadri/screen_writing.hpp"

namespace quadri {

namespace {

constexpr int precision = Edition::digits;

// The whole number's digits without its sign position.
std::string digitsOnly(Real value) {
    std::string text = editions::wholeNumberText(value);
    // Only one leading blank is dropped; a minus sign would stay.
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

void showQrb(console::Console& console, Real qrbKm) {
    // Centred by whole division, unlike the other centred values: 2 and 3
    // digits start at the same column.
    const std::string digits = digitsOnly(qrbKm);
    // With the centre in column 40, "85" and "850" both start in column 39, "1200" in column 38.
    writeAt(console, {layout::qrbCentre.row, layout::qrbCentre.column - static_cast<int>(digits.size()) / 2}, digits);
}

void showAzimuths(const PanelState& state, console::Console& console) {
    writeAt(console, layout::startOf(layout::ownAzimuthCell),
            editions::fieldText(state.path.ownAzimuth, "###.#", precision));
    writeAt(console, layout::startOf(layout::correspondentAzimuthCell),
            editions::fieldText(state.path.correspondentAzimuth, "###.#", precision));
}

}  // namespace

void showRadioHorizon(console::Console& console, Station& station, layout::Spot centre) {
    // Kept in the station as well as shown, because showCoverage reads it later.
    station.horizonKm = geometry::radioHorizonKm<Real>(station.altitudeM);
    // Centred by the number with its sign place; the trailing blank follows.
    const std::string number = editions::wholeNumberText(station.horizonKm);
    selectColours(console, colours::value);
    writeAt(console, centredOn(centre, number.size()), editions::wholeNumber(station.horizonKm));
}

void showResults(PanelState& state, console::Console& console) {
    selectColours(console, colours::value);
    state.path = geometry::solvePath<Real>(state.own, state.correspondent);
    showQrb(console, state.path.qrbKm);
    // Both special cases return before the azimuths are written and before pointAntenna is called.
    switch (state.path.pathCase) {
        case geometry::PathCase::sameLocator: showMessage(console, texts::sameLocator); return;
        case geometry::PathCase::antipodes: showMessage(console, texts::antipodes); return;
        case geometry::PathCase::ordinary:
            showAzimuths(state, console);
            // Ordered before the coverage verdict, whose message can hold the program for up to 5
            // seconds.
            console.pointAntenna(state.path.ownAzimuth);
            if (altitudesInUse(state)) showCoverage(state, console);
            return;
    }
}

void showCoverage(PanelState& state, console::Console& console) {
    // The distance judged here is returnQrbKm, not the qrbKm shown on the screen.
    state.coverage =
        geometry::assessCoverage<Real>(state.path.returnQrbKm, state.own.horizonKm, state.correspondent.horizonKm);
    // A key still pending would end the message's wait at once, so type-ahead is dropped first.
    flushKeyboard(console);
    std::string message(texts::inCoverage);
    if (!state.coverage.inSight) {
        message = std::string(texts::outOfCoverage) + editions::wholeNumberText(state.coverage.excessKm) + " Km";
    }
    console.tone(verdictToneHz, verdictToneTicks);
    showMessage(console, message);
    console.tone(verdictToneHz, verdictToneTicks);
}

void clearResults(console::Console& console) {
    selectColours(console, colours::value);
    for (const layout::Field& cell : layout::cellsClearedForNextCorrespondent) blankField(console, cell);
}

}  // namespace quadri
