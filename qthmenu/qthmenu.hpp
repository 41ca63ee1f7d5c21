// The menu edition: the whole program behind one entry, so that the terminal
// and the tests run the same code.
#pragma once

#include "console/core/console.hpp"

// Runs qthmenu on the given console until the operator confirms the end, or
// until the console's input ends for good. Returns the exit status (0).
int runQthmenu(console::Console& console);
