/*
 * Reads locators and altitudes key by key, echoing straight into the panel's cells. enterField
 * records the row and column of the current field in PanelState, and the erase step measures from
 * there, so it must run before any key is read. The text and the cursor advance together: the
 * cursor stands as many cells right of the field's start as there are characters typed. Locators
 * go back to the caller as a LocatorEntry, while altitudes are stored in the station and lead on
 * to its radio horizon.
 */
#include "quadri/fields.hpp"

#include <string_view>

#include "geometry/locator.hpp"
#include "geometry/locator_characters.hpp"
#include "quadri/message_line.hpp"
#include "quadri/panel_layout.hpp"
#include "quadri/results.hpp"
#include "quadri/screen_writing.hpp"
#include "text/digits.hpp"

namespace quadri {

namespace {

using geometry::isDigit;

// Each field is as wide as what it takes.
constexpr std::size_t locatorLength = 6;
constexpr std::size_t altitudeDigits = 4;
// The reading loops stop at these lengths and echo checks no bounds, so a narrower field would let
// the typing run over the frame.
static_assert(layout::ownLocatorField.width == locatorLength &&
              layout::correspondentLocatorField.width == locatorLength);
static_assert(layout::ownAltitudeField.width == altitudeDigits &&
              layout::correspondentAltitudeField.width == altitudeDigits);

void refuse(console::Console& console) { console.tone(refusalToneHz, refusalToneTicks); }

void placeFieldCursor(const PanelState& state, console::Console& console, int column) {
    console.locate(state.fieldRow, column);
}

// Removes the last character: a blank one column left of the cursor, the
// cursor back on it, and the text cut to the cells before the cursor.
void eraseLastCharacter(const PanelState& state, console::Console& console, std::string& text) {
    // Needs at least one typed character. With the field at column 10 and three characters typed,
    // the cursor is at 13: it moves to 12, the blank carries it to 13, it returns to 12, and the
    // text is cut to 12 - 10 = 2.
    placeFieldCursor(state, console, console.cursorColumn() - 1);
    console.write(" ");
    placeFieldCursor(state, console, console.cursorColumn() - 1);
    text.resize(static_cast<std::size_t>(console.cursorColumn() - state.fieldColumn));
}

void echo(console::Console& console, std::string& text, char character) {
    console.write(std::string_view(&character, 1));
    text += character;
}

// The field's place becomes the one being typed.
void enterField(PanelState& state, const layout::Field& field) {
    state.fieldRow = static_cast<std::int16_t>(field.row);
    state.fieldColumn = static_cast<std::int16_t>(field.column);
}

void readAltitude(PanelState& state, console::Console& console, Station& station, const layout::Field& field,
                  layout::Spot horizonCentre) {
    // Zeroed first, so the old altitude is not in force while the new one is being typed.
    station.altitudeM = 0;
    enterField(state, field);
    flushKeyboard(console);
    selectColours(console, colours::value);
    showPrompt(console, texts::altitudePrompt);
    placeCursor(console, layout::startOf(field));
    console.showCursor(true);
    station.altitudeM = readDigitsField(state, console);
    clearMessageLine(console);
    if (station.altitudeM != 0) {
        showRadioHorizon(console, station, horizonCentre);
    } else {
        station.horizonKm = 0;  // no altitude, no horizon
    }
}

}  // namespace

// The keyboard is not flushed here, so keys typed ahead go into the field. The sixth character
// ends the entry without Enter and can no longer be erased.
LocatorEntry readLocatorField(PanelState& state, console::Console& console, const layout::Field& field) {
    selectColours(console, colours::value);
    showPrompt(console, texts::locatorPrompt);
    enterField(state, field);
    LocatorEntry entry;
    blankField(console, field);
    placeCursor(console, layout::startOf(field));
    console.showCursor(true);

    while (entry.text.size() < locatorLength) {
        const console::Key key = console.waitKey();
        if (key == console::keys::escape) {
            entry.outcome = FieldOutcome::escape;
            entry.text.clear();
            return entry;
        }
        if (key == console::keys::backspace) {
            // Backspace in an empty field is ignored without a tone; erasing there would move the
            // cursor out of the field.
            if (!entry.text.empty()) eraseLastCharacter(state, console, entry.text);
        } else if (geometry::isLocatorCharacter(key.code)) {
            echo(console, entry.text, static_cast<char>(geometry::upperCase(key.code)));
        } else {
            refuse(console);  // also every extended key, whose first code is 0
        }
    }

    console.showCursor(false);
    // The key test sees one character without its place, so a digit where a letter belongs is
    // caught only here, once all six are in.
    if (geometry::checkLocator(entry.text)) {
        entry.outcome = FieldOutcome::valid;
        return entry;
    }
    refuse(console);
    showMessage(console, texts::fieldError);
    entry.outcome = FieldOutcome::invalid;
    entry.text.clear();
    return entry;
}

// Ends on the fourth digit, or on Enter after at least one. Enter in an empty field is refused
// with the tone, as is Esc, so the text is not empty when it is converted.
Real readDigitsField(PanelState& state, console::Console& console) {
    std::string text;
    while (text.size() < altitudeDigits) {
        const console::Key key = console.waitKey();
        if (key == console::keys::backspace) {
            if (!text.empty()) eraseLastCharacter(state, console, text);
        } else if (key == console::keys::enter && !text.empty()) {
            break;
        } else if (isDigit(key.code)) {
            echo(console, text, static_cast<char>(key.code));
        } else {
            refuse(console);
        }
    }

    const Real value = static_cast<Real>(text::digitsValue(text));
    state.lastAltitudeEntry = value;
    // An entry such as 0 or 0000 takes away the frames of both stations, not just of the one being
    // typed.
    if (value == 0) eraseAltitudeFrames(console);
    console.showCursor(false);
    // Drops what was typed beyond the entry, such as an Enter after the fourth digit, which would
    // otherwise reach the next key wait.
    flushKeyboard(console);
    return value;
}

void readOwnAltitude(PanelState& state, console::Console& console) {
    readAltitude(state, console, state.own, layout::ownAltitudeField, layout::ownHorizonCentre);
}

void readCorrespondentAltitude(PanelState& state, console::Console& console) {
    readAltitude(state, console, state.correspondent, layout::correspondentAltitudeField,
                 layout::correspondentHorizonCentre);
}

}  // namespace quadri
