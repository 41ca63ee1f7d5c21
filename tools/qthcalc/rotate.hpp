// --rotate: turns a rotctld rotator to the own azimuth and follows the move.
#pragma once

#include "rotator/endpoint.hpp"
#include "rotator/station.hpp"
#include "tools/qthcalc/io.hpp"
#include "tools/qthcalc/options.hpp"

namespace qthcalc {

// Where the rotator is and how the station has it: --rotate=HOST[:PORT],
// else RBP_ROTATOR with its settings, else the loopback default; the
// settings of the command line over those. A refused RBP_ROTATOR is named
// in the error, as the user typed no address.
rotator::RotatorSetting rotatorSetting(const Options& options, const Io& io);

// Gives the exit status: 0 the target was reached; 1 the rotator could not
// be reached, refused, failed, stopped short, timed out or was stopped by
// Ctrl-C (every cause named on standard error); 2 a bad rotator address
// (which runQthcalc refuses before it computes anything).
int rotateTo(double azimuth, const Options& options, Io& io);

}  // namespace qthcalc
