/*
 * Runs option 2: reads latitude, longitude and, if coverage is wanted, the altitude, then turns
 * the point into a locator from which the path is solved. Both coordinates go through one loop,
 * driven by a constant record for each. The typed texts wait in the menu state and are parsed only
 * after both have passed their check. Esc in any of these fields leads to the option menu.
 */
#include <string>

#include "geometry/coordinate_text.hpp"
#include "geometry/locator.hpp"
#include "qthmenu/correspondent_altitude.hpp"
#include "qthmenu/correspondent_entry.hpp"
#include "qthmenu/entry_error.hpp"
#include "qthmenu/entry_fields.hpp"
#include "qthmenu/main_screen.hpp"

namespace qthmenu {

namespace {

// The shape filters single keys during typing, while the check judges the finished text. "99 00 00
// N" fits the latitude shape key by key, so its value is left to the check.
struct CoordinateField {
    EntryField entryField;
    std::string_view prompt;
    layout::Spot entry;
    // A reference is enough, since the layouts it is bound to are constants that live as long as
    // the program.
    const CoordinateLayout& shape;
    geometry::TextCheck (*check)(std::string_view);
};

const CoordinateField latitudeField{EntryField::correspondentLatitude, "Immetti : GG PP SS (N-S) ? ",
                                    layout::correspondentLatitudeEntry, latitudeLayout, geometry::checkLatitudeText};
const CoordinateField longitudeField{EntryField::correspondentLongitude, "Immetti : GGG PP SS (W-E) ?",
                                     layout::correspondentLongitudeEntry, longitudeLayout,
                                     geometry::checkLongitudeText};

EntryError entryErrorOf(geometry::TextCheck check) {
    switch (check) {
        case geometry::TextCheck::valid: return EntryError::none;
        case geometry::TextCheck::badValue: return EntryError::badCharacters;
        case geometry::TextCheck::badSeparator: return EntryError::badSeparator;
    }
    // Reached only by a value outside the enumerators; it counts as refused, so it cannot pass for
    // a valid text.
    return EntryError::badCharacters;
}

// Asks for one coordinate until its text checks valid. The field does not
// empty the keyboard buffer first: a key typed ahead is its first keystroke.
// False on Esc.
bool enterCoordinate(MenuState& state, console::Console& console, const CoordinateField& field, std::string& text) {
    for (;;) {
        // Tells showEntryError which field to blank if the check fails.
        state.entryField = field.entryField;
        text.clear();
        writeAt(console, layout::messages::coordinatePrompt, field.prompt);
        placeCursor(console, field.entry);
        console.showCursor(true);
        if (runCoordinateField(console, text, field.shape) == FieldEnd::escape) return false;
        state.entryError = entryErrorOf(field.check(text));
        if (state.entryError == EntryError::none) return true;
        showEntryError(state, console);
    }
}

}  // namespace

Screen correspondentByCoordinates(MenuState& state, console::Console& console) {
    if (!prepareCorrespondentEntry(state, console)) return Screen::printerFault;
    showMenuKeyHint(console);

    if (!enterCoordinate(state, console, latitudeField, state.typedLatitude)) return Screen::optionMenu;
    if (!enterCoordinate(state, console, longitudeField, state.typedLongitude)) return Screen::optionMenu;
    clearMessageBox(console);

    if (state.coverageWanted) {
        const CorrespondentAltitudeRules rules{.prompt = "Altitudine corrispondente in metri ?",
                                               .promptSpot = layout::messages::altitudeByCoordinatesPrompt,
                                               .beepOnRefusal = false};
        // Esc here returns before takeCorrespondent, so the solution and display texts are not
        // replaced. Option 1 solves first and asks for the altitude afterwards.
        if (askCorrespondentAltitude(state, console, rules) == FieldEnd::escape) return Screen::optionMenu;
    }
    clearMessageBox(console);

    // The results are those of the centre of the sub-square holding the
    // typed point; the locator made here is not checked again.
    const Real latitude = geometry::parseLatitudeText<Real>(state.typedLatitude);
    const Real longitude = geometry::parseLongitudeText<Real>(state.typedLongitude);
    // In the WW Locator grid 45 04 30 N, 007 41 15 E lies in JN35UB, whose centre is 45 03 45 N,
    // 007 42 30 E.
    takeCorrespondent(state, geometry::encodeLocator<Real>(latitude, longitude));
    return Screen::results;
}

}  // namespace qthmenu
