/*
 * Reads the entry fields key by key, echoing each accepted character so that text and screen stay
 * in step. The three loops share one pattern: keys that leave, then backspace, then the test of
 * the character, then the append. A field ends when its text reaches full length; only the
 * altitude, which may be shorter, also takes Enter. Callers pass an empty text, since one already
 * at full length would return without reading a key.
 */
#include "qthmenu/entry_fields.hpp"

#include <algorithm>
#include <cstdint>

#include "console/core/keys.hpp"
#include "geometry/locator_characters.hpp"

namespace qthmenu {

namespace {

using geometry::isDigit;
using geometry::upperCase;
// An extended key has code 0 and is refused with the other characters that
// are not letters or digits.
using geometry::isLocatorCharacter;

// Erases the last character typed: one column left, a blank, one column
// left again.
void eraseLast(console::Console& console, std::string& text) {
    // Without this stop, backspace in an empty field would move the cursor left, out of the field.
    if (text.empty()) return;
    const int row = console.cursorRow();
    const int column = console.cursorColumn();
    // With the cursor at column 12 the blank goes to column 11, and the second locate returns
    // there because writing moved the cursor on.
    console.locate(row, column - 1);
    console.write(" ");
    console.locate(row, column - 1);
    text.pop_back();
}

void append(console::Console& console, std::string& text, std::uint8_t code) {
    const char character = static_cast<char>(code);
    console.write(std::string_view(&character, 1));
    text.push_back(character);
}

}  // namespace

FieldEnd runLocatorField(console::Console& console, std::string& text, LocatorFieldRules rules) {
    constexpr std::size_t locatorLength = 6;
    while (text.size() < locatorLength) {
        const console::Key key = console.waitKey();
        // Where helpKey is false, F1 falls through to the character test and is refused with a
        // beep.
        if (rules.helpKey && key == console::keys::f1) return FieldEnd::help;
        if (key == console::keys::escape) return FieldEnd::escape;
        if (key == console::keys::backspace) {
            eraseLast(console, text);
            continue;
        }
        if (!isLocatorCharacter(key.code)) {
            console.beep();
            continue;
        }
        append(console, text, upperCase(key.code));
    }
    return FieldEnd::complete;
}

FieldEnd runAltitudeField(console::Console& console, std::string& digits, AltitudeFieldRules rules) {
    constexpr std::size_t maximumDigits = 4;
    while (digits.size() < maximumDigits) {
        const console::Key key = console.waitKey();
        // Where escapeLeaves is false, Esc goes on to the digit test and is refused like any other
        // key.
        if (rules.escapeLeaves && key == console::keys::escape) return FieldEnd::escape;
        if (key == console::keys::backspace) {
            eraseLast(console, digits);
            continue;
        }
        // Enter on an empty text is refused below, so a completed field holds at least one digit.
        if (key == console::keys::enter && !digits.empty()) return FieldEnd::complete;
        if (key.isExtended() || !isDigit(key.code)) {
            if (rules.beepOnRefusal) console.beep();
            continue;
        }
        append(console, digits, key.code);
    }
    return FieldEnd::complete;
}

FieldEnd runCoordinateField(console::Console& console, std::string& text, const CoordinateLayout& layout) {
    const auto length = static_cast<std::size_t>(layout.length);
    while (text.size() < length) {
        const console::Key key = console.waitKey();
        if (key == console::keys::escape) return FieldEnd::escape;
        if (key == console::keys::backspace) {
            eraseLast(console, text);
            continue;
        }
        const std::uint8_t code = upperCaseKey(key);
        // The 1-based place of the character awaited. After "45" it is 3, which must be a blank;
        // after "45 04 30 " it is 10, the latitude's length, which must be N or S.
        const int position = static_cast<int>(text.size()) + 1;
        const bool blankPosition = std::find(std::begin(layout.blankPositions), std::end(layout.blankPositions),
                                             position) != std::end(layout.blankPositions);
        bool accepted = false;
        if (position == layout.length)
            accepted = code == static_cast<std::uint8_t>(layout.hemispheres[0]) ||
                       code == static_cast<std::uint8_t>(layout.hemispheres[1]);
        else if (blankPosition)
            accepted = code == ' ';
        else
            accepted = isDigit(code);
        if (!accepted) {
            console.beep();
            continue;
        }
        append(console, text, code);
    }
    return FieldEnd::complete;
}

// The 0 matches no digit, blank or hemisphere letter, so an extended key is refused in the
// coordinate field.
std::uint8_t upperCaseKey(const console::Key& key) { return key.isExtended() ? 0 : upperCase(key.code); }

bool isYes(const console::Key& key) { return upperCaseKey(key) == 'S'; }

}  // namespace qthmenu
