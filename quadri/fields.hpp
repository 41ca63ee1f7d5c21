// The entry fields typed straight into their cells: the 6-character locator
// field and the altitude field of up to 4 digits.
#pragma once

#include <string>

#include "console/core/console.hpp"
#include "quadri/layout.hpp"
#include "quadri/panel_state.hpp"

namespace quadri {

enum class FieldOutcome { valid, invalid, escape };

struct LocatorEntry {
    FieldOutcome outcome = FieldOutcome::invalid;
    std::string text;  // the 6 characters when valid
};

// One attempt at a locator in the given field. An invalid text is refused
// with the tone and the field error message; the caller asks again.
// Esc gives FieldOutcome::escape: the caller ends the program.
LocatorEntry readLocatorField(PanelState& state, console::Console& console, const layout::Field& field);

// Digits at the field row and column already set, the cursor there and
// shown. Sets lastAltitudeEntry and returns the value; 0 erases the four
// altitude/horizon frames.
Real readDigitsField(PanelState& state, console::Console& console);

// The own altitude in its field, then the own radio horizon.
void readOwnAltitude(PanelState& state, console::Console& console);
// The correspondent's altitude in its field, then its radio horizon.
void readCorrespondentAltitude(PanelState& state, console::Console& console);

}  // namespace quadri
