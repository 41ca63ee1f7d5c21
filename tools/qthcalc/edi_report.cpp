#include "tools/qthcalc/edi_report.hpp"

#include <charconv>
#include <cmath>

#include "logs/contest_scoring.hpp"
#include "logs/log_text.hpp"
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

std::string lineList(const std::vector<std::size_t>& lines) {
    std::string out;
    for (const std::size_t line : lines) {
        if (!out.empty()) out += ", ";
        out += std::to_string(line);
    }
    return out;
}

std::string textReport(const logs::EdiScore& s, Units units) {
    std::string out = padded("line", 7) + padded("call", 13) + padded("locator", 9) +
                      rightAligned(unitSuffix(units), 9) + rightAligned("claimed", 9) +
                      rightAligned("computed", 10) + "  flag\n";
    for (const logs::QsoScore& row : s.rows) {
        out += column(std::to_string(row.lineNumber), 7) + column(logs::cellText(row.call), 13) +
               column(logs::cellText(row.locator), 9) + rightAligned(row.hasKm ? oneDecimal(row.km, units) : "", 9) +
               rightAligned(pointsText(row.claimed), 9) +
               rightAligned(row.flag == logs::QsoFlag::badLine ? "" : std::to_string(row.computed), 10) + "  " +
               logs::flagName(row.flag) + "\n";
    }
    out += "\n";
    out += padded("QSOs", 24) + std::to_string(s.rows.size()) + " (" + std::to_string(s.validQsos) + " scored)\n";
    out += padded("claimed QSO points", 24) + (s.claimedTotal < 0 ? "none" : std::to_string(s.claimedTotal)) +
           " (CQSOP)\n";
    out += padded("computed QSO points", 24) + std::to_string(s.computedTotal) + "\n";
    out += padded("best DX", 24);
    if (s.hasBestDx) {
        out += logs::cellText(s.bestDx.call) + " " + logs::cellText(s.bestDx.locator) + " " +
               oneDecimal(s.bestDx.km, units) + " " + unitSuffix(units);
    } else {
        out += "none";
    }
    out += " (CODXC " + (s.claimedBestDx.empty() ? std::string("none") : logs::cellText(s.claimedBestDx)) + ")\n";
    out += padded("locators", 24) + std::to_string(s.distinctLocators) + "\n";
    out += padded("rows that differ", 24) + std::to_string(s.differingLines.size());
    if (!s.differingLines.empty()) out += ": lines " + lineList(s.differingLines);
    return out + "\n";
}

std::string tsvReport(const logs::EdiScore& s, Units units) {
    const std::string u = unitSuffix(units);
    std::string out = "line\tcall\tlocator\t" + u + "\tclaimed\tcomputed\tflag\n";
    for (const logs::QsoScore& row : s.rows) {
        out += std::to_string(row.lineNumber) + '\t' + logs::cellText(row.call) + '\t' +
               logs::cellText(row.locator) + '\t' + (row.hasKm ? oneDecimal(row.km, units) : "") + '\t' +
               pointsText(row.claimed) + '\t' +
               (row.flag == logs::QsoFlag::badLine ? "" : std::to_string(row.computed)) + '\t' +
               logs::flagName(row.flag) + '\n';
    }
    out += "\nqsos\tscored\tclaimed_points\tcomputed_points\tbest_dx_call\tbest_dx_locator\tbest_dx_" + u +
           "\tclaimed_best_dx\tlocators\tdiffering_lines\n";
    out += std::to_string(s.rows.size()) + '\t' + std::to_string(s.validQsos) + '\t' + pointsText(s.claimedTotal) +
           '\t' + std::to_string(s.computedTotal) + '\t';
    if (s.hasBestDx) {
        out += logs::cellText(s.bestDx.call) + '\t' + logs::cellText(s.bestDx.locator) + '\t' +
               oneDecimal(s.bestDx.km, units);
    } else {
        out += "\t\t";
    }
    out += '\t' + logs::cellText(s.claimedBestDx) + '\t' + std::to_string(s.distinctLocators) + '\t';
    for (std::size_t i = 0; i < s.differingLines.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(s.differingLines[i]);
    }
    return out + '\n';
}

std::string orNull(const std::string& text) { return text.empty() ? "null" : text; }

std::string jsonReport(const logs::EdiScore& s, Units units) {
    const std::string u = unitSuffix(units);
    std::string out;
    for (const logs::QsoScore& row : s.rows) {
        const bool refused = row.flag == logs::QsoFlag::badLine;
        out += "{\"line\":" + std::to_string(row.lineNumber) +
               ",\"call\":" + (refused ? "null" : logs::jsonText(row.call)) +
               ",\"locator\":" + (refused ? "null" : logs::jsonText(row.locator)) + ",\"" + u +
               "\":" + orNull(row.hasKm ? oneDecimal(row.km, units) : "") +
               ",\"claimed\":" + orNull(pointsText(row.claimed)) +
               ",\"computed\":" + (refused ? "null" : std::to_string(row.computed)) + ",\"flag\":\"" +
               logs::flagName(row.flag) + "\"}\n";
    }
    out += "{\"summary\":{\"qsos\":" + std::to_string(s.rows.size()) + ",\"scored\":" + std::to_string(s.validQsos) +
           ",\"claimed_points\":" + orNull(pointsText(s.claimedTotal)) +
           ",\"computed_points\":" + std::to_string(s.computedTotal) + ",\"best_dx\":";
    if (s.hasBestDx) {
        out += "{\"call\":" + logs::jsonText(s.bestDx.call) + ",\"locator\":" + logs::jsonText(s.bestDx.locator) +
               ",\"" + u + "\":" + oneDecimal(s.bestDx.km, units) + "}";
    } else {
        out += "null";
    }
    out += ",\"claimed_best_dx\":" + (s.claimedBestDx.empty() ? std::string("null") : logs::jsonText(s.claimedBestDx));
    out += ",\"locators\":" + std::to_string(s.distinctLocators) + ",\"differing_lines\":[";
    for (std::size_t i = 0; i < s.differingLines.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(s.differingLines[i]);
    }
    return out + "]}}\n";
}

void reportProblems(Io& io, const std::string& where, const std::vector<logs::EdiProblem>& problems) {
    for (const logs::EdiProblem& p : problems) {
        io.writeError("qthcalc: " + where + (p.lineNumber > 0 ? ": line " + std::to_string(p.lineNumber) : "") +
                      ": " + p.text + "\n");
    }
}

}  // namespace

int runEdi(const Options& options, Io& io) {
    const std::string where = options.logPath == "-" ? "standard input" : quoted(options.logPath);
    LogInput input(options.logPath, io);
    std::string bytes, error;
    if (!input.ok() || !readWhole(input, maxEdiBytes, bytes, error)) {
        io.writeError("qthcalc: " + (input.ok() ? where + ": " + error : input.error()) + "\n");
        return 2;
    }
    const logs::EdiLog log = logs::readEdi(bytes);
    const logs::EdiScore score = logs::scoreEdi(log);
    reportProblems(io, where, log.problems);
    reportProblems(io, where, score.problems);
    for (const logs::QsoScore& row : score.rows) {
        if (row.flag == logs::QsoFlag::badLine) reportProblems(io, where, {{row.lineNumber, row.fault}});
    }
    if (score.totalDiffers) {
        io.writeError("qthcalc: " + where + ": CQSOP claims " + std::to_string(score.claimedTotal) +
                      " QSO points, the QSOs give " + std::to_string(score.computedTotal) + "\n");
    }
    std::string out;
    if (options.rewrite) {
        out = logs::rewriteEdi(bytes, log, score);
    } else if (options.format == Format::tsv) {
        out = tsvReport(score, options.units);
    } else if (options.format == Format::json) {
        out = jsonReport(score, options.units);
    } else {
        out = textReport(score, options.units);
    }
    if (!io.writeOutput(out)) {
        io.writeError(std::string(cannotWriteMessage));
        return 1;
    }
    return logs::claimsAgree(log, score) ? 0 : 1;
}

}  // namespace qthcalc
