/*
 * Takes the own locator, shows the centre of its square, then asks whether the covered path is
 * wanted and at what altitude. Results stay in MenuState: the station itself, its display texts
 * and coverageWanted. Both functions return the next Screen; a valid locator leads from the first
 * to the second, which always goes on to the option menu.
 */
#include "qthmenu/own_station.hpp"

#include <string>

#include "geometry/coordinate_text.hpp"
#include "geometry/locator.hpp"
#include "qthmenu/entry_error.hpp"
#include "qthmenu/entry_fields.hpp"
#include "qthmenu/main_screen.hpp"

namespace qthmenu {

namespace {

// Ends with the cursor hidden by showKeyHint, so ownLocatorEntry places and shows it afterwards.
void showOwnPrompt(const MenuState& state, console::Console& console) {
    setColours(console, colours::value);
    writeAt(console, layout::messages::ownLocatorPrompt, "Introduci il " + state.ownPromptWord + " WW LOCATOR");
    showKeyHint(console, layout::prompts::ownLocatorKeys, "Premi <F1> per Help, <ESC> per uscire");
}

// Takes the locator as the own station and shows its centre.
void acceptOwnLocator(MenuState& state, console::Console& console, const std::string& locator) {
    // The station has to be placed first, since the texts below are formatted from its latitude
    // and longitude.
    geometry::placeStation(state.ownStation, locator);
    state.latitudeText = geometry::formatLatitude<Real>(state.ownStation.latitude, Edition::layout);
    state.longitudeText = geometry::formatLongitude<Real>(state.ownStation.longitude, Edition::layout);
    writeAt(console, layout::startOf(layout::ownLatitude), state.latitudeText);
    writeAt(console, layout::startOf(layout::ownLongitude), state.longitudeText);
}

}  // namespace

Screen ownLocatorEntry(MenuState& state, console::Console& console) {
    for (;;) {
        // Declared inside the loop, so a refused locator is not carried into the next attempt.
        std::string locator;
        // Set before typing starts, so that showEntryError knows which box to blank if the locator
        // is refused.
        state.entryField = EntryField::ownLocator;
        showOwnPrompt(state, console);
        flushKeyboard(console);
        placeCursor(console, layout::ownLocatorEntry);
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
        state.entryError = EntryError::badCharacters;
        showEntryError(state, console);
    }
}

Screen coverageQuestion(MenuState& state, console::Console& console) {
    placeCursor(console, layout::messages::coverageQuestion);
    console.showCursor(false);
    console.write("Calcolo la tratta coperta ? [S]");
    flushKeyboard(console);
    // Any key that isYes does not accept counts as a refusal; the question is not repeated.
    if (!isYes(console.waitKey())) {
        // The question stays written until the menu blanks the message box.
        state.coverageWanted = false;
        return Screen::optionMenu;
    }
    clearMessageBox(console);
    // The boxes must be on screen before the altitude is asked for, because it is typed into one
    // of them.
    drawAltitudeBoxes(console);

    std::string digits;
    writeAt(console, layout::messages::ownAltitudePrompt, "Altitudine propria in metri ?");
    flushKeyboard(console);
    placeCursor(console, layout::ownAltitudeEntry);
    console.showCursor(true);
    // With escapeLeaves off, Esc does not abandon this field, so no separate exit is handled here.
    runAltitudeField(console, digits, AltitudeFieldRules{.escapeLeaves = false, .beepOnRefusal = true});
    state.ownStation.altitudeM = static_cast<Real>(digitsValue(digits));
    // Altitude 0 withdraws the request: the boxes go and coverageWanted becomes false, while 250,
    // say, keeps both. Comparing exactly with 0 is sound because the value comes from typed
    // digits.
    if (state.ownStation.altitudeM == 0) {
        removeAltitudeBoxes(console);
        state.coverageWanted = false;
    } else {
        state.coverageWanted = true;
    }
    return Screen::optionMenu;
}

}  // namespace qthmenu
