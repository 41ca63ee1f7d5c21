#include "tools/qthcalc/adif_report.hpp"

#include "editions/edition.hpp"
#include "editions/number_format.hpp"
#include "logs/adif_fill.hpp"
#include "logs/adif_reader.hpp"
#include "logs/log_text.hpp"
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

std::span<const Column> adifColumns(const Options& options) {
    return std::span<const Column>(adifColumnList).first(std::size(adifColumnList) -
                                                          (options.longPath ? 0 : longPathColumns));
}

// One record as a table row; no computed value without both locators, no
// azimuth for a special path, null for a field the record does not have.
template <class R>
void appendTableRecord(std::string& out, const logs::AdifRecord& record, const logs::AdifLocators& l,
                       const PathReport<R>* report, const Options& options, std::size_t& replaced) {
    CellTexts texts;
    const std::string number = std::to_string(record.number);
    const auto field = [&record](std::string_view name) {
        return record.find(name) == nullptr ? noCell() : textCell(record.value(name));
    };
    const auto locator = [](const std::string& text) { return text.empty() ? noCell() : textCell(text); };
    const bool ordinary = report != nullptr && report->solution.pathCase == geometry::PathCase::ordinary;
    const auto distance = [&](R km) { return report ? numberCell(texts.shortest(inUnits(km, options.units))) : noCell(); };
    const auto azimuth = [&](R degrees) { return ordinary ? numberCell(texts.shortest(degrees)) : noCell(); };
    const Cell cells[] = {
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
    appendTableRow(out, options.format, adifColumns(options), cells, options.units, replaced);
}

// ADIF's DISTANCE is in km whatever --units says: the edition's QRB. ANT_AZ
// is the own azimuth with one decimal, as the text output shows it; a
// special path has none.
template <class R>
std::string filled(const logs::AdifRecord& record, const PathReport<R>& report, bool overwrite,
                   std::size_t& azimuthsRemoved) {
    const std::string distance = shortestText(report.solution.qrbKm);
    std::string azimuth;
    if (report.solution.pathCase == geometry::PathCase::ordinary) {
        azimuth = withoutLeadingBlanks(
            editions::fieldText(report.solution.ownAzimuth, "###.#", editions::EditionOf<R>::digits));
    }
    if (logs::removesAzimuth(record, distance, azimuth, overwrite)) ++azimuthsRemoved;
    return logs::filledRecord(record, distance, azimuth, overwrite);
}

// What was done beside the filling, told once at the end.
struct Tally {
    std::size_t blankSquares = 0;     // records with a square of blanks
    std::size_t azimuthsRemoved = 0;  // ANT_AZ removed by --overwrite
    std::size_t replaced = 0;         // sequences not UTF-8 in the table
};

std::string plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

void tellTally(const Tally& tally, const std::string& where, Io& io) {
    if (tally.blankSquares > 0) {
        io.writeError("qthcalc: " + where + ": " + plural(tally.blankSquares, "record has", "records have") +
                      " a square of blanks (GRIDSQUARE or MY_GRIDSQUARE): taken as no square\n");
    }
    if (tally.azimuthsRemoved > 0) {
        io.writeError("qthcalc: " + where + ": " + plural(tally.azimuthsRemoved, "ANT_AZ", "ANT_AZ fields") +
                      " removed: the same square or antipodes has no azimuth\n");
    }
    if (tally.replaced > 0) {
        io.writeError("qthcalc: " + where + ": " +
                      plural(tally.replaced, "byte sequence that is not UTF-8", "byte sequences that are not UTF-8") +
                      " shown as U+FFFD\n");
    }
}

template <class R>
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
    appendTableHeader(out, options.format, adifColumns(options), options.units);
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
        const bool computable = !l.own.empty() && !l.correspondent.empty();
        PathReport<R> report;
        if (computable) report = computePath<R>(l.own, l.correspondent, 0, 0);
        if (!table) {
            if (computable) {
                out += filled(record, report, options.overwrite, tally.azimuthsRemoved);
            } else {
                out.append(record.bytes);
            }
        } else {
            appendTableRecord<R>(out, record, l, computable ? &report : nullptr, options, tally.replaced);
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
        io.writeError(std::string(cannotWriteMessage));
        return 1;
    }
    tellTally(tally, where, io);
    return failed ? 1 : 0;
}

}  // namespace

int runAdif(const Options& options, Io& io) {
    if (options.edition == Edition::menu) return runAdifIn<editions::MenuEdition::Real>(options, io);
    return runAdifIn<editions::PanelEdition::Real>(options, io);
}

}  // namespace qthcalc
