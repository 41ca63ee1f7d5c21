#include "tools/qthcalc/qthcalc.hpp"

#include <string>

#include "editions/edition.hpp"
#include "editions/licence_notice.hpp"
#include "editions/project_version.hpp"
#include "tools/qthcalc/adif_report.hpp"
#include "tools/qthcalc/edi_report.hpp"
#include "tools/qthcalc/location_report.hpp"
#include "tools/qthcalc/map_report.hpp"
#include "tools/qthcalc/options.hpp"
#include "tools/qthcalc/path_report.hpp"
#include "tools/qthcalc/rotate.hpp"
#include "tools/qthcalc/station_input.hpp"

namespace qthcalc {

namespace {

constexpr int exitDone = 0;
constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

int refuse(Io& io, const std::string& why) {
    io.writeError("qthcalc: " + why + "\nTry 'qthcalc --help'.\n");
    return exitUsage;
}

int deliver(Io& io, const std::string& text) {
    if (io.writeOutput(text)) return exitDone;
    io.writeError(cannotWriteMessage);
    return exitFailed;
}

// --rotate after the results: the own azimuth, or its reverse for the
// long path. The special paths have no azimuth to point at.
template <class R>
int rotateAlong(const geometry::PathSolution<R>& solution, const Options& options, Io& io) {
    if (solution.pathCase != geometry::PathCase::ordinary) {
        io.writeError(std::string("qthcalc: rotator not turned: ") +
                      (solution.pathCase == geometry::PathCase::sameLocator ? "the same locator" : "an antipodal path") +
                      " has no azimuth to point at\n");
        return exitFailed;
    }
    const R azimuth = options.longPath ? solution.ownAzimuthTurned : solution.ownAzimuth;
    return rotateTo(static_cast<double>(azimuth), options, io);
}

template <class R>
int runPath(const Options& options, Io& io) {
    const std::vector<std::string>& operands = options.operands;
    const Parsed<std::string> own = parseLocator(operands[0]);
    if (!own.ok) return refuse(io, "own " + own.error);
    const Parsed<std::string> correspondent = parseLocator(operands[1]);
    if (!correspondent.ok) return refuse(io, "correspondent " + correspondent.error);
    int ownAltitude = 0, correspondentAltitude = 0;
    if (operands.size() == 4) {
        const Parsed<int> a = parseAltitude(operands[2]);
        if (!a.ok) return refuse(io, "own " + a.error);
        const Parsed<int> b = parseAltitude(operands[3]);
        if (!b.ok) return refuse(io, "correspondent " + b.error);
        ownAltitude = a.value;
        correspondentAltitude = b.value;
    }
    const PathReport<R> report = computePath<R>(own.value, correspondent.value, ownAltitude, correspondentAltitude);
    int status = exitDone;
    switch (options.format) {
        case Format::tsv: status = deliver(io, pathTsvHeader(options) + pathTsvRow(report, options)); break;
        case Format::json: status = deliver(io, pathJson(report, options)); break;
        case Format::text: status = deliver(io, pathText(report, options)); break;
    }
    if (status != exitDone || !options.rotate) return status;
    return rotateAlong(report.solution, options, io);
}

template <class R>
int showLocation(const Options& options, Io& io, const LocationReport<R>& report) {
    switch (options.format) {
        case Format::tsv: return deliver(io, locationTsvHeader() + locationTsvRow(report));
        case Format::json: return deliver(io, locationJson(report));
        case Format::text: break;
    }
    return deliver(io, locationText(report));
}

template <class R>
int runLocator(const Options& options, Io& io) {
    const Parsed<std::string> locator = parseLocator(options.operands[0]);
    if (!locator.ok) return refuse(io, locator.error);
    return showLocation(options, io, locationOf<R>(locator.value));
}

template <class R>
int runLocate(const Options& options, Io& io) {
    const Parsed<R> latitude = parseLatitude<R>(options.operands[0]);
    if (!latitude.ok) return refuse(io, latitude.error);
    const Parsed<R> longitude = parseLongitude<R>(options.operands[1]);
    if (!longitude.ok) return refuse(io, longitude.error);
    return showLocation(options, io, locatePoint<R>(latitude.value, longitude.value, options.precision));
}

template <class R>
int runEdition(const Options& options, Io& io) {
    if (!options.mapFile.empty()) return runMap<R>(options, io);
    switch (options.mode) {
        case Mode::path: return runPath<R>(options, io);
        case Mode::locator: return runLocator<R>(options, io);
        case Mode::locate: return runLocate<R>(options, io);
        default: break;
    }
    return runBatch(options, io);
}

}  // namespace

const char* usageText() {
    return "qthcalc: QRB, azimuths and radio horizons between two WW Locators\n"
           "\n"
           "Usage:\n"
           "  qthcalc [--edition=panel|menu] [--format=text|tsv|json] [--units=km|mi] [--long-path]\n"
           "          OWN CORRESPONDENT [OWN_ALT CORR_ALT]\n"
           "  qthcalc [--edition=...] [--format=...] [--units=...] [--long-path] --batch\n"
           "                                                        pairs from standard input\n"
           "  qthcalc [--edition=...] [--format=...] LOCATOR        centre of a locator's square\n"
           "  qthcalc [--edition=...] [--format=...] --locate LAT LON [--precision=2|4|6|8|10]\n"
           "  qthcalc --rotate[=HOST[:PORT]] [--rotate-timeout=S] [--long-path] [...] OWN CORRESPONDENT\n"
           "          [--rotator-offset=DEG] [--bidirectional] [--tolerance=DEG] [--avoid=FROM-TO]...\n"
           "  qthcalc [--edition=...] --map=FILE.svg [--map-size=PIXELS] [--long-path] OWN CORRESPONDENT...\n"
           "  qthcalc [--edition=...] --map=FILE.svg [--map-size=PIXELS] [--long-path] --batch\n"
           "  qthcalc [--format=...] [--units=...] --edi LOG.edi [--rewrite]\n"
           "                                                        score a REG1TEST contest log\n"
           "  qthcalc [--edition=...] [--format=...] [--units=...] [--long-path] --adif LOG.adi\n"
           "          [--own LOCATOR] [--overwrite]                 DISTANCE and ANT_AZ for every QSO\n"
           "  qthcalc --help | --version\n"
           "\n"
           "  OWN, CORRESPONDENT, LOCATOR  WW Locators of 2, 4, 6, 8 or 10 characters such as JO, JO22,\n"
           "                               JO22AA, JO22AA01, JO22AA01AB (lower case is accepted); 6 give the\n"
           "                               programs' sub-square centre, the others the centre of their own\n"
           "                               square, and the text output names that precision\n"
           "  OWN_ALT CORR_ALT             altitudes in whole metres, 0 to 9999 (0 = none): both or neither;\n"
           "                               with both, the radio horizons and the coverage verdict\n"
           "  LAT LON                      signed decimal degrees (-12.5822 -98.1183), or typed as\n"
           "                               \"12 34 56 S\" \"098 07 06 W\"; the point is snapped to the centre\n"
           "                               of its sub-square\n"
           "  --edition=panel              compute in double precision, as quadri (the default)\n"
           "  --edition=menu               compute in single precision, as qthmenu\n"
           "  --format=text                readable lines (the default)\n"
           "  --format=tsv                 a header line, then one tab-separated row per result\n"
           "  --format=json                one JSON object per result (JSON Lines with --batch)\n"
           "  --units=km                   every distance in km (the default)\n"
           "  --units=mi                   every distance in international miles (1.609344 km); the tsv\n"
           "                               and json names say so: qrb_mi, return_qrb_mi, ...\n"
           "  --long-path                  also the long path: 40030 km (the programs' sphere) less the\n"
           "                               QRB, and the own azimuth turned by 180 degrees; in tsv and json\n"
           "                               the columns long_path_km (or _mi) and long_path_azimuth, last\n"
           "  --precision=N                with --locate: the locator of N characters (2, 4, 6, 8 or 10;\n"
           "                               6 by default), and the centre of that square\n"
           "  --edi=LOG                    score a REG1TEST (EDI) contest log (- for standard input) by\n"
           "                               the IARU rule: 111.2 km per degree between the locator centres,\n"
           "                               one point per commenced km, times the CQSOs band multiplier;\n"
           "                               one row per QSO (flag ok, differs, duplicate, bad-locator or\n"
           "                               bad-line) and a summary (CQSOP, CODXC, locators)\n"
           "  --rewrite                    with --edi: write the log with its QSO points, CQSOP and CODXC\n"
           "                               replaced by the computed values, every other byte as it was\n"
           "  --adif=LOG                   copy an ADIF log (.adi; - for standard input) to standard output\n"
           "                               with DISTANCE (the edition's QRB in km) and ANT_AZ (the own\n"
           "                               azimuth) added to every record that has GRIDSQUARE (with\n"
           "                               GRIDSQUARE_EXT) and an own locator, every other byte as it was;\n"
           "                               with --format=tsv or json a table instead: call, qso_date,\n"
           "                               time_on, own, correspondent, qrb, azimuths\n"
           "  --own=LOCATOR                with --adif: the own locator of records without MY_GRIDSQUARE\n"
           "  --overwrite                  with --adif: replace DISTANCE and ANT_AZ a record already has\n"
           "  --batch                      read lines \"OWN CORRESPONDENT [OWN_ALT CORR_ALT]\" (blanks or tabs\n"
           "                               between fields) from standard input; blank lines and lines\n"
           "                               starting with # are skipped; a refused line is reported on\n"
           "                               standard error with its number and the rest is still computed\n"
           "  --rotate[=HOST[:PORT]]       after the results, turn the rotator served by Hamlib's rotctld\n"
           "                               to the own azimuth and follow the move (progress on standard\n"
           "                               error when it is a terminal); HOST defaults to localhost, PORT\n"
           "                               to 4533, and RBP_ROTATOR=HOST:PORT in the environment sets the\n"
           "                               default; Ctrl-C stops the rotator; with --long-path the rotator\n"
           "                               points along the long path (the own azimuth turned by 180)\n"
           "  --rotate-timeout=S           the most the move may take, 1 to 3600 seconds (default 120)\n"
           "  --rotator-offset=DEG         the antenna's compass direction when the rotator reads 0\n"
           "                               (-360 to 360; default 0): the rotator is turned by its opposite\n"
           "  --bidirectional              a two-way antenna: turn whichever end is nearer the target\n"
           "  --tolerance=DEG              no move for a target within DEG of where the antenna points\n"
           "                               (0 to 180; default 2), measured round the compass\n"
           "  --avoid=FROM-TO              a no-go sector, clockwise from FROM to TO in compass degrees\n"
           "                               (350-10 holds north; up to 8): the antenna never points into it\n"
           "                               nor sweeps through it; the move goes the other way round inside\n"
           "                               the rotator's range, or is refused, and standard error says so\n"
           "                               (each setting wins over the same one in RBP_ROTATOR)\n"
           "  --map=FILE.svg               draw the paths on an azimuthal equidistant map centred on OWN\n"
           "                               (SVG; - writes it to standard output) instead of printing them:\n"
           "                               land, range rings, bearings, each CORRESPONDENT with its QRB and\n"
           "                               azimuth; with --batch every pair of standard input, all with the\n"
           "                               own station of the first pair; an old FILE is replaced whole\n"
           "                               or left as it was (never cut short), a link's file is written,\n"
           "                               a device or FIFO in place\n"
           "  --map-size=PIXELS            width and height of the map, 200 to 10000 (800 by default)\n"
           "\n"
           "Exit status: 0 done, 1 a batch line was refused (or the input or output failed), or with\n"
           "--rotate the rotator was not reached, refused, failed, stopped short or timed out,\n"
           "2 the command line was refused. With --edi: 0 the claims agree, 1 a claim differs or a\n"
           "line was refused, 2 a bad command line or an unreadable log. With --adif: 1 a record or\n"
           "field could not be taken (it is copied unchanged).\n";
}

int runQthcalc(const std::vector<std::string_view>& args, Io& io) {
    const ParsedOptions parsed = parseOptions(args);
    if (!parsed.ok) return refuse(io, parsed.error);
    const Options& options = parsed.options;
    if (options.mode == Mode::help) return deliver(io, usageText());
    if (options.mode == Mode::version) {
        return deliver(io, "qthcalc " + std::string(editions::projectVersion) + "\n" + std::string(editions::licenceNotice));
    }
    if (options.mode == Mode::edi) return runEdi(options, io);
    if (options.mode == Mode::adif) return runAdif(options, io);
    if (options.rotate) {
        // A bad rotator address is a bad command line: refused before any result.
        const rotator::RotatorSetting endpoint = rotatorSetting(options, io);
        if (!endpoint.ok) return refuse(io, endpoint.error);
    }
    if (options.edition == Edition::menu) return runEdition<editions::MenuEdition::Real>(options, io);
    return runEdition<editions::PanelEdition::Real>(options, io);
}

}  // namespace qthcalc
