// qthcalc's map: the own station at the centre of an azimuthal equidistant
// map with its correspondents and their paths, as SVG.
#pragma once

#include <string>
#include <vector>

#include "tools/qthcalc/io.hpp"
#include "tools/qthcalc/options.hpp"

namespace qthcalc {

// The map of checked locators, computed in the edition of R: the paths are
// labelled with the edition's QRB and azimuth, and with the long path when
// asked for.
template <class R>
std::string mapDocument(const std::string& own, const std::vector<std::string>& correspondents,
                        const Options& options);

// Mode::map (the operands) or Mode::batchMap (standard
// input): checks the stations, draws the map and writes it. Gives the exit
// status: 0 done, 1 a batch line refused or the map not written, 2 a bad
// locator on the command line.
template <class R>
int runMap(const Options& options, Io& io);

}  // namespace qthcalc
