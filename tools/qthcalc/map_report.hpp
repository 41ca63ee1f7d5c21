// qthcalc's map: the own station at the centre of an azimuthal equidistant
// map with its correspondents and their paths, as SVG.
#pragma once

#include <string>
#include <vector>

#include "map/svg_map.hpp"
#include "tools/qthcalc/io.hpp"
#include "tools/qthcalc/options.hpp"
#include "tools/qthcalc/path_report.hpp"

namespace qthcalc {

// The map of checked locators, computed in the edition E: the paths are
// labelled with the edition's QRB and azimuth, and with the long path when
// asked for.
template <class E>
std::string mapDocument(const std::string& own, const std::vector<std::string>& correspondents, const Options& options);

// The map of computed paths (a call's path is labelled with the call) and
// of points marked without a path.
template <class E>
std::string mapOfReports(const std::string& own, const std::vector<PathReport<E>>& reports,
                         const std::vector<map::MapMark>& marks, const Options& options);

// Writes the map to options.mapFile or standard output; the exit status.
int writeMap(const Options& options, Io& io, const std::string& svg);

// Mode::map (the operands) or Mode::batchMap (standard
// input): checks the stations, draws the map and writes it. Gives the exit
// status: 0 done, 1 a batch line refused or the map not written, 2 a bad
// locator on the command line.
template <class E>
int runMap(const Options& options, Io& io);

}  // namespace qthcalc
