#include "tools/qthcalc/adif_report.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

#include "editions/edition.hpp"
#include "editions/number_format.hpp"
#include "logs/adif_fill.hpp"
#include "logs/adif_reader.hpp"
#include "logs/log_text.hpp"
#include "tools/qthcalc/call_input.hpp"
#include "tools/qthcalc/call_report.hpp"
#include "tools/qthcalc/columns.hpp"
#include "tools/qthcalc/log_input.hpp"
#include "tools/qthcalc/output_text.hpp"
#include "tools/qthcalc/path_report.hpp"
#include "tools/qthcalc/station_input.hpp"
#include "tools/qthcalc/units.hpp"

namespace qthcalc {

namespace {

// Output is handed on once this much has gathered, and at the end.
constexpr std::size_t outputBlockBytes = 1 << 16;

// The table form's columns: the record's number in JSON only, the long
// path's two last and only with --long-path.
constexpr Column adifColumnList[] = {
    {"record", false, true},
    {"call"},
    {"qso_date"},
    {"time_on"},
    {"own"},
    {"correspondent"},
    {"qrb", true},
    {"own_azimuth"},
    {"correspondent_azimuth"},
    {"long_path", true},
    {"long_path_azimuth"},
};
constexpr std::size_t longPathColumns = 2;

// With --by-call the column point comes last: "square", "entity", or
// none for a record without a path.
std::vector<Column> adifColumns(const Options& options) {
    const std::span<const Column> columns =
        std::span<const Column>(adifColumnList)
            .first(std::size(adifColumnList) - (options.longPath ? 0 : longPathColumns));
    std::vector<Column> all(columns.begin(), columns.end());
    if (options.byCall) all.push_back({"point"});
    return all;
}

// How a record's path was found.
enum class PathPoint { none, square, entity };

// One record as a table row; no computed value without both locators, no
// azimuth for a special path, null for a field the record does not have.
template <class E>
void appendTableRecord(std::string& out, const logs::AdifRecord& record, const logs::AdifLocators& l,
                       const PathReport<E>* report, PathPoint point, std::span<const Column> columns,
                       const Options& options, std::size_t& replaced) {
    using R = typename E::Real;
    CellTexts texts;
    const std::string number = std::to_string(record.number);
    const auto field = [&record](std::string_view name) {
        return record.find(name) == nullptr ? noCell() : textCell(record.value(name));
    };
    const auto locator = [](const std::string& text) { return text.empty() ? noCell() : textCell(text); };
    const bool ordinary = report != nullptr && report->solution.pathCase == geometry::PathCase::ordinary;
    const auto distance = [&](R km) {
        return report ? numberCell(texts.shortest(inUnits(km, options.units))) : noCell();
    };
    const auto azimuth = [&](R degrees) { return ordinary ? numberCell(texts.shortest(degrees)) : noCell(); };
    Cell cells[std::size(adifColumnList) + 1] = {
        numberCell(number),
        field("CALL"),
        field("QSO_DATE"),
        field("TIME_ON"),
        locator(l.own),
        locator(l.correspondent),
        report ? distance(report->solution.qrbKm) : noCell(),
        report ? azimuth(report->solution.ownAzimuth) : noCell(),
        report ? azimuth(report->solution.correspondentAzimuth) : noCell(),
        report ? distance(report->longPathKm) : noCell(),
        report ? azimuth(report->longPathAzimuth) : noCell(),
    };
    std::size_t count = std::size(adifColumnList) - (options.longPath ? 0 : longPathColumns);
    if (options.byCall) {
        cells[count++] =
            point == PathPoint::none ? noCell() : textCell(point == PathPoint::entity ? "entity" : "square");
    }
    appendTableRow(out, options.format, columns, std::span<const Cell>(cells).first(count), options.units, replaced);
}

// ADIF's DISTANCE is in km whatever --units says: the edition's QRB. ANT_AZ
// is the own azimuth with one decimal, as the text output shows it; a
// special path has none.
template <class E>
void appendFilled(std::string& out, const logs::AdifRecord& record, const PathReport<E>& report, bool overwrite,
                  std::size_t& azimuthsRemoved) {
    char distanceText[32];
    const auto distanceEnd = std::to_chars(distanceText, distanceText + sizeof distanceText, report.solution.qrbKm).ptr;
    const std::string_view distance(distanceText, static_cast<std::size_t>(distanceEnd - distanceText));
    // The field's text on the stack: a "###.#" field is a few bytes.
    std::string azimuthText;
    if (report.solution.pathCase == geometry::PathCase::ordinary) {
        editions::appendFieldText(azimuthText, report.solution.ownAzimuth, "###.#", E::digits);
    }
    const std::string_view azimuth =
        std::string_view(azimuthText).substr(std::min(azimuthText.find_first_not_of(' '), azimuthText.size()));
    azimuthsRemoved += logs::azimuthsRemoved(record, distance, azimuth, overwrite);
    logs::appendFilledRecord(out, record, distance, azimuth, overwrite);
}

// What was done beside the filling, told once at the end.
struct Tally {
    std::size_t blankSquares = 0;     // records with a square of blanks
    std::size_t azimuthsRemoved = 0;  // ANT_AZ removed by --overwrite
    std::size_t replaced = 0;         // sequences not UTF-8 in the table
    std::size_t byEntity = 0;         // --by-call: records filled towards their CALL's entity
    std::size_t withoutEntity = 0;    // --by-call: records whose CALL has no entity
};

void tellTally(const Tally& tally, const std::string& where, Io& io) {
    if (tally.blankSquares > 0) {
        io.writeError("qthcalc: " + where + ": " + counted(tally.blankSquares, "record has", "records have") +
                      " a square of blanks (GRIDSQUARE or MY_GRIDSQUARE): taken as no square\n");
    }
    if (tally.azimuthsRemoved > 0) {
        io.writeError("qthcalc: " + where + ": " + counted(tally.azimuthsRemoved, "ANT_AZ", "ANT_AZ fields") +
                      " removed: the same square or antipodes has no azimuth\n");
    }
    if (tally.byEntity > 0) {
        io.writeError("qthcalc: " + where + ": " + counted(tally.byEntity, "record", "records") +
                      " without GRIDSQUARE computed towards the entity of the CALL (--by-call)\n");
    }
    if (tally.withoutEntity > 0) {
        io.writeError("qthcalc: " + where + ": " +
                      counted(tally.withoutEntity, "record without GRIDSQUARE left as it was",
                              "records without GRIDSQUARE left as they were") +
                      ": no entity for the CALL\n");
    }
    if (tally.replaced > 0) io.writeError(replacedNote(where, tally.replaced));
}

// A record whose GRIDSQUARE is absent, empty or blank: only such a record
// is ever taken by its call.
bool withoutSquare(const logs::AdifRecord& record) {
    if (record.find("GRIDSQUARE") == nullptr) return true;
    const std::string_view square = record.value("GRIDSQUARE");
    return square.find_first_not_of(" \t") == std::string_view::npos;
}

// --by-call: the path towards the entity of the record's CALL; none when
// the record has no CALL, the call no entity or no country file is read
// (said once).
template <class E>
PathPoint byCall(const logs::AdifRecord& record, const std::string& own, CountryFileSource& source, bool& said,
                 PathReport<E>& report, Tally& tally, Io& io) {
    if (record.find("CALL") == nullptr) return PathPoint::none;
    const cty::CountryFile* file = source.file();
    if (file == nullptr) {
        if (!said) io.writeError("qthcalc: --by-call: " + source.error() + "\n");
        said = true;
        return PathPoint::none;
    }
    const cty::CallEntity entity = cty::lookupCall(*file, record.value("CALL"));
    if (entity.outcome != cty::CallOutcome::found) {
        ++tally.withoutEntity;
        return PathPoint::none;
    }
    report = computeCallPath<E>(own, entity).path;
    ++tally.byEntity;
    return PathPoint::entity;
}

template <class E>
int runAdifIn(const Options& options, Io& io) {
    std::string own;
    if (!options.ownLocator.empty()) {
        const Parsed<std::string> parsed = parseLocator(options.ownLocator);
        if (!parsed.ok) {
            io.writeError("qthcalc: --own " + parsed.error + "\nTry 'qthcalc --help'.\n");
            return 2;
        }
        own = parsed.value;
    }
    const std::string where = options.logPath == "-" ? "standard input" : quoted(options.logPath);
    LogInput input(options.logPath, io);
    if (!input.ok()) {
        io.writeError("qthcalc: " + input.error() + "\n");
        return 2;
    }
    const bool table = options.format != Format::text;
    std::string out;
    const std::vector<Column> columns = adifColumns(options);
    appendTableHeader(out, options.format, columns, options.units);
    CountryFileSource countryFile(options, io);
    bool countryFileSaid = false;
    bool failed = false;
    Tally tally;
    logs::AdifSink sink;
    sink.copy = [&](std::string_view bytes) {
        if (!table) out.append(bytes);
    };
    sink.problem = [&](const std::string& text) {
        io.writeError("qthcalc: " + where + ": " + text + "\n");
        failed = true;
    };
    sink.record = [&](const logs::AdifRecord& record) {
        const logs::AdifLocators l = logs::adifLocators(record, own);
        if (!l.problem.empty()) sink.problem("record " + std::to_string(record.number) + ": " + l.problem);
        if (l.blankSquare) ++tally.blankSquares;
        bool computable = !l.own.empty() && !l.correspondent.empty();
        PathReport<E> report;
        PathPoint point = PathPoint::none;
        if (computable) {
            report = computePath<E>(l.own, l.correspondent, 0, 0);
            point = PathPoint::square;
        } else if (options.byCall && !l.own.empty() && withoutSquare(record)) {
            point = byCall<E>(record, l.own, countryFile, countryFileSaid, report, tally, io);
            if (point == PathPoint::none && countryFile.file() == nullptr) failed = true;
            computable = point == PathPoint::entity;
        }
        if (!table) {
            if (computable) {
                appendFilled(out, record, report, options.overwrite, tally.azimuthsRemoved);
            } else {
                out.append(record.bytes);
            }
        } else {
            appendTableRecord<E>(out, record, l, computable ? &report : nullptr, point, columns, options,
                                 tally.replaced);
        }
    };
    logs::AdifReader reader(sink);
    std::string buffer(1 << 16, '\0');
    bool writeFailed = false;
    const auto handOn = [&]() {
        if (out.empty() || writeFailed) return;
        if (!io.writeOutput(out)) writeFailed = true;
        out.clear();
    };
    for (;;) {
        const long count = input.read(buffer.data(), buffer.size());
        if (count == 0) break;
        if (count < 0) {
            io.writeError("qthcalc: " + where + ": " + input.error() + "\n");
            failed = true;
            break;
        }
        reader.feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        if (out.size() >= outputBlockBytes) handOn();
        if (writeFailed) break;
    }
    // After a failed write the rest of the log was never read: what the
    // reader holds is not an unfinished log, so it is not told as one.
    if (!writeFailed) reader.finish();
    handOn();
    if (writeFailed) {
        io.writeError(outputFailedMessage(io));
        return 1;
    }
    tellTally(tally, where, io);
    return failed ? 1 : 0;
}

}  // namespace

int runAdif(const Options& options, Io& io) {
    return editions::withEdition(options.edition,
                                 [&](auto edition) { return runAdifIn<decltype(edition)>(options, io); });
}

}  // namespace qthcalc
