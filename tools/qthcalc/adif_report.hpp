// qthcalc --adif: an ADIF log with DISTANCE and ANT_AZ filled in for every
// QSO, or its QSOs as a table.
#pragma once

#include "tools/qthcalc/io.hpp"
#include "tools/qthcalc/options.hpp"

namespace qthcalc {

// Streams the log: one read at a time, written out as it goes. Gives the
// exit status: 0 done, 1 a record or field could not be taken (or the
// output failed), 2 the log or --own cannot be used.
int runAdif(const Options& options, Io& io);

}  // namespace qthcalc
