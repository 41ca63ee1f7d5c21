// qthcalc --follow: the rotator follows the station being worked, as the
// targets come in on UDP from WSJT-X, N1MM Logger+ or a PstRotator client.
#pragma once

#include "tools/qthcalc/batch.hpp"
#include "tools/qthcalc/options.hpp"

namespace qthcalc {

// Runs until Ctrl-C (status 0, after the rotator is stopped when it is
// turning), or until the listener cannot be opened or fails (status 1).
int runFollow(const Options& options, Io& io);

}  // namespace qthcalc
