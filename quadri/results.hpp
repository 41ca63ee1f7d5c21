// What a calculation writes into the panels: radio horizons, QRB, azimuths,
// the special-path messages and the coverage verdict.
#pragma once

#include "console/core/console.hpp"
#include "quadri/layout.hpp"
#include "quadri/panel_state.hpp"

namespace quadri {

// Computes the station's horizon from its altitude and writes it centred on
// the given spot.
void showRadioHorizon(console::Console& console, Station& station, layout::Spot centre);

// Solves the path both ways and shows QRB, azimuths or the special-path
// message, then the coverage verdict while altitudes are in use.
void showResults(PanelState& state, console::Console& console);
void showCoverage(PanelState& state, console::Console& console);

// Blanks the correspondent's values, both azimuths and the QRB.
void clearResults(console::Console& console);

}  // namespace quadri
