// The panel edition of the antenna-pointing calculator: one screen of framed
// panels, both stations entered as WW Locators, double precision.
#pragma once

#include "console/core/console.hpp"

// Runs the program on the given console until Esc (or until input ends for
// good); returns the exit status, always 0.
int runQuadri(console::Console& console);
