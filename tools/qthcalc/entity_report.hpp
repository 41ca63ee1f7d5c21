// --entities OWN: the path from the own locator to every entity of the
// country file, in the file's order; with --map, every entity marked on
// the map by its prefix.
#pragma once

#include "tools/qthcalc/batch.hpp"
#include "tools/qthcalc/options.hpp"

namespace qthcalc {

// The exit status: 0 done, 1 the country file or the output failed, 2 a
// bad own locator.
template <class E>
int runEntities(const Options& options, Io& io);

}  // namespace qthcalc
