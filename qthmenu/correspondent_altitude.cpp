/*
 * Reads the correspondent's altitude into the menu state and treats zero as giving up the covered
 * path.
 */
#include "qthmenu/correspondent_altitude.hpp"

#include <string>

#include "qthmenu/main_screen.hpp"

namespace qthmenu {

FieldEnd askCorrespondentAltitude(MenuState& state, console::Console& console,
                                  const CorrespondentAltitudeRules& rules) {
    std::string digits;
    writeAt(console, rules.promptSpot, rules.prompt);
    flushKeyboard(console);
    placeCursor(console, layout::correspondentAltitudeEntry);
    console.showCursor(true);
    const AltitudeFieldRules fieldRules{.escapeLeaves = true, .beepOnRefusal = rules.beepOnRefusal};
    // Esc returns before the store, so the altitude already in the state stays as it was.
    if (runAltitudeField(console, digits, fieldRules) == FieldEnd::escape) return FieldEnd::escape;
    state.correspondent.altitudeM = static_cast<Real>(digitsValue(digits));
    // "0" and "0000" both end here. Callers test coverageWanted before they call, so clearing it
    // stops later questions.
    if (state.correspondent.altitudeM == 0) {
        removeAltitudeBoxes(console);
        clearMessageBox(console);
        state.coverageWanted = false;
    }
    return FieldEnd::complete;
}

}  // namespace qthmenu
