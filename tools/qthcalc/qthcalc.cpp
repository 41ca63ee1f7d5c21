/*
 * Runs one command line from its arguments to an exit status. The options are parsed first, then
 * the modes that need no edition are handled, and the rest go to templates compiled for the chosen
 * edition. Those check their operands, compute a report, build the whole text in memory and write
 * it through Io in one call. A rotator is turned only after the results have been written, so a
 * failed output leaves it where it is.
 */
#include "tools/qthcalc/qthcalc.hpp"

#include <new>
#include <string>

#include "editions/edition.hpp"
#include "editions/licence_notice.hpp"
#include "editions/project_version.hpp"
#include "tools/qthcalc/adif_report.hpp"
#include "tools/qthcalc/batch.hpp"
#include "tools/qthcalc/call_input.hpp"
#include "tools/qthcalc/call_report.hpp"
#include "tools/qthcalc/edi_report.hpp"
#include "tools/qthcalc/entity_report.hpp"
#include "tools/qthcalc/follow.hpp"
#include "tools/qthcalc/location_report.hpp"
#include "tools/qthcalc/map_report.hpp"
#include "tools/qthcalc/options.hpp"
#include "tools/qthcalc/path_report.hpp"
#include "tools/qthcalc/rotate.hpp"
#include "tools/qthcalc/station_input.hpp"

namespace qthcalc {

namespace {

// 1 means that a valid command could not be carried out, 2 that the command line was refused or
// that memory ran out.
constexpr int exitDone = 0;
constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

// Returns the status so that a caller can refuse and leave in one statement.
int refuse(Io& io, const std::string& why) {
    io.writeError("qthcalc: " + why + "\nTry 'qthcalc --help'.\n");
    return exitUsage;
}

int deliver(Io& io, const std::string& text) {
    if (io.writeOutput(text)) return exitDone;
    io.writeError(outputFailedMessage(io));
    return exitFailed;
}

// --rotate after the results: the own azimuth, or its reverse for the
// long path. The special paths have no azimuth to point at.
template <class R>
int rotateAlong(const geometry::PathSolution<R>& solution, const Options& options, Io& io) {
    if (solution.pathCase != geometry::PathCase::ordinary) {
        io.writeError(
            std::string("qthcalc: rotator not turned: ") +
            (solution.pathCase == geometry::PathCase::sameLocator ? "the same locator" : "an antipodal path") +
            " has no azimuth to point at\n");
        return exitFailed;
    }
    // With the long path the antenna must point the opposite way, so the turned azimuth is taken.
    const R azimuth = options.longPath ? solution.ownAzimuthTurned : solution.ownAzimuth;
    return rotateTo(static_cast<double>(azimuth), options, io);
}

// OWN and a call: the path to the call's entity.
template <class E>
int runCallPath(const Options& options, Io& io, const std::string& own, std::string_view call) {
    // A call as the second operand can still have altitudes after it, making 4 operands. They are
    // refused before the country file is asked for.
    if (options.operands.size() > 2) return refuse(io, "altitudes need the correspondent's locator, not a call");
    CountryFileSource source(options, io);
    const cty::CountryFile* file = source.file();
    if (file == nullptr) {
        io.writeError("qthcalc: " + source.error() + "\n");
        return exitFailed;
    }
    const Parsed<cty::CallEntity> entity = entityOfCall(*file, call);
    if (!entity.ok) {
        // A text that is no call at all is a usage error with status 2. Any other failure to find
        // the entity returns 1, without the help hint.
        if (entity.value.outcome == cty::CallOutcome::notACall) return refuse(io, "correspondent " + entity.error);
        io.writeError("qthcalc: correspondent " + entity.error + "\n");
        return exitFailed;
    }
    const CallReport<E> report = computeCallPath<E>(own, entity.value);
    std::string out;
    appendCallHeader(out, options);
    appendCall(out, report, options);
    const int status = deliver(io, out);
    if (status != exitDone || !options.rotate) return status;
    return rotateAlong(report.path.solution, options, io);
}

template <class E>
int runPath(const Options& options, Io& io) {
    const std::vector<std::string>& operands = options.operands;
    const Parsed<std::string> own = parseLocator(operands[0]);
    if (!own.ok) return refuse(io, "own " + own.error);
    // A call given as an option settles the correspondent, so operands[1] is not read and need not
    // exist.
    if (!options.call.empty()) return runCallPath<E>(options, io, own.value, options.call);
    const Parsed<std::string> correspondent = parseLocator(operands[1]);
    // The locator reading comes first: a text valid as both a locator and a call is taken as a
    // locator.
    if (!correspondent.ok && takenAsCall(operands[1])) return runCallPath<E>(options, io, own.value, operands[1]);
    if (!correspondent.ok) return refuse(io, "correspondent " + correspondent.error);
    // 0 stands for no altitude, and computePath then leaves out the horizon and the coverage.
    int ownAltitude = 0, correspondentAltitude = 0;
    // Altitudes come as a pair, the own one first. Both are checked before either is used.
    if (operands.size() == 4) {
        const Parsed<int> a = parseAltitude(operands[2]);
        if (!a.ok) return refuse(io, "own " + a.error);
        const Parsed<int> b = parseAltitude(operands[3]);
        if (!b.ok) return refuse(io, "correspondent " + b.error);
        ownAltitude = a.value;
        correspondentAltitude = b.value;
    }
    const PathReport<E> report = computePath<E>(own.value, correspondent.value, ownAltitude, correspondentAltitude);
    std::string out;
    appendPathHeader(out, options);
    appendPath(out, report, options);
    const int status = deliver(io, out);
    // Without a rotator the status of the output is the result; with one, its own status replaces
    // a successful output's.
    if (status != exitDone || !options.rotate) return status;
    return rotateAlong(report.solution, options, io);
}

template <class E>
int showLocation(const Options& options, Io& io, const LocationReport<E>& report) {
    std::string out;
    appendLocationHeader(out, options);
    appendLocation(out, report, options);
    return deliver(io, out);
}

template <class E>
int runLocator(const Options& options, Io& io) {
    const Parsed<std::string> locator = parseLocator(options.operands[0]);
    if (!locator.ok) return refuse(io, locator.error);
    return showLocation(options, io, locationOf<E>(locator.value));
}

template <class E>
int runLocate(const Options& options, Io& io) {
    using R = typename E::Real;
    // Both coordinates are parsed in the edition's number type, the latitude first. With two bad
    // values only the latitude's error is told.
    const Parsed<R> latitude = parseLatitude<R>(options.operands[0]);
    if (!latitude.ok) return refuse(io, latitude.error);
    const Parsed<R> longitude = parseLongitude<R>(options.operands[1]);
    if (!longitude.ok) return refuse(io, longitude.error);
    return showLocation(options, io, locatePoint<E>(latitude.value, longitude.value, options.precision));
}

template <class E>
int runEdition(const Options& options, Io& io) {
    // The order matters: the entity modes are taken before the map file is looked at, so a map
    // file given with them does not lead to runMap.
    if (options.mode == Mode::entities || options.mode == Mode::entitiesMap) return runEntities<E>(options, io);
    if (!options.mapFile.empty()) return runMap<E>(options, io);
    switch (options.mode) {
        case Mode::path: return runPath<E>(options, io);
        case Mode::locator: return runLocator<E>(options, io);
        case Mode::locate: return runLocate<E>(options, io);
        default: break;
    }
    // Reached by the modes the switch does not name. The edition type is not passed on; runBatch
    // gets the options alone.
    return runBatch(options, io);
}

int runCommand(const std::vector<std::string_view>& args, Io& io) {
    const ParsedOptions parsed = parseOptions(args);
    if (!parsed.ok) return refuse(io, parsed.error);
    const Options& options = parsed.options;
    // Help and version answer before the rotator is checked, so a bad address does not stop them.
    if (options.mode == Mode::help) return deliver(io, usageText());
    if (options.mode == Mode::version) {
        return deliver(
            io, "qthcalc " + std::string(editions::projectVersion) + "\n" + std::string(editions::licenceNotice));
    }
    if (options.mode == Mode::edi) return runEdi(options, io);
    if (options.mode == Mode::adif) return runAdif(options, io);
    if (options.mode == Mode::follow) return runFollow(options, io);
    if (options.rotate) {
        // A bad rotator address is a bad command line: refused before any result.
        const rotator::RotatorSetting endpoint = rotatorSetting(options, io);
        if (!endpoint.ok) return refuse(io, endpoint.error);
    }
    // The edition becomes a type here: the lambda is instantiated for each edition and uses its
    // argument for the type alone.
    return editions::withEdition(options.edition,
                                 [&](auto edition) { return runEdition<decltype(edition)>(options, io); });
}

}  // namespace

// Only std::bad_alloc is turned into a status. Any other exception passes on to the caller.
int runQthcalc(const std::vector<std::string_view>& args, Io& io) {
    // Running out of memory (a huge log under a memory limit) is a clear
    // error, not an abort; the message itself needs no memory.
    try {
        return runCommand(args, io);
    } catch (const std::bad_alloc&) {
        io.writeError("qthcalc: out of memory\n");
        return exitUsage;
    }
}

}  // namespace qthcalc
