/*
 * Runs option 1: repeats the locator entry until the text is valid, solves the path at once and
 * only then asks for the altitude, if coverage is wanted. Esc at the altitude therefore leads to
 * the option menu with the new correspondent and its solution already in the state.
 */
#include <string>

#include "geometry/locator.hpp"
#include "qthmenu/correspondent_altitude.hpp"
#include "qthmenu/correspondent_entry.hpp"
#include "qthmenu/entry_error.hpp"
#include "qthmenu/entry_fields.hpp"
#include "qthmenu/main_screen.hpp"

namespace qthmenu {

Screen correspondentByLocator(MenuState& state, console::Console& console) {
    if (!prepareCorrespondentEntry(state, console)) return Screen::printerFault;

    std::string locator;
    for (;;) {
        showMenuKeyHint(console);
        locator.clear();
        state.entryField = EntryField::correspondentLocator;
        writeAt(console, layout::messages::correspondentLocatorPrompt, "Locator Corrispondente ?");
        // Emptied on each pass, so that keys struck while an error message was showing do not run
        // into the new attempt.
        flushKeyboard(console);
        placeCursor(console, layout::correspondentLocatorEntry);
        console.showCursor(true);
        if (runLocatorField(console, locator, LocatorFieldRules{.helpKey = false}) == FieldEnd::escape)
            return Screen::optionMenu;
        // The field takes a letter or digit at any place, so "123456" completes the entry and is
        // refused only here.
        if (geometry::checkLocator(locator)) break;
        state.entryError = EntryError::badCharacters;
        showEntryError(state, console);
    }

    writeAt(console, layout::correspondentLocatorEntry, locator);
    // Must come before the test below, which reads the solution stored by this call.
    takeCorrespondent(state, locator);
    // The same sub-square goes to its result at once, without the altitude.
    if (state.solution.pathCase == geometry::PathCase::sameLocator) return Screen::results;

    clearMessageBox(console);
    if (state.coverageWanted) {
        const CorrespondentAltitudeRules rules{.prompt = "Altitudine corrispondente in metri?",
                                               .promptSpot = layout::messages::altitudeByLocatorPrompt,
                                               .beepOnRefusal = true};
        if (askCorrespondentAltitude(state, console, rules) == FieldEnd::escape) return Screen::optionMenu;
    }
    return Screen::results;
}

}  // namespace qthmenu
