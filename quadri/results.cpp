#include "quadri/results.hpp"

#include <cmath>
#include <string>

#include "editions/number_format.hpp"
#include "geometry/coverage.hpp"
#include "geometry/great_circle.hpp"
#include "quadri/message_line.hpp"

namespace quadri {

namespace {

constexpr int horizonRow = 13;
constexpr int qrbRow = 19;
constexpr int azimuthRow = 5;
constexpr int ownAzimuthColumn = 27;
constexpr int correspondentAzimuthColumn = 65;
constexpr int precision = Edition::digits;

// The whole number's digits without its sign position.
std::string digitsOnly(Real value) {
    std::string text = editions::wholeNumberText(value);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

void showQrb(console::Console& console, Real qrbKm) {
    const std::string digits = digitsOnly(qrbKm);
    console.writeAt(qrbRow, 40 - static_cast<int>(digits.size()) / 2, digits);
}

void showAzimuths(const PanelState& state, console::Console& console) {
    console.writeAt(azimuthRow, ownAzimuthColumn,
                    editions::fieldText(state.path.ownAzimuth, "###.#", precision));
    console.writeAt(azimuthRow, correspondentAzimuthColumn,
                    editions::fieldText(state.path.correspondentAzimuth, "###.#", precision));
}

}  // namespace

void showRadioHorizon(console::Console& console, Station& station, int centreColumn) {
    station.horizonKm = geometry::radioHorizonKm<Real>(station.altitudeM);
    const std::string number = editions::wholeNumberText(station.horizonKm);
    const int column = static_cast<int>(
        std::nearbyint(centreColumn - static_cast<double>(number.size()) / 2.0));
    console.setColors(brightWhite, grey);
    console.writeAt(horizonRow, column, editions::wholeNumber(station.horizonKm));
}

void showResults(PanelState& state, console::Console& console) {
    console.setColors(brightWhite, grey);
    state.path = geometry::solvePath<Real>(state.own, state.correspondent);
    showQrb(console, state.path.qrbKm);
    switch (state.path.pathCase) {
    case geometry::PathCase::sameLocator:
        showMessage(state, console, texts::sameLocator);
        return;
    case geometry::PathCase::antipodes:
        showMessage(state, console, texts::antipodes);
        return;
    case geometry::PathCase::ordinary:
        showAzimuths(state, console);
        if (state.lastAltitudeEntry > 0) showCoverage(state, console);
        return;
    }
}

void showCoverage(PanelState& state, console::Console& console) {
    state.coverage = geometry::assessCoverage<Real>(state.path.returnQrbKm, state.own.horizonKm,
                                                    state.correspondent.horizonKm);
    flushKeyboard(console);
    std::string message(texts::inCoverage);
    if (!state.coverage.inSight) {
        message = std::string(texts::outOfCoverage) +
                  editions::wholeNumberText(state.coverage.excessKm) + " Km";
    }
    console.tone(verdictToneHz, verdictToneTicks);
    showMessage(state, console, message);
    console.tone(verdictToneHz, verdictToneTicks);
}

void clearResults(console::Console& console) {
    struct CellStart {
        int row;
        int column;
    };
    // Own azimuth, correspondent's azimuth, latitude, longitude, altitude,
    // horizon, and the QRB: each the 13-column inside of its frame.
    constexpr CellStart cells[] = {{5, 24}, {5, 62}, {9, 45}, {9, 62}, {13, 45}, {13, 62}, {19, 34}};
    console.setColors(brightWhite, grey);
    for (const CellStart& cell : cells) console.writeAt(cell.row, cell.column, texts::valueBlank);
}

}  // namespace quadri
