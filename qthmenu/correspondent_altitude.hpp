// The correspondent's altitude, asked when the covered path is wanted.
#pragma once

#include <string_view>

#include "console/core/console.hpp"
#include "qthmenu/entry_fields.hpp"
#include "qthmenu/layout.hpp"
#include "qthmenu/menu_state.hpp"

namespace qthmenu {

// The two options ask with slightly different prompts, and option 2 ignores
// refused keys without a beep.
struct CorrespondentAltitudeRules {
    std::string_view prompt;
    layout::Spot promptSpot;
    bool beepOnRefusal;
};

// Stores the altitude; 0 removes the altitude boxes and drops the covered
// path for the rest of the session. Esc leaves the field.
FieldEnd askCorrespondentAltitude(MenuState& state, console::Console& console, const CorrespondentAltitudeRules& rules);

}  // namespace qthmenu
