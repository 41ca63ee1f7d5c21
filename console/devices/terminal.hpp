// Runs a program on the controlling terminal: takes the tty for the run,
// gives it back on every way out, and reports a missing terminal.
#pragma once

#include "console/core/antenna_port.hpp"
#include "console/core/console.hpp"

namespace console {

using ProgramEntry = int (*)(Console&);

// The status of a run whose terminal went away under it (hung up, closed,
// or no longer taking output), whatever the program itself returned.
inline constexpr int inputClosedStatus = 1;

// Without a terminal on standard input and output: a message on standard
// error and status 1. A terminal that went away during the run: status
// inputClosedStatus. Otherwise the program's own status. Printer faults
// are explained on standard error once the terminal is given back.
// With an antenna port, the device serves it during every wait and shows
// what it reports in the window title.
int runInTerminal(ProgramEntry program, const char* programName, AntennaPort* antenna = nullptr);

}  // namespace console
