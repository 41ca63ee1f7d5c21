// Runs a program on the controlling terminal: takes the tty for the run,
// gives it back on every way out, and reports a missing terminal.
#pragma once

#include "console/core/console.hpp"

namespace console {

using ProgramEntry = int (*)(Console&);

// Without a terminal on standard input and output: a message on standard
// error and status 1. Otherwise the program's own status.
int runInTerminal(ProgramEntry program, const char* programName);

}  // namespace console
