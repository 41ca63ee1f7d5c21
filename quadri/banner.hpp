// The title banner that scrolls through the banner box at start and on F1.
#pragma once

#include <chrono>
#include <string>

#include "console/core/console.hpp"
#include "quadri/panel_state.hpp"

namespace quadri {

// One banner step: 72 steps take about 1.3 seconds each way.
inline constexpr std::chrono::milliseconds bannerStepLength{18};

std::string buildBannerText();

// The pause after every banner step, paced by the clock. Keys typed
// meanwhile stay buffered.
void stepPause(console::Console& console);

// Scroll-in from the right, a pause of up to 3 seconds that a key ends,
// scroll-out to the right. Keys typed before the end of the pause are
// discarded; keys typed during the scroll-out stay for the next field.
void scrollBanner(PanelState& state, console::Console& console);

}  // namespace quadri
