#include "tools/qthcalc/edi_report.hpp"

#include <charconv>
#include <cmath>

#include "logs/contest_scoring.hpp"
#include "logs/edi_rewrite.hpp"
#include "logs/log_text.hpp"
#include "tools/qthcalc/columns.hpp"
#include "tools/qthcalc/log_input.hpp"
#include "tools/qthcalc/output_text.hpp"
#include "tools/qthcalc/units.hpp"

namespace qthcalc {

namespace {

// A distance with one decimal, in the chosen unit.
std::string oneDecimal(double km, Units units) {
    const double value = units == Units::km ? km : static_cast<double>(km / kmPerMile);
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

std::string pointsText(long points) { return points < 0 ? std::string() : std::to_string(points); }

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A left-aligned column that always ends in a blank, however long the
// text: a call of 14 characters does not run into the locator.
std::string column(const std::string& text, std::size_t width) { return padded(text, width - 1) + ' '; }

// The text report names the first lines that differ and counts the rest: a
// log of a million QSOs that all differ stays readable. tsv and json keep
// every line, for the programs that read them.
constexpr std::size_t maxListedLines = 20;

// The report goes out in blocks as it is made, so that its size never adds
// to the memory a large log needs.
class Output {
public:
    explicit Output(Io& io) : io_(io) {}
    void add(std::string_view text) {
        buffer_ += text;
        if (buffer_.size() >= blockBytes) flush();
    }
    // False when some part could not be written.
    bool finish() {
        flush();
        return ok_;
    }

private:
    static constexpr std::size_t blockBytes = 1 << 16;
    void flush() {
        if (ok_ && !buffer_.empty()) ok_ = io_.writeOutput(buffer_);
        buffer_.clear();
    }
    Io& io_;
    std::string buffer_;
    bool ok_ = true;
};

struct Report {
    const logs::EdiLog& log;
    const logs::EdiScore& score;
    Units units;
};

// The lines whose points differ, with the separator between them, the
// first `most` of them; how many were written.
std::size_t writeDifferingLines(const Report& r, Output& out, std::string_view separator, std::size_t most) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < r.score.rows.size() && written < most; ++i) {
        if (!r.score.rows[i].differs) continue;
        if (written > 0) out.add(separator);
        out.add(std::to_string(r.log.records[i].lineNumber));
        ++written;
    }
    return written;
}

std::string computedText(const Report& r, const logs::QsoScore& row) {
    return row.flag == logs::QsoFlag::badLine ? std::string() : std::to_string(logs::computedPoints(r.score, row));
}

// The QSO rows of the table forms: a refused line has no call, locator or
// points of its own.
constexpr Column qsoColumns[] = {{"line"}, {"call"}, {"locator"}, {"", true}, {"claimed"}, {"computed"}, {"flag"}};

void qsoRows(const Report& r, Format format, Output& out) {
    std::string row;
    appendTableHeader(row, format, qsoColumns, r.units);
    for (std::size_t i = 0; i < r.score.rows.size(); ++i) {
        const logs::QsoScore& qso = r.score.rows[i];
        const bool refused = qso.flag == logs::QsoFlag::badLine;
        const logs::QsoNames names = logs::qsoNames(r.log, i);
        const std::string line = std::to_string(r.log.records[i].lineNumber);
        const std::string km = qso.hasKm ? oneDecimal(qso.km, r.units) : std::string();
        const std::string claimed = pointsText(qso.claimed);
        const std::string computed = computedText(r, qso);
        const Cell cells[] = {numberCell(line),
                              refused ? noCell() : textCell(names.call),
                              refused ? noCell() : textCell(names.locator),
                              numberOrNone(km),
                              numberOrNone(claimed),
                              numberOrNone(computed),
                              textCell(logs::flagName(qso.flag))};
        appendTableRow(row, format, qsoColumns, cells, r.units);
        out.add(row);
        row.clear();
    }
    out.add(row);
}

void textReport(const Report& r, Output& out) {
    const logs::EdiScore& s = r.score;
    out.add(padded("line", 7) + padded("call", 13) + padded("locator", 9) + rightAligned(unitSuffix(r.units), 9) +
            rightAligned("claimed", 9) + rightAligned("computed", 10) + "  flag\n");
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const logs::QsoScore& row = s.rows[i];
        const logs::QsoNames names = logs::qsoNames(r.log, i);
        out.add(column(std::to_string(r.log.records[i].lineNumber), 7) + column(logs::cellText(names.call), 13) +
                column(logs::cellText(names.locator), 9) +
                rightAligned(row.hasKm ? oneDecimal(row.km, r.units) : "", 9) +
                rightAligned(pointsText(row.claimed), 9) + rightAligned(computedText(r, row), 10) + "  " +
                logs::flagName(row.flag) + "\n");
    }
    std::string summary = "\n";
    summary += padded("QSOs", 24) + std::to_string(s.rows.size()) + " (" + std::to_string(s.validQsos) + " scored)\n";
    summary += padded("claimed QSO points", 24) + (s.claimedTotal < 0 ? "none" : std::to_string(s.claimedTotal)) +
               " (CQSOP)\n";
    summary += padded("computed QSO points", 24) + std::to_string(s.computedTotal) + "\n";
    summary += padded("best DX", 24);
    if (s.hasBestDx) {
        const logs::QsoNames best = logs::qsoNames(r.log, s.bestDx);
        summary += logs::cellText(best.call) + " " + logs::cellText(best.locator) + " " +
                   oneDecimal(s.rows[s.bestDx].km, r.units) + " " + unitSuffix(r.units);
    } else {
        summary += "none";
    }
    summary += " (CODXC " + (s.claimedBestDx.empty() ? std::string("none") : logs::cellText(s.claimedBestDx)) + ")\n";
    summary += padded("locators", 24) + std::to_string(s.distinctLocators) + "\n";
    summary += padded("rows that differ", 24) + std::to_string(s.differingRows);
    out.add(summary);
    if (s.differingRows > 0) {
        out.add(": lines ");
        const std::size_t listed = writeDifferingLines(r, out, ", ", maxListedLines);
        if (s.differingRows > listed) out.add(" and " + std::to_string(s.differingRows - listed) + " more");
    }
    out.add("\n");
}

void tsvReport(const Report& r, Output& out) {
    const logs::EdiScore& s = r.score;
    const std::string u = unitSuffix(r.units);
    qsoRows(r, Format::tsv, out);
    std::string summary = "\nqsos\tscored\tclaimed_points\tcomputed_points\tbest_dx_call\tbest_dx_locator\tbest_dx_" +
                          u + "\tclaimed_best_dx\tlocators\tdiffering_lines\n";
    summary += std::to_string(s.rows.size()) + '\t' + std::to_string(s.validQsos) + '\t' + pointsText(s.claimedTotal) +
               '\t' + std::to_string(s.computedTotal) + '\t';
    if (s.hasBestDx) {
        const logs::QsoNames best = logs::qsoNames(r.log, s.bestDx);
        summary += logs::cellText(best.call) + '\t' + logs::cellText(best.locator) + '\t' +
                   oneDecimal(s.rows[s.bestDx].km, r.units);
    } else {
        summary += "\t\t";
    }
    summary += '\t' + logs::cellText(s.claimedBestDx) + '\t' + std::to_string(s.distinctLocators) + '\t';
    out.add(summary);
    writeDifferingLines(r, out, ",", s.differingRows);
    out.add("\n");
}

std::string orNull(const std::string& text) { return text.empty() ? "null" : text; }

void jsonReport(const Report& r, Output& out) {
    const logs::EdiScore& s = r.score;
    const std::string u = unitSuffix(r.units);
    qsoRows(r, Format::json, out);
    std::string summary = "{\"summary\":{\"qsos\":" + std::to_string(s.rows.size()) +
                          ",\"scored\":" + std::to_string(s.validQsos) +
                          ",\"claimed_points\":" + orNull(pointsText(s.claimedTotal)) +
                          ",\"computed_points\":" + std::to_string(s.computedTotal) + ",\"best_dx\":";
    if (s.hasBestDx) {
        const logs::QsoNames best = logs::qsoNames(r.log, s.bestDx);
        summary += "{\"call\":" + logs::jsonText(best.call) + ",\"locator\":" + logs::jsonText(best.locator) + ",\"" +
                   u + "\":" + oneDecimal(s.rows[s.bestDx].km, r.units) + "}";
    } else {
        summary += "null";
    }
    summary +=
        ",\"claimed_best_dx\":" + (s.claimedBestDx.empty() ? std::string("null") : logs::jsonText(s.claimedBestDx));
    summary += ",\"locators\":" + std::to_string(s.distinctLocators) + ",\"differing_lines\":[";
    out.add(summary);
    writeDifferingLines(r, out, ",", s.differingRows);
    out.add("]}}\n");
}

void reportProblem(Io& io, const std::string& where, std::size_t lineNumber, const std::string& text) {
    io.writeError("qthcalc: " + where + (lineNumber > 0 ? ": line " + std::to_string(lineNumber) : "") + ": " + text +
                  "\n");
}

void reportProblems(Io& io, const std::string& where, const std::vector<logs::EdiProblem>& problems) {
    for (const logs::EdiProblem& p : problems) reportProblem(io, where, p.lineNumber, p.text);
}

bool anyRefused(const logs::EdiScore& score) {
    for (const logs::QsoScore& row : score.rows) {
        if (row.flag == logs::QsoFlag::badLine) return true;
    }
    return false;
}

// --rewrite: 0 when the log was written whole, 1 when a line could not be
// taken (it is kept as it was) or nothing could be scored, or the output
// failed.
int rewrite(const logs::EdiLog& log, const logs::EdiScore& score, Io& io, const std::string& where) {
    const logs::EdiRewritePlan plan = logs::planRewrite(log, score);
    reportProblems(io, where, plan.notes);
    if (!plan.writable) {
        io.writeError("qthcalc: " + where + ": nothing could be scored: the log is written as it was\n");
    }
    Output out(io);
    logs::writeRewrittenEdi(log, score, plan, [&out](std::string_view piece) { out.add(piece); });
    if (!out.finish()) {
        io.writeError(outputFailedMessage(io));
        return 1;
    }
    return plan.writable && !anyRefused(score) ? 0 : 1;
}

}  // namespace

int runEdi(const Options& options, Io& io) {
    const std::string where = options.logPath == "-" ? "standard input" : quotedPath(options.logPath);
    LogInput input(options.logPath, io);
    std::string bytes, error;
    if (!input.ok() || !readWhole(input, maxEdiBytes, bytes, error)) {
        io.writeError("qthcalc: " + (input.ok() ? where + ": " + error : input.error()) + "\n");
        return 2;
    }
    const logs::EdiLog log = logs::readEdi(bytes);
    const logs::EdiScore score = logs::scoreEdi(log);
    if (score.beyondFormat) {
        // Whatever is written must read back: a log holds nine digits.
        io.writeError("qthcalc: " + where + ": the QSOs give QSO points of more than " +
                      std::to_string(logs::maxEdiNumber) + " (band multiplier " + std::to_string(score.multiplier) +
                      " of CQSOs), more than a REG1TEST log holds: the log is not scored\n");
        return 2;
    }
    reportProblems(io, where, log.notes);
    reportProblems(io, where, log.problems);
    reportProblems(io, where, score.problems);
    // Each of the first refused lines is named with its fault, the rest
    // counted: every one is a bad-line row of the report all the same.
    std::size_t refused = 0;
    for (std::size_t i = 0; i < score.rows.size(); ++i) {
        const logs::EdiRecord& record = log.records[i];
        if (record.wellFormed()) continue;
        if (++refused <= logs::maxListedRefusedLines) {
            reportProblem(io, where, record.lineNumber, logs::recordFault(log, record));
        }
    }
    if (refused > logs::maxListedRefusedLines) {
        io.writeError("qthcalc: " + where + ": " + std::to_string(refused - logs::maxListedRefusedLines) +
                      " more lines refused\n");
    }
    if (score.totalDiffers) {
        io.writeError("qthcalc: " + where + ": CQSOP claims " + std::to_string(score.claimedTotal) +
                      " QSO points, the QSOs give " + std::to_string(score.computedTotal) +
                      (score.refusedClaims > 0 ? " and the refused lines claim " + std::to_string(score.refusedClaims)
                                               : std::string()) +
                      "\n");
    }
    if (options.rewrite) return rewrite(log, score, io, where);
    Output out(io);
    const Report report{log, score, options.units};
    if (options.format == Format::tsv) {
        tsvReport(report, out);
    } else if (options.format == Format::json) {
        jsonReport(report, out);
    } else {
        textReport(report, out);
    }
    if (!out.finish()) {
        io.writeError(outputFailedMessage(io));
        return 1;
    }
    return logs::claimsAgree(log, score) ? 0 : 1;
}

}  // namespace qthcalc
