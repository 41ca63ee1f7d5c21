/*
 * Holds the steps that frame both correspondent entries: clearing the screen and settling the
 * print question before, and turning a locator into a solved path after.
 */
#include "qthmenu/correspondent_entry.hpp"

#include "geometry/coordinate_text.hpp"
#include "geometry/great_circle.hpp"
#include "geometry/locator.hpp"
#include "qthmenu/main_screen.hpp"
#include "qthmenu/printed_report.hpp"

namespace qthmenu {

bool prepareCorrespondentEntry(MenuState& state, console::Console& console) {
    clearOwnAzimuth(console);
    clearCorrespondentFields(console);
    clearMessageBox(console);
    clearPromptBar(console);
    // An answer already in the state skips the question, so a second calculation goes straight to
    // the entry.
    if (state.printChoice != PrintChoice::notAsked) return true;
    return askPrintChoice(state, console) == PrintOutcome::done;
}

void showMenuKeyHint(console::Console& console) {
    showKeyHint(console, layout::prompts::menuKey, "Premi <ESC> per Menu'");
}

void takeCorrespondent(MenuState& state, const std::string& locator) {
    // Goes first, because the texts and the solution below read the station filled here.
    geometry::placeStation(state.correspondent, locator);
    state.latitudeText = geometry::formatLatitude<Real>(state.correspondent.latitude, Edition::layout);
    state.longitudeText = geometry::formatLongitude<Real>(state.correspondent.longitude, Edition::layout);
    state.solution = geometry::solvePath<Real>(state.ownStation, state.correspondent);
}

}  // namespace qthmenu
