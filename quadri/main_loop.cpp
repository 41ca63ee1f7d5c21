#include "quadri/main_loop.hpp"

#include "geometry/coordinate_text.hpp"
#include "geometry/locator.hpp"
#include "quadri/banner.hpp"
#include "quadri/fields.hpp"
#include "quadri/message_line.hpp"
#include "quadri/panel_layout.hpp"
#include "quadri/quadri.hpp"
#include "quadri/results.hpp"

namespace quadri {

namespace {

constexpr int coordinateRow = 9;

// Keeps the locator, decodes it and writes its centre as latitude and
// longitude text from the two given columns.
void setStation(console::Console& console, Station& station, const std::string& locator,
                int latitudeColumn, int longitudeColumn) {
    geometry::placeStation(station, locator);
    console.setColors(brightWhite, grey);
    console.writeAt(coordinateRow, latitudeColumn,
                    geometry::formatLatitude<Real>(station.latitude, Edition::layout));
    console.writeAt(coordinateRow, longitudeColumn,
                    geometry::formatLongitude<Real>(station.longitude, Edition::layout));
}

Step restart(PanelState& state, console::Console& console) {
    console.showCursor(false);
    drawPanelScreen(console);
    flushKeyboard(console);
    scrollBanner(state, console);
    return Step::ownLocator;
}

Step ownLocator(PanelState& state, console::Console& console) {
    const LocatorEntry entry = readLocatorField(state, console, ownLocatorColumn);
    if (entry.outcome == FieldOutcome::escape) return Step::end;
    if (entry.outcome == FieldOutcome::invalid) return Step::ownLocator;
    console.setColors(brightWhite, grey);
    console.writeAt(coordinateRow, 7, texts::valueBlank);
    console.writeAt(coordinateRow, 24, texts::valueBlank);
    setStation(console, state.own, entry.text, 7, 24);
    return Step::ownAltitude;
}

Step correspondentLocator(PanelState& state, console::Console& console) {
    const LocatorEntry entry = readLocatorField(state, console, correspondentLocatorColumn);
    if (entry.outcome == FieldOutcome::escape) return Step::end;
    if (entry.outcome == FieldOutcome::invalid) return Step::correspondentLocator;
    setStation(console, state.correspondent, entry.text, 45, 62);
    return state.lastAltitudeEntry != 0 ? Step::correspondentAltitude : Step::results;
}

Step results(PanelState& state, console::Console& console) {
    console.setColors(brightWhite, grey);
    showResults(state, console);
    // The own station stays for the next correspondent.
    state.correspondent.horizonKm = 0;
    state.correspondent.altitudeM = 0;
    state.coverage.excessKm = 0;
    showKeysLine(state, console);
    return Step::nextAction;
}

}  // namespace

void startUp(PanelState& state, console::Console& console) {
    console.setColors(black, grey);
    console.clearScreen();
    state.bannerText = buildBannerText();
}

Step waitForNextAction(console::Console& console) {
    console.showCursor(false);
    for (;;) {
        const console::Key key = console.waitKey();
        if (key == console::keys::escape) return Step::end;
        if (key == console::keys::space) {
            clearResults(console);
            return Step::correspondentLocator;
        }
        if (!key.isExtended()) continue;  // letters, digits, Enter, Backspace...
        if (key.scan == console::keys::f1.scan) return Step::restart;
        if (key.scan == console::keys::f2.scan || key.scan == console::keys::f3.scan ||
            key.scan == console::keys::f4.scan)
            continue;
        console.tone(refusalToneHz, refusalToneTicks);
    }
}

void endProgram(console::Console& console) {
    console.setColors(grey, black);
    console.clearScreen();
}

Step runStep(Step step, PanelState& state, console::Console& console) {
    switch (step) {
    case Step::restart: return restart(state, console);
    case Step::ownLocator: return ownLocator(state, console);
    case Step::ownAltitude:
        readOwnAltitude(state, console);
        return Step::correspondentLocator;
    case Step::correspondentLocator: return correspondentLocator(state, console);
    case Step::correspondentAltitude:
        readCorrespondentAltitude(state, console);
        return Step::results;
    case Step::results: return results(state, console);
    case Step::nextAction: return waitForNextAction(console);
    case Step::end: break;
    }
    return Step::end;
}

}  // namespace quadri

int runQuadri(console::Console& console) {
    quadri::PanelState state;
    try {
        quadri::startUp(state, console);
        quadri::Step step = quadri::Step::restart;
        while (step != quadri::Step::end) step = quadri::runStep(step, state, console);
        quadri::endProgram(console);
    } catch (const console::InputClosed&) {
        // Input has ended for good: nothing is left to answer.
    }
    return 0;
}
