// The calculation loop of quadri as a flat state machine: every step runs
// until it knows where to go and returns the next one, so F1 and Space never
// nest calls and the stack stays flat for any length of session.
#pragma once

#include "console/core/console.hpp"
#include "quadri/panel_state.hpp"

namespace quadri {

enum class Step {
    restart,     // draw the panels, play the banner
    ownLocator,  // repeated until valid
    ownAltitude,
    correspondentLocator,   // repeated until valid; Space comes back here
    correspondentAltitude,  // only while altitudes are in use
    results,
    nextAction,  // Space, F1 or Esc
    end,
};

// Black on grey over the whole screen, the constants and the banner text.
void startUp(PanelState& state, console::Console& console);
Step runStep(Step step, PanelState& state, console::Console& console);
// The key wait after a calculation.
Step waitForNextAction(console::Console& console);
// Grey on black and a cleared screen, as the program leaves it.
void endProgram(console::Console& console);

}  // namespace quadri
