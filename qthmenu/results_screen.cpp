/*
 * Puts a finished calculation on the main screen and then waits for the operator's choice. The
 * correspondent's data and the QRB are written first, whatever the path case; only an ordinary
 * path also gets azimuths, printed halves of a row, coverage and an antenna bearing. The solution
 * is read from the shared MenuState, which must already hold it. Before the key wait the own
 * station is placed again from its locator and the values of this calculation are zeroed, so the
 * next one starts from known data.
 */
#include "qthmenu/results_screen.hpp"

#include <string>

#include "console/core/keys.hpp"
#include "editions/edition.hpp"
#include "editions/number_format.hpp"
#include "geometry/coverage.hpp"
#include "geometry/locator.hpp"
#include "qthmenu/main_screen.hpp"
#include "qthmenu/printed_report.hpp"

namespace qthmenu {

namespace {

std::string field(Real value, std::string_view pattern) { return editions::fieldText(value, pattern, Edition::digits); }

// The two coordinate fields are blanked before writing, because a text shorter than the previous
// one would leave the old tail standing.
void showCorrespondent(const MenuState& state, console::Console& console) {
    writeAt(console, layout::correspondentLocatorEntry, state.correspondent.locator);
    blankValueField(console, layout::correspondentLatitude);
    blankValueField(console, layout::correspondentLongitude);
    writeAt(console, layout::startOf(layout::correspondentLatitude), state.latitudeText);
    writeAt(console, layout::startOf(layout::correspondentLongitude), state.longitudeText);
    writeAt(console, layout::qrbValue, editions::plainNumber(state.solution.qrbKm, Edition::digits));
}

// Both altitudes must be set before this call. The horizons are kept in the stations until
// restoreOwnStation zeroes them.
void showCoverage(MenuState& state, console::Console& console) {
    Station& own = state.ownStation;
    Station& correspondent = state.correspondent;
    own.horizonKm = geometry::radioHorizonKm<Real>(own.altitudeM);
    correspondent.horizonKm = geometry::radioHorizonKm<Real>(correspondent.altitudeM);
    writeAt(console, layout::ownHorizonValue, editions::wholeNumber(own.horizonKm) + "Km");
    writeAt(console, layout::correspondentHorizonValue, editions::wholeNumber(correspondent.horizonKm) + "Km");

    // The distance tested is returnQrbKm, not the qrbKm shown in the QRB box.
    const auto coverage =
        geometry::assessCoverage<Real>(state.solution.returnQrbKm, own.horizonKm, correspondent.horizonKm);
    clearMessageBox(console);
    if (coverage.inSight) {
        writeAt(console, layout::messages::inSight, Edition::inSightText);
        console.beep();
    } else {
        writeAt(console, layout::messages::outOfCoverage,
                std::string(Edition::outOfCoverageText) + editions::wholeNumber(coverage.excessKm) + "Km");
    }
}

// Shows the path of an ordinary case; false when a printed row failed.
bool showOrdinaryPath(MenuState& state, console::Console& console) {
    const PathSolution& solution = state.solution;
    const bool printing = state.printChoice == PrintChoice::toPrinter;
    writeAt(console, layout::ownAzimuthValue,
            field(solution.ownAzimuth, editions::azimuthSlashPattern) +
                field(solution.ownAzimuthTurned, editions::azimuthPattern));
    // The row is printed in two halves, each after its azimuths are on the screen. A fault in the
    // first half skips all that follows, coverage included, since the second half would continue a
    // line that was not started.
    if (printing && printRowStart(state, console) == PrintOutcome::printerFault) return false;
    writeAt(console, layout::correspondentAzimuthValue, field(solution.correspondentAzimuth, editions::azimuthPattern));
    if (printing && printRowEnd(state, console) == PrintOutcome::printerFault) return false;
    if (state.coverageWanted) showCoverage(state, console);
    return true;
}

// The own centre comes back from its locator, and the values of this
// calculation are dropped.
void restoreOwnStation(MenuState& state) {
    // The own altitude is left as it is, so it still serves the next correspondent; the
    // correspondent's altitude goes back to 0.
    geometry::placeStation(state.ownStation, state.ownStation.locator);
    state.ownStation.horizonKm = 0;
    state.correspondent.horizonKm = 0;
    state.correspondent.altitudeM = 0;
}

}  // namespace

Screen resultsScreen(MenuState& state, console::Console& console) {
    showCorrespondent(state, console);

    switch (state.solution.pathCase) {
        case geometry::PathCase::sameLocator:
            clearMessageBox(console);
            writeAt(console, layout::messages::sameLocator, Edition::sameLocatorText);
            break;
        case geometry::PathCase::antipodes:
            clearMessageBox(console);
            writeAt(console, layout::messages::antipodes, Edition::antipodesText);
            break;
        case geometry::PathCase::ordinary: {
            const bool shown = showOrdinaryPath(state, console);
            // The antenna is pointed before the result is tested, so a printer fault does not stop
            // it from turning.
            console.pointAntenna(state.solution.ownAzimuth);
            if (!shown) return Screen::printerFault;
            break;
        }
    }
    restoreOwnStation(state);

    // Keys typed while the results were being written are dropped, or an early Space would leave
    // the screen before it could be read.
    flushKeyboard(console);
    showKeyHint(console, layout::prompts::resultsKeys, "Premi <SPAZIO> per continuare  <ESC> per Menu'");

    for (;;) {
        const console::Key key = console.waitKey();
        if (key == console::keys::space) {
            clearPromptBar(console);
            return Screen::optionStart;
        }
        // Unlike Space, Esc leaves the prompt bar uncleared; the option menu uses that same bar.
        if (key == console::keys::escape) return Screen::optionMenu;
        console.beep();
    }
}

}  // namespace qthmenu
