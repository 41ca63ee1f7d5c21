/*
 * Turns each entity of the country file into the kind of CallReport a looked-up call has, so that
 * the call report's path computation, its tsv and JSON writers and the map serve here too; only
 * the text table is laid out here. The own locator is parsed first, then the country file is
 * loaded, then the reports are computed in file order. They end either as map marks or as one text
 * that is built whole in memory and written with a single call.
 */
#include "tools/qthcalc/entity_report.hpp"

#include <vector>

#include "editions/edition.hpp"
#include "editions/edition_registry.hpp"
#include "tools/qthcalc/call_input.hpp"
#include "tools/qthcalc/call_report.hpp"
#include "tools/qthcalc/map_report.hpp"
#include "tools/qthcalc/output_text.hpp"
#include "tools/qthcalc/station_input.hpp"

namespace qthcalc {

namespace {

// An entity as the lookup gives it for its primary prefix.
cty::CallEntity asFound(const cty::Entity& entity) {
    cty::CallEntity e;
    e.outcome = cty::CallOutcome::found;
    // No call was typed, so the primary prefix stands both as the call and as the part of it that
    // matched.
    e.call = entity.primaryPrefix;
    e.matched = entity.primaryPrefix;
    e.name = entity.name;
    e.primaryPrefix = entity.primaryPrefix;
    e.waeOnly = entity.waeOnly;
    e.dxcc = entity.dxcc;
    e.cqZone = entity.cqZone;
    e.ituZone = entity.ituZone;
    e.continent = entity.continent;
    e.latitude = entity.latitude;
    e.longitude = entity.longitude;
    e.utcOffset = entity.utcOffset;
    return e;
}

// One line an entity: prefix, name, DXCC, zones, continent, QRB and
// azimuth (and the long path when asked for).
template <class E>
std::string tableLine(const CallReport<E>& r, const Options& options) {
    const cty::CallEntity& e = r.entity;
    const geometry::PathSolution<typename E::Real>& s = r.path.solution;
    // Where the texts fit, the widths 9, 30, 5, 4, 4, 5 and 10 add up to 67, the column at which
    // the azimuth starts. A '*' after the prefix marks a waeOnly entity, and a DXCC number of 0
    // shows as '-'.
    std::string line = padded(e.primaryPrefix + (e.waeOnly ? "*" : ""), 9) + padded(e.name, 30) +
                       padded(e.dxcc > 0 ? std::to_string(e.dxcc) : "-", 5) + padded(std::to_string(e.cqZone), 4) +
                       padded(std::to_string(e.ituZone), 4) + padded(e.continent, 5) +
                       padded(qrbText<E>(s.qrbKm, options.units), 10);
    // Only an ordinary path gets its azimuths printed; the other cases show '-' in both azimuth
    // columns, while the distances are still given.
    const bool ordinary = s.pathCase == geometry::PathCase::ordinary;
    line += ordinary ? azimuthText<E>(s.ownAzimuth, editions::azimuthPattern) : std::string("-");
    if (options.longPath) {
        // Padding the whole line to 76 leaves nine columns for the first azimuth, which has no
        // padding of its own.
        line = padded(std::move(line), 76) + padded(qrbText<E>(r.path.longPathKm, options.units), 10) +
               (ordinary ? azimuthText<E>(r.path.longPathAzimuth, editions::azimuthPattern) : std::string("-"));
    }
    return line + "\n";
}

// The widths repeat those of tableLine, the 76 before the long path included; change both together
// or the headings no longer stand over their columns.
std::string tableHeading(const Options& options) {
    std::string heading = padded("Prefisso", 9) + padded("Entità", 30) + padded("DXCC", 5) + padded("CQ", 4) +
                          padded("ITU", 4) + padded("Cont", 5) + padded("QRB", 10) + "Azimut";
    if (options.longPath) heading = padded(std::move(heading), 76) + padded("QRB Lungo", 10) + "Azimut Lungo";
    return heading + "\n";
}

int failed(Io& io, const std::string& why) {
    io.writeError("qthcalc: " + why + "\n");
    return 1;
}

}  // namespace

template <class E>
int runEntities(const Options& options, Io& io) {
    const Parsed<std::string> own = parseLocator(options.operands[0]);
    if (!own.ok) {
        io.writeError("qthcalc: own " + own.error + "\nTry 'qthcalc --help'.\n");
        return 2;
    }
    CountryFileSource source(options, io);
    const cty::CountryFile* file = source.file();
    if (file == nullptr) return failed(io, source.error());

    std::vector<CallReport<E>> reports;
    reports.reserve(file->entities.size());
    for (const cty::Entity& entity : file->entities) reports.push_back(computeCallPath<E>(own.value, asFound(entity)));

    // A map replaces the table: this branch returns before options.format is looked at.
    if (!options.mapFile.empty()) {
        std::vector<map::MapMark> marks;
        for (const CallReport<E>& r : reports) {
            marks.push_back({r.entity.primaryPrefix,
                             {static_cast<double>(r.path.correspondent.latitude),
                              static_cast<double>(r.path.correspondent.longitude)}});
        }
        return writeMap(options, io, mapOfReports<E>(own.value, {}, marks, options));
    }

    std::string out;
    switch (options.format) {
        case Format::tsv:
        case Format::json:
            appendCallHeader(out, options);
            for (const CallReport<E>& r : reports) appendCall(out, r, options);
            break;
        case Format::text: {
            const std::string path = pathText(reports.front().path, options);
            // Keeps just the first line of the first entity's path text, as the head of the table.
            // Without a newline in it, find gives npos, adding 1 wraps to 0, and nothing is kept.
            out = path.substr(0, path.find('\n') + 1) + "\n" + tableHeading(options);
            for (const CallReport<E>& r : reports) out += tableLine(r, options);
            break;
        }
    }
    if (io.writeOutput(out)) return 0;
    io.writeError(outputFailedMessage(io));
    return 1;
}

// The template's body is in this source file, so each edition that callers use has to be
// instantiated here for them to link.
#define INSTANTIATE_ENTITY_REPORT(E) template int runEntities<E>(const Options&, Io&);
EDITIONS_EACH(INSTANTIATE_ENTITY_REPORT)

}  // namespace qthcalc
