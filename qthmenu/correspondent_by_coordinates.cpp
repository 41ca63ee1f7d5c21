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

struct CoordinateField {
    int entryField;
    std::string_view prompt;
    int column;
    const CoordinateLayout& layout;
    geometry::TextCheck (*check)(std::string_view);
};

const CoordinateField latitudeField{fields::correspondentLatitude, "Immetti : GG PP SS (N-S) ? ", 44, latitudeLayout,
                                    geometry::checkLatitudeText};
const CoordinateField longitudeField{fields::correspondentLongitude, "Immetti : GGG PP SS (W-E) ?", 62,
                                     longitudeLayout, geometry::checkLongitudeText};

int entryErrorOf(geometry::TextCheck check) {
    switch (check) {
    case geometry::TextCheck::valid: return entryErrors::none;
    case geometry::TextCheck::badValue: return entryErrors::badCharacters;
    case geometry::TextCheck::badSeparator: return entryErrors::badSeparator;
    }
    return entryErrors::badCharacters;
}

// Asks for one coordinate until its text checks valid. The field does not
// empty the keyboard buffer first: a key typed ahead is its first keystroke.
// False on Esc.
bool enterCoordinate(MenuState& state, console::Console& console, const CoordinateField& field, std::string& text) {
    for (;;) {
        state.entryField = field.entryField;
        text.clear();
        console.writeAt(18, 27, field.prompt);
        console.locate(10, field.column);
        console.showCursor(true);
        if (runCoordinateField(console, text, field.layout) == FieldEnd::escape) return false;
        state.entryError = entryErrorOf(field.check(text));
        if (state.entryError == entryErrors::none) return true;
        showEntryError(state, console);
    }
}

}  // namespace

Screen correspondentByCoordinates(MenuState& state, console::Console& console) {
    if (!prepareCorrespondentEntry(state, console)) return Screen::printerFault;
    showMenuKeyHint(console);

    if (!enterCoordinate(state, console, latitudeField, state.latitudeText)) return Screen::optionMenu;
    if (!enterCoordinate(state, console, longitudeField, state.longitudeText)) return Screen::optionMenu;
    clearMessageBox(console);

    if (state.coverageWanted) {
        const CorrespondentAltitudeRules rules{.prompt = "Altitudine corrispondente in metri ?",
                                               .promptColumn = 23,
                                               .beepOnRefusal = false};
        if (askCorrespondentAltitude(state, console, rules) == FieldEnd::escape) return Screen::optionMenu;
    }
    clearMessageBox(console);

    // The results are those of the centre of the sub-square holding the
    // typed point; the locator made here is not checked again.
    const Real latitude = geometry::parseLatitudeText<Real>(state.latitudeText);
    const Real longitude = geometry::parseLongitudeText<Real>(state.longitudeText);
    takeCorrespondent(state, geometry::encodeLocator<Real>(latitude, longitude));
    return Screen::results;
}

}  // namespace qthmenu
