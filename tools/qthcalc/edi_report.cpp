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
// first `most` of them, appended to text; how many were written. A long
// list goes on to the output as it grows.
std::size_t appendDifferingLines(const Report& r, std::string& text, std::string_view separator, std::size_t most,
                                 Output& out) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < r.score.rows.size() && written < most; ++i) {
        if (!r.score.rows[i].differs) continue;
        if (written > 0) text += separator;
        text += std::to_string(r.log.records[i].lineNumber);
        ++written;
        if (text.size() >= 4096) {
            out.add(text);
            text.clear();
        }
    }
    return written;
}

// The values of one QSO row, the same in every form; empty where the row
// has none. A refused line has no call, locator or points of its own in
// the table forms.
struct QsoTexts {
    std::string line, km, claimed, computed;
    logs::QsoNames names;
    bool refused = false;
    std::string_view flag;
};

QsoTexts qsoTexts(const Report& r, std::size_t i) {
    const logs::QsoScore& qso = r.score.rows[i];
    QsoTexts t;
    t.line = std::to_string(r.log.records[i].lineNumber);
    t.km = qso.hasKm ? oneDecimal(qso.km, r.units) : std::string();
    t.claimed = pointsText(qso.claimed);
    t.refused = qso.flag == logs::QsoFlag::badLine;
    t.computed = t.refused ? std::string() : std::to_string(logs::computedPoints(r.score, qso));
    t.names = logs::qsoNames(r.log, i);
    t.flag = logs::flagName(qso.flag);
    return t;
}

constexpr Column qsoColumns[] = {{"line"}, {"call"}, {"locator"}, {"", true}, {"claimed"}, {"computed"}, {"flag"}};

void qsoRows(const Report& r, Format format, Output& out, std::size_t& replaced) {
    std::string row;
    appendTableHeader(row, format, qsoColumns, r.units);
    for (std::size_t i = 0; i < r.score.rows.size(); ++i) {
        const QsoTexts t = qsoTexts(r, i);
        const Cell cells[] = {numberCell(t.line),
                              t.refused ? noCell() : textCell(t.names.call),
                              t.refused ? noCell() : textCell(t.names.locator),
                              numberOrNone(t.km),
                              numberOrNone(t.claimed),
                              numberOrNone(t.computed),
                              textCell(t.flag)};
        appendTableRow(row, format, qsoColumns, cells, r.units, replaced);
        out.add(row);
        row.clear();
    }
    out.add(row);
}

// The totals, the same in every form; empty where the log has none.
struct SummaryTexts {
    std::string qsos, scored, claimedPoints, computedPoints, locators;
    bool hasBestDx = false;
    logs::QsoNames bestDx;
    std::string bestDxKm;
    std::string_view claimedBestDx;
};

SummaryTexts summaryTexts(const Report& r) {
    const logs::EdiScore& s = r.score;
    SummaryTexts t;
    t.qsos = std::to_string(s.rows.size());
    t.scored = std::to_string(s.validQsos);
    t.claimedPoints = pointsText(s.claimedTotal);
    t.computedPoints = std::to_string(s.computedTotal);
    t.locators = std::to_string(s.distinctLocators);
    t.hasBestDx = s.hasBestDx;
    if (s.hasBestDx) {
        t.bestDx = logs::qsoNames(r.log, s.bestDx);
        t.bestDxKm = oneDecimal(s.rows[s.bestDx].km, r.units);
    }
    t.claimedBestDx = s.claimedBestDx;
    return t;
}

constexpr Column bestDxColumns[] = {{"call"}, {"locator"}, {"", true}};
constexpr Column summaryColumns[] = {{"qsos"},
                                     {"scored"},
                                     {"claimed_points"},
                                     {"computed_points"},
                                     {.name = "best_dx", .members = bestDxColumns},
                                     {"claimed_best_dx"},
                                     {"locators"},
                                     {"differing_lines"}};

// The summary of the table forms: in tsv a table of its own after a blank
// line, in JSON the object "summary"; every differing line is listed.
void summaryRow(const Report& r, Format format, Output& out, std::size_t& replaced) {
    const SummaryTexts t = summaryTexts(r);
    std::string row;
    if (format == Format::tsv) {
        row += '\n';
        appendTableHeader(row, format, summaryColumns, r.units);
    }
    const Cell bestDx[] = {textCell(t.bestDx.call), textCell(t.bestDx.locator), numberCell(t.bestDxKm)};
    const ListItems differingLines = [&r, &out](std::string& text) {
        appendDifferingLines(r, text, ",", r.score.differingRows, out);
    };
    const Cell cells[] = {numberCell(t.qsos),
                          numberCell(t.scored),
                          numberOrNone(t.claimedPoints),
                          numberCell(t.computedPoints),
                          t.hasBestDx ? groupCell(bestDx) : noCell(),
                          textOrNone(t.claimedBestDx),
                          numberCell(t.locators),
                          listCell(differingLines)};
    appendNamedTableRow(row, format, "summary", summaryColumns, cells, r.units, replaced);
    out.add(row);
}

void textReport(const Report& r, Output& out, std::size_t& replaced) {
    const logs::EdiScore& s = r.score;
    const std::string unit = unitSuffix(r.units);
    out.add(padded("line", 7) + padded("call", 13) + padded("locator", 9) + rightAligned(unit, 9) +
            rightAligned("claimed", 9) + rightAligned("computed", 10) + "  flag\n");
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const QsoTexts t = qsoTexts(r, i);
        out.add(column(t.line, 7) + column(logs::cellText(t.names.call, replaced), 13) +
                column(logs::cellText(t.names.locator, replaced), 9) + rightAligned(t.km, 9) +
                rightAligned(t.claimed, 9) + rightAligned(t.computed, 10) + "  " + std::string(t.flag) + "\n");
    }
    const SummaryTexts t = summaryTexts(r);
    std::string summary = "\n";
    summary += padded("QSOs", 24) + t.qsos + " (" + t.scored + " scored)\n";
    summary += padded("claimed QSO points", 24) + (t.claimedPoints.empty() ? "none" : t.claimedPoints) + " (CQSOP)\n";
    summary += padded("computed QSO points", 24) + t.computedPoints + "\n";
    summary += padded("best DX", 24);
    if (t.hasBestDx) {
        summary += logs::cellText(t.bestDx.call, replaced) + " " + logs::cellText(t.bestDx.locator, replaced) + " " +
                   t.bestDxKm + " " + unit;
    } else {
        summary += "none";
    }
    summary += " (CODXC " +
               (t.claimedBestDx.empty() ? std::string("none") : logs::cellText(t.claimedBestDx, replaced)) + ")\n";
    summary += padded("locators", 24) + t.locators + "\n";
    summary += padded("rows that differ", 24) + std::to_string(s.differingRows);
    if (s.differingRows > 0) {
        summary += ": lines ";
        const std::size_t listed = appendDifferingLines(r, summary, ", ", maxListedLines, out);
        if (s.differingRows > listed) summary += " and " + std::to_string(s.differingRows - listed) + " more";
    }
    summary += "\n";
    out.add(summary);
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
    std::size_t replaced = 0;  // byte sequences of the log shown as U+FFFD
    if (options.format == Format::text) {
        textReport(report, out, replaced);
    } else {
        qsoRows(report, options.format, out, replaced);
        summaryRow(report, options.format, out, replaced);
    }
    if (!out.finish()) {
        io.writeError(outputFailedMessage(io));
        return 1;
    }
    if (replaced > 0) io.writeError(replacedNote(where, replaced));
    return logs::claimsAgree(log, score) ? 0 : 1;
}

}  // namespace qthcalc
