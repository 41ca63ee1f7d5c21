// --rotate: turns a rotctld rotator to the own azimuth and follows the move.
#pragma once

#include "tools/qthcalc/batch.hpp"
#include "tools/qthcalc/options.hpp"

namespace qthcalc {

// Gives the exit status: 0 the target was reached; 1 the rotator could not
// be reached, refused, failed, stopped short, timed out or was stopped by
// Ctrl-C (every cause named on standard error); 2 a bad rotator address.
int rotateTo(double azimuth, const Options& options, Io& io);

}  // namespace qthcalc
