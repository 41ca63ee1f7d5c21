// The keystroke disciplines of the entry fields: the locator field, the
// altitude field and the coordinate field. Each runs from the cursor
// position the caller has placed and ends with the text complete or with
// the key that leaves the field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/core/console.hpp"
#include "text/digits.hpp"

namespace qthmenu {

enum class FieldEnd {
    complete,  // the text is complete
    help,      // F1 in the own-locator field
    escape,    // Esc where it leaves the field
};

struct LocatorFieldRules {
    bool helpKey;  // F1 leaves to the help (own-locator field only)
};

// Six characters 0-9, A-Z, a-z (shown and kept in upper case); the sixth
// ends the entry. Esc always leaves.
FieldEnd runLocatorField(console::Console& console, std::string& text, LocatorFieldRules rules);

struct AltitudeFieldRules {
    bool escapeLeaves;   // Esc leaves (correspondent); in the own field it is refused
    bool beepOnRefusal;  // refused keys beep; one field ignores them silently
};

// One to four digits: Enter ends a non-empty text, the fourth digit ends it.
FieldEnd runAltitudeField(console::Console& console, std::string& digits, AltitudeFieldRules rules);

// The shape of a typed coordinate: digits, blanks at three positions, and a
// hemisphere letter that ends the text.
struct CoordinateLayout {
    int length;
    int blankPositions[3];  // 1-based
    char hemispheres[2];
};

inline constexpr CoordinateLayout latitudeLayout{10, {3, 6, 9}, {'N', 'S'}};
inline constexpr CoordinateLayout longitudeLayout{11, {4, 7, 10}, {'W', 'E'}};

// Esc always leaves.
FieldEnd runCoordinateField(console::Console& console, std::string& text, const CoordinateLayout& layout);

// The number a text of digits stands for (0 for an empty text).
using text::digitsValue;

// The key's character with a-z turned into A-Z; 0 for an extended key.
std::uint8_t upperCaseKey(const console::Key& key);
// "S" or "s": the yes of every question.
bool isYes(const console::Key& key);

}  // namespace qthmenu
