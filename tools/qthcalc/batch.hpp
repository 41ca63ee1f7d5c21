// Pairs from standard input, one per line, computed as they arrive.
#pragma once

#include "tools/qthcalc/io.hpp"
#include "tools/qthcalc/options.hpp"

namespace qthcalc {

// Reads standard input to its end; every refused line gets one message on
// standard error naming its number. Gives the exit status: 0, or 1 when a
// line was refused or the input or output failed.
int runBatch(const Options& options, Io& io);

}  // namespace qthcalc
