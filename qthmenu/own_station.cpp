#include "qthmenu/own_station.hpp"

#include <string>

#include "geometry/coordinate_text.hpp"
#include "geometry/locator.hpp"
#include "qthmenu/entry_error.hpp"
#include "qthmenu/entry_fields.hpp"
#include "qthmenu/main_screen.hpp"

namespace qthmenu {

namespace {

void showOwnPrompt(const MenuState& state, console::Console& console) {
    setColours(console, colours::value);
    console.writeAt(18, 27, "Introduci il " + state.ownPromptWord + " WW LOCATOR");
    showKeyHint(console, 23, "Premi <F1> per Help, <ESC> per uscire");
}

// Takes the locator as the own station and shows its centre.
void acceptOwnLocator(MenuState& state, console::Console& console, const std::string& locator) {
    geometry::placeStation(state.ownStation, locator);
    state.latitudeText = geometry::formatLatitude<Real>(state.ownStation.latitude, Edition::layout);
    state.longitudeText =
        geometry::formatLongitude<Real>(state.ownStation.longitude, Edition::layout);
    console.writeAt(10, 6, state.latitudeText);
    console.writeAt(10, 24, state.longitudeText);
}

}  // namespace

Screen ownLocatorEntry(MenuState& state, console::Console& console) {
    for (;;) {
        std::string locator;
        state.entryField = fields::ownLocator;
        showOwnPrompt(state, console);
        flushKeyboard(console);
        console.locate(6, 16);
        console.showCursor(true);

        switch (runLocatorField(console, locator, LocatorFieldRules{.helpKey = true})) {
        case FieldEnd::help: return Screen::helpPages;
        case FieldEnd::escape: return Screen::quitConfirmation;
        case FieldEnd::complete: break;
        }
        if (geometry::checkLocator(locator)) {
            acceptOwnLocator(state, console, locator);
            clearPromptBar(console);
            clearMessageBox(console);
            return Screen::coverageQuestion;
        }
        state.entryError = entryErrors::badCharacters;
        showEntryError(state, console);
    }
}

Screen coverageQuestion(MenuState& state, console::Console& console) {
    console.locate(18, 26);
    console.showCursor(false);
    console.write("Calcolo la tratta coperta ? [S]");
    flushKeyboard(console);
    if (!isYes(console.waitKey())) {
        // The question stays written until the menu blanks the message box.
        state.coverageWanted = false;
        return Screen::optionMenu;
    }
    clearMessageBox(console);
    drawAltitudeBoxes(console);

    std::string digits;
    console.writeAt(18, 27, "Altitudine propria in metri ?");
    flushKeyboard(console);
    console.locate(14, 11);
    console.showCursor(true);
    runAltitudeField(console, digits, AltitudeFieldRules{.escapeLeaves = false, .beepOnRefusal = true});
    state.ownStation.altitudeM = static_cast<Real>(digitsValue(digits));
    if (state.ownStation.altitudeM == 0) {
        removeAltitudeBoxes(console);
        state.coverageWanted = false;
    } else {
        state.coverageWanted = true;
    }
    return Screen::optionMenu;
}

}  // namespace qthmenu
