/*
 * Collects paths from the command line or from standard input, turns them into one SVG text and
 * writes it. runMap picks the source by mode; both sources check the stations, compute a
 * PathReport for each accepted pair and hand the list to mapOfReports, which fills a
 * map::MapRequest with the help of mapPath. writeMap then sends the text to a file or to standard
 * output and gives the exit status. The operand route stops at the first bad station, while the
 * batch route reports a bad line and goes on. Messages go through io.writeError, so they do not
 * mix with an SVG on standard output.
 */
#include "tools/qthcalc/map_report.hpp"

#include "editions/edition.hpp"
#include "editions/edition_registry.hpp"
#include "editions/number_format.hpp"
#include "geometry/coordinate_text.hpp"
#include "geometry/locator.hpp"
#include "geometry/real_arithmetic.hpp"
#include "map/svg_map.hpp"
#include "tools/qthcalc/call_input.hpp"
#include "tools/qthcalc/call_report.hpp"
#include "tools/qthcalc/input_lines.hpp"
#include "tools/qthcalc/output_text.hpp"
#include "tools/qthcalc/path_report.hpp"
#include "tools/qthcalc/station_input.hpp"
#include "tools/qthcalc/sun_report.hpp"

namespace qthcalc {

namespace {

constexpr int exitDone = 0;
constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

// Turns a computed path into the position and labels the map draws. The coordinates are cast to
// double because the map has one number type, whatever Real the edition computes in.
template <class E>
map::MapPath mapPath(const PathReport<E>& report, const Options& options) {
    const geometry::PathSolution<typename E::Real>& solution = report.solution;
    map::MapPath path;
    path.locator = report.correspondent.locator;
    path.position = {static_cast<double>(report.correspondent.latitude),
                     static_cast<double>(report.correspondent.longitude)};
    switch (solution.pathCase) {
        // The two special cases return before the azimuth and long path labels are built: the
        // edition's own text stands where the azimuth would be, and longPathLabel stays unset even
        // with --long-path.
        case geometry::PathCase::sameLocator:
            path.shortPathLabel = qrbText<E>(solution.qrbKm, options.units) + "  " + std::string(E::sameLocatorText);
            return path;
        case geometry::PathCase::antipodes:
            // Every way round is as long: the long path is the short one.
            path.shortPathLabel = qrbText<E>(solution.qrbKm, options.units) + "  " + std::string(E::antipodesText);
            return path;
        case geometry::PathCase::ordinary: break;
    }
    path.shortPathLabel = qrbText<E>(solution.qrbKm, options.units) + "  " +
                          azimuthText<E>(solution.ownAzimuth, editions::azimuthPattern);
    if (options.longPath) {
        path.longPathLabel = "Percorso Lungo " + qrbText<E>(report.longPathKm, options.units) + "  " +
                             azimuthText<E>(report.longPathAzimuth, editions::azimuthPattern);
    }
    return path;
}

// For mistakes in the arguments themselves: adds the pointer to --help and gives status 2.
// Failures of files or look-ups write their own message without it and mostly end with 1.
int refuse(Io& io, const std::string& why) {
    io.writeError("qthcalc: " + why + "\nTry 'qthcalc --help'.\n");
    return exitUsage;
}

// Each correspondent is a locator or a call. A locator is tried first, and text that is not one
// goes to the country file if it can be taken as a call. The first failure ends the run, so no map
// is written from part of the operands.
template <class E>
int mapOfOperands(const Options& options, Io& io) {
    const Parsed<std::string> own = parseLocator(options.operands[0]);
    if (!own.ok) return refuse(io, "own " + own.error);
    std::vector<std::string> correspondents(options.operands.begin() + 1, options.operands.end());
    // The value of --call goes in last, and the test for forced below relies on that place.
    if (!options.call.empty()) correspondents.push_back(options.call);
    CountryFileSource source(options, io);
    std::vector<PathReport<E>> reports;
    const std::size_t count = correspondents.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The number is put in messages just when there are several correspondents: the second of
        // three is "correspondent 2 ", a single one has no number.
        const std::string which = count > 1 ? std::to_string(i + 1) + " " : std::string();
        // A forced correspondent skips the locator branch even if its text parses as a locator,
        // since --call says that it is a callsign.
        const bool forced = !options.call.empty() && i + 1 == count;
        const Parsed<std::string> correspondent = parseLocator(correspondents[i]);
        if (correspondent.ok && !forced) {
            reports.push_back(computePath<E>(own.value, correspondent.value, 0, 0));
            continue;
        }
        if (!forced && !takenAsCall(correspondents[i]))
            return refuse(io, "correspondent " + which + correspondent.error);
        // Asked for just when a call has to be resolved, so a map made of locators alone does not
        // depend on a country file.
        const cty::CountryFile* file = source.file();
        if (file == nullptr) {
            io.writeError("qthcalc: " + source.error() + "\n");
            return exitFailed;
        }
        const Parsed<cty::CallEntity> entity = entityOfCall(*file, correspondents[i]);
        if (!entity.ok) {
            io.writeError("qthcalc: correspondent " + which + entity.error + "\n");
            // Text that is no call at all is a usage error, status 2; a call that the country file
            // cannot resolve is a failure, status 1.
            return entity.value.outcome == cty::CallOutcome::notACall ? exitUsage : exitFailed;
        }
        reports.push_back(computeCallPath<E>(own.value, entity.value).path);
    }
    return writeMap(options, io, mapOfReports<E>(own.value, reports, {}, options));
}

// Every pair of standard input with the own station of the first one; a
// line with another own station is refused, as a bad line is.
template <class E>
int mapOfBatch(const Options& options, Io& io) {
    LineReader reader(io);
    std::vector<Line> lines;
    // Empty until the first pair is accepted; from then on it is the centre that later lines must
    // match.
    std::string own;
    std::vector<PathReport<E>> reports;
    CountryFileSource source(options, io);
    bool fileMissingSaid = false;
    long lineNumber = 0;
    bool failed = false;
    const auto lineRefused = [&](const std::string& why) {
        io.writeError(lineRefusedMessage(lineNumber, why));
        failed = true;
    };
    for (;;) {
        const LineReader::Status status = reader.nextBlock(lines);
        if (status == LineReader::Status::end) break;
        if (status == LineReader::Status::readError) {
            io.writeError(unreadableInputMessage(lineNumber));
            failed = true;
            break;
        }
        for (const Line& line : lines) {
            // Counted before any test, so blank and skipped lines count too and the number in a
            // message is the line's place in the input.
            ++lineNumber;
            const PairLine pair = parsePairLine(line);
            if (!pair.error.empty()) {
                lineRefused(pair.error);
            } else if (pair.skipped) {
                continue;
            } else if (!own.empty() && pair.own.view() != own) {
                // The comparison is of the locator texts. A line refused before it gave a path
                // never sets own, so a bad first line does not fix the centre for the rest.
                lineRefused("own " + std::string(pair.own.view()) + " is not the map's centre " + own +
                            " (one own station a map)");
            } else if (!pair.correspondentIsCall) {
                own = pair.own.view();
                reports.push_back(computePath<E>(pair.own.view(), pair.correspondent.view(), 0, 0));
            } else if (const cty::CountryFile* file = source.file(); file == nullptr) {
                // The reason the file is missing is said once, while each line that needs it is
                // still refused under its own number.
                if (!fileMissingSaid) io.writeError("qthcalc: " + source.error() + "\n");
                fileMissingSaid = true;
                lineRefused("no country file for the call " + quoted(pair.call));
            } else if (const Parsed<cty::CallEntity> entity = entityOfCall(*file, pair.call); !entity.ok) {
                lineRefused("correspondent " + entity.error);
            } else {
                // Set after the call is resolved, not before, so that a line with an unknown call
                // cannot choose the map's centre.
                own = pair.own.view();
                reports.push_back(computeCallPath<E>(pair.own.view(), entity.value).path);
            }
        }
    }
    // No accepted pair means no centre to draw around, so nothing is written, even if the input
    // held just blank lines.
    if (reports.empty()) {
        io.writeError("qthcalc: no pair for the map on standard input\n");
        return exitFailed;
    }
    // The map is written from the accepted pairs even when others were refused; the status is then
    // 1 although the write succeeded.
    const int written = writeMap(options, io, mapOfReports<E>(own, reports, {}, options));
    return failed ? exitFailed : written;
}

}  // namespace

int writeMap(const Options& options, Io& io, const std::string& svg) {
    if (options.mapFile == "-") {
        if (io.writeOutput(svg)) return exitDone;
        io.writeError(outputFailedMessage(io, "the map"));
        return exitFailed;
    }
    // io.writeFile gives the reason for a failure, and an empty string stands for success.
    const std::string failure = io.writeFile(options.mapFile, svg);
    if (failure.empty()) {
        // A file written is said, since nothing else shows it; the SVG on
        // standard output speaks for itself.
        if (!options.quiet) {
            io.writeError("qthcalc: map written to " + quoted(options.mapFile) + " (" + std::to_string(svg.size()) +
                          " bytes)\n");
        }
        return exitDone;
    }
    io.writeError("qthcalc: cannot write the map to " + quoted(options.mapFile) + ": " + failure + "\n");
    return exitFailed;
}

// Builds the whole request for the map. The kilometres per degree come from the edition's
// constants, so the map's scale agrees with the distances in the labels, and the own locator is
// resolved here again for the centre and the title.
template <class E>
std::string mapOfReports(const std::string& own, const std::vector<PathReport<E>>& reports,
                         const std::vector<map::MapMark>& marks, const Options& options) {
    using R = typename E::Real;
    map::MapRequest request;
    request.sizePx = options.mapSizePx;
    request.kmPerDegree = static_cast<double>(geometry::editionConstants<R>().kmPerDegree);
    const geometry::Station<R> ownStation = geometry::stationAt<R>(own);
    request.ownLocator = ownStation.locator;
    request.centre = {static_cast<double>(ownStation.latitude), static_cast<double>(ownStation.longitude)};
    request.title = "Locator Proprio " + ownStation.locator + "   " +
                    withoutLeadingBlanks(geometry::formatLatitude(ownStation.latitude, E::layout)) + "   " +
                    withoutLeadingBlanks(geometry::formatLongitude(ownStation.longitude, E::layout));
    for (const PathReport<E>& report : reports) request.paths.push_back(mapPath(report, options));
    request.marks = marks;
    // With --sun the request also gets the subsolar point and a label; without it both stay unset.
    if (options.sun) {
        const sun::SolarPosition position = sun::solarPosition(sunMapMoment(*options.sun));
        request.subsolar = map::GeoPoint{position.subsolarLatitude, position.subsolarLongitude};
        request.sunLabel = sunMapLabel(*options.sun);
    }
    return map::svgMap(request);
}

// The short way for locators that are already checked: nothing is parsed or refused here.
template <class E>
std::string mapDocument(const std::string& own, const std::vector<std::string>& correspondents,
                        const Options& options) {
    std::vector<PathReport<E>> reports;
    for (const std::string& correspondent : correspondents) reports.push_back(computePath<E>(own, correspondent, 0, 0));
    return mapOfReports<E>(own, reports, {}, options);
}

template <class E>
int runMap(const Options& options, Io& io) {
    if (options.mode == Mode::batchMap) return mapOfBatch<E>(options, io);
    return mapOfOperands<E>(options, io);
}

// The templates are defined in this source file, so they are instantiated here for each registered
// edition; a template added to the header for use elsewhere needs its line in this macro too.
#define INSTANTIATE_MAP_REPORT(E)                                                                             \
    template std::string mapDocument<E>(const std::string&, const std::vector<std::string>&, const Options&); \
    template std::string mapOfReports<E>(const std::string&, const std::vector<PathReport<E>>&,               \
                                         const std::vector<map::MapMark>&, const Options&);                   \
    template int runMap<E>(const Options&, Io&);
EDITIONS_EACH(INSTANTIATE_MAP_REPORT)

}  // namespace qthcalc
