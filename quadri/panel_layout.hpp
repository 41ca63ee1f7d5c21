// The fixed panel screen: the raised main frame, the sunken banner box, the
// two titled data panels and the small field frames with their labels.
#pragma once

#include "console/core/console.hpp"

namespace quadri {

// Every frame, in drawing order (later frames lie on top of earlier ones).
// Overwrites every cell of rows 1-25, columns 2-79; leaves black on grey.
void drawPanelScreen(console::Console& console);

void drawMainFrame(console::Console& console);
void drawBannerBox(console::Console& console);
void drawDataPanels(console::Console& console);
// A sunken box of inside width 34 on rows row to row + 14, inside cleared.
void drawPanelBox(console::Console& console, int row, int column);
// A sunken frame 15 columns wide and 3 rows high; its inside is not written.
void drawFieldFrame(console::Console& console, int row, int column);
void drawLocatorFrames(console::Console& console);
void drawCoordinateFrames(console::Console& console);
void drawAltitudeFrames(console::Console& console);
void drawAzimuthFrames(console::Console& console);
// Blanks the four altitude/horizon frames and their labels (rows 12-14);
// leaves black on grey.
void eraseAltitudeFrames(console::Console& console);

}  // namespace quadri
