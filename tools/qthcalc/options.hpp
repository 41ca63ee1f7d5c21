// The command line of qthcalc.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editions/edition_registry.hpp"
#include "map/map_layout.hpp"
#include "rotator/station.hpp"
#include "sun/utc_time.hpp"

namespace qthcalc {

enum class Format { text, tsv, json };
// batchMap: --map with --batch, the map of every pair of standard input;
// entitiesMap: --map with --entities, every entity of the country file marked.
enum class Mode {
    help,
    version,
    path,
    locator,
    locate,
    batch,
    map,
    batchMap,
    edi,
    adif,
    entities,
    entitiesMap,
    follow
};
enum class Units { km, mi };  // of every distance printed

struct Options {
    std::string_view edition = editions::DefaultEdition::name;  // a name of editions::editionNames
    Format format = Format::text;
    Mode mode = Mode::help;
    Units units = Units::km;
    bool longPath = false;              // also the long path: the other way round the Earth
    int precision = 6;                  // characters of the locator --locate gives: 2, 4, 6, 8 or 10
    std::string logPath;                // --edi or --adif: the log file, "-" for standard input
    bool rewrite = false;               // --edi: the corrected log instead of the report
    std::string ownLocator;             // --adif: the own locator of records without MY_GRIDSQUARE
    bool overwrite = false;             // --adif: replace DISTANCE and ANT_AZ that a record has
    std::vector<std::string> operands;  // locators, altitudes or coordinates
    bool rotate = false;                // point the rotator after the results
    std::string rotator;                // HOST[:PORT] given with --rotate=; empty: the default
    std::string follow;                 // --follow=SOURCE[:[HOST:]PORT]: the program that gives the targets
    double rotateTimeoutSeconds = 120;  // the most the move may take
    // The rotator as the station has it, for --rotate and --follow: each
    // setting given here wins over RBP_ROTATOR's; a set of --avoid replaces
    // its sectors.
    std::optional<double> rotatorOffset;
    bool bidirectional = false;
    std::optional<double> tolerance;
    std::vector<rotator::Sector> avoid;
    // The map: the file to write it to ("-" is standard output), empty for
    // none. With Mode::map the operands are OWN and its correspondents; with
    // Mode::batchMap the pairs come from standard input.
    std::string mapFile;
    int mapSizePx = map::defaultMapSizePx;
    bool quiet = false;  // --map: no word of the file written
    // --batch: the threads that compute, 0 for as many as the CPUs this
    // process may run on, 1 for none besides the one that reads.
    int jobs = 0;
    // Callsigns: --call=CALL (the correspondent, read as a call even where
    // it could be a locator), --cty=FILE (the country file; empty: RBP_CTY,
    // then Debian's), --entities (every entity of the file from OWN),
    // --by-call (--adif: records without GRIDSQUARE by their CALL's entity).
    std::string call;
    std::string countryFile;
    bool byCall = false;
    // --sun: the day (and the moment) of the sun at both stations, or of the
    // map's night side.
    std::optional<sun::SunRequest> sun;
};

inline constexpr int maxJobs = 256;

struct ParsedOptions {
    bool ok = false;
    Options options;
    std::string error;  // why the command line was refused
};

// args without the program name.
ParsedOptions parseOptions(const std::vector<std::string_view>& args);

}  // namespace qthcalc
