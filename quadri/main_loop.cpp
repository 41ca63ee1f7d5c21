/*
 * Drives a session as a chain of steps: runQuadri owns the one PanelState and keeps calling
 * runStep with the step the last call returned, until that is Step::end. The usual path is
 * restart, own locator, own altitude, correspondent locator, correspondent altitude, results and
 * key wait. Space re-enters at the correspondent locator, F1 at restart. startUp has to run before
 * the first step, since it builds the banner text kept in the state.
 */
#include "quadri/main_loop.hpp"

#include "geometry/coordinate_text.hpp"
#include "geometry/locator.hpp"
#include "quadri/banner.hpp"
#include "quadri/fields.hpp"
#include "quadri/message_line.hpp"
#include "quadri/panel_layout.hpp"
#include "quadri/quadri.hpp"
#include "quadri/results.hpp"
#include "quadri/screen_writing.hpp"

namespace quadri {

namespace {

// Keeps the locator, decodes it and writes its centre as latitude and
// longitude text into the two given cells.
void setStation(console::Console& console, Station& station, const std::string& locator,
                const layout::Field& latitudeCell, const layout::Field& longitudeCell) {
    // The station is filled first because both texts below are formatted from its latitude and
    // longitude.
    geometry::placeStation(station, locator);
    selectColours(console, colours::value);
    writeAt(console, layout::startOf(latitudeCell), geometry::formatLatitude<Real>(station.latitude, Edition::layout));
    writeAt(console, layout::startOf(longitudeCell),
            geometry::formatLongitude<Real>(station.longitude, Edition::layout));
}

Step restart(PanelState& state, console::Console& console) {
    console.showCursor(false);
    drawPanelScreen(console);
    // Type-ahead is dropped once the screen stands, so keys pressed earlier do not reach the steps
    // that follow.
    flushKeyboard(console);
    scrollBanner(state, console);
    return Step::ownLocator;
}

Step ownLocator(PanelState& state, console::Console& console) {
    const LocatorEntry entry = readLocatorField(state, console, layout::ownLocatorField);
    if (entry.outcome == FieldOutcome::escape) return Step::end;
    // An invalid entry returns the same step, so the field is read again; setStation has not run
    // by then.
    if (entry.outcome == FieldOutcome::invalid) return Step::ownLocator;
    selectColours(console, colours::value);
    blankField(console, layout::ownLatitudeCell);
    blankField(console, layout::ownLongitudeCell);
    setStation(console, state.own, entry.text, layout::ownLatitudeCell, layout::ownLongitudeCell);
    return Step::ownAltitude;
}

Step correspondentLocator(PanelState& state, console::Console& console) {
    const LocatorEntry entry = readLocatorField(state, console, layout::correspondentLocatorField);
    if (entry.outcome == FieldOutcome::escape) return Step::end;
    if (entry.outcome == FieldOutcome::invalid) return Step::correspondentLocator;
    setStation(console, state.correspondent, entry.text, layout::correspondentLatitudeCell,
               layout::correspondentLongitudeCell);
    // Once the last altitude entry is 0, this goes straight to the results, and no correspondent
    // altitude is asked for until F1 leads to a new own altitude.
    return altitudesInUse(state) ? Step::correspondentAltitude : Step::results;
}

Step results(PanelState& state, console::Console& console) {
    selectColours(console, colours::value);
    showResults(state, console);
    // The own station stays for the next correspondent.
    state.correspondent.horizonKm = 0;
    // These resets must come after showResults, which still reads the correspondent's horizon for
    // the coverage verdict and stores the excess itself.
    state.correspondent.altitudeM = 0;
    state.coverage.excessKm = 0;
    showKeysLine(console);
    return Step::nextAction;
}

}  // namespace

void startUp(PanelState& state, console::Console& console) {
    selectColours(console, colours::ground);
    console.clearScreen();
    state.bannerText = buildBannerText();
}

// Loops until a key yields a step. Esc and Space are tested before the extended keys; other plain
// keys and F2 to F4 are passed over in silence, while the remaining extended keys sound the
// refusal tone and the wait goes on.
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
    selectColours(console, colours::leaving);
    console.clearScreen();
}

Step runStep(Step step, PanelState& state, console::Console& console) {
    switch (step) {
        case Step::restart: return restart(state, console);
        case Step::ownLocator: return ownLocator(state, console);
        // The altitude steps have a fixed successor, even for an entry of 0; the value steers the
        // flow later, through altitudesInUse.
        case Step::ownAltitude: readOwnAltitude(state, console); return Step::correspondentLocator;
        case Step::correspondentLocator: return correspondentLocator(state, console);
        case Step::correspondentAltitude: readCorrespondentAltitude(state, console); return Step::results;
        case Step::results: return results(state, console);
        case Step::nextAction: return waitForNextAction(console);
        case Step::end: break;
    }
    // Reached for Step::end, which the loop in runQuadri does not pass in.
    return Step::end;
}

}  // namespace quadri

int runQuadri(console::Console& console) {
    quadri::PanelState state;
    try {
        quadri::startUp(state, console);
        quadri::Step step = quadri::Step::restart;
        while (step != quadri::Step::end) step = quadri::runStep(step, state, console);
        // Reached only through Step::end. When InputClosed ends the session, this clearing is
        // skipped and the status is still 0.
        quadri::endProgram(console);
    } catch (const console::InputClosed&) {
        // Input has ended for good: nothing is left to answer.
    }
    return 0;
}
