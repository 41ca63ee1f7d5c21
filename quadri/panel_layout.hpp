// The fixed panel screen: the raised main frame, the sunken banner box, the
// two titled data panels and the small field frames with their labels, each
// at its place in quadri/layout.hpp.
#pragma once

#include "console/core/console.hpp"
#include "quadri/layout.hpp"

namespace quadri {

// Every frame, in drawing order (later frames lie on top of earlier ones).
// Overwrites every cell of rows 1-25, columns 2-79; leaves the ground
// colours selected.
void drawPanelScreen(console::Console& console);

void drawMainFrame(console::Console& console);
void drawBannerBox(console::Console& console);
void drawDataPanels(console::Console& console);
// A sunken panel box, inside cleared.
void drawPanelBox(console::Console& console, const layout::Box& box);
// A sunken field frame; its inside is not written.
void drawFieldFrame(console::Console& console, const layout::Box& box);
void drawLocatorFrames(console::Console& console);
void drawCoordinateFrames(console::Console& console);
void drawAltitudeFrames(console::Console& console);
void drawAzimuthFrames(console::Console& console);
// Blanks the four altitude/horizon frames and their labels; leaves the
// ground colours selected.
void eraseAltitudeFrames(console::Console& console);

}  // namespace quadri
