#include "logs/edi_rewrite.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "logs/log_text.hpp"

namespace logs {

namespace {

std::string_view firstPart(std::string_view value) { return value.substr(0, value.find(';')); }

// CODXC names the best QSO when its call and locator are those of a scored
// QSO of the longest distance, and its km is that distance as a writer
// rounds it: down, to the nearest or up (the points or one less), or as the
// points (truncated + 1). The km is judged by the exact points, not by the
// computed km: at a whole number of km the computed value may lie just
// below it, and the points' km would seem more than one away.
bool namesBestDx(const EdiLog& log, const EdiScore& score, std::string_view claimed) {
    const std::vector<std::string_view> parts = splitValue(claimed);
    if (parts.size() < 3) return false;
    const long km = ediNumber(parts[2]);
    const QsoScore& bestRow = score.rows[score.bestDx];
    const double best = bestRow.km;
    if (km != bestRow.kmPoints && km != bestRow.kmPoints - 1) return false;
    for (std::size_t i = 0; i < score.rows.size(); ++i) {
        const QsoScore& row = score.rows[i];
        if (!row.hasKm || row.km != best) continue;
        const QsoNames names = qsoNames(log, i);
        if (equalNoCase(names.call, parts[0]) && equalNoCase(names.locator, parts[1])) return true;
    }
    return false;
}

void planClaimedScore(const EdiLog& log, const EdiScore& score, EdiRewritePlan& plan) {
    const EdiHeaderLine* line = findHeader(log, "CToSc");
    if (line == nullptr || !plan.writeTotal) return;
    const long claimedScore = ediNumber(firstPart(line->value));
    if (claimedScore >= 0 && claimedScore == score.claimedTotal) {
        plan.writeScore = claimedScore != plan.total;
        return;
    }
    plan.notes.push_back(
        {line->lineNumber, "CToSc " + shown(firstPart(line->value)) + " is not the claimed QSO points " +
                               (score.claimedTotal < 0 ? std::string("(none)") : std::to_string(score.claimedTotal)) +
                               ": left as it was"});
}

struct Replacement {
    std::size_t offset;
    std::size_t length;
    std::string text;
};

std::size_t offsetIn(std::string_view bytes, std::string_view part) {
    return static_cast<std::size_t>(part.data() - bytes.data());
}

}  // namespace

EdiRewritePlan planRewrite(const EdiLog& log, const EdiScore& score) {
    EdiRewritePlan plan;
    // Without the own locator no QSO could be scored, without a
    // [QSORecords;N] line (missing or misspelt) the QSO lines were read as
    // something else, and a score beyond what a log holds cannot be written:
    // writing any of them over the log's claims would only destroy them.
    plan.writable = score.ownLocatorValid && log.hasRecordsSection && !score.beyondFormat;
    if (!plan.writable) return plan;
    bool totalKnown = true;
    long total = 0;
    // A note for each of the first refused lines, a count for the rest: a
    // log of millions of broken lines must not fill the memory with notes.
    std::size_t unlisted = 0;
    const auto noteLine = [&plan, &unlisted](std::size_t lineNumber, std::string text) {
        if (plan.notes.size() < maxListedRefusedLines) {
            plan.notes.push_back({lineNumber, std::move(text)});
        } else {
            ++unlisted;
        }
    };
    for (std::size_t i = 0; i < log.records.size(); ++i) {
        const EdiRecord& record = log.records[i];
        if (record.wellFormed()) {
            total += computedPoints(score, score.rows[i]);
        } else if (const RefusedClaim claim = refusedClaim(log, record); claim.known) {
            total += claim.points;
            noteLine(record.lineNumber, "kept as it was; its claim of " + std::to_string(claim.points) +
                                            " QSO points is counted in CQSOP");
        } else {
            totalKnown = false;
            noteLine(record.lineNumber, "kept as it was; its QSO points cannot be told, so CQSOP is left as it was");
        }
        // Each term is at most nine digits: stopping just past the most a
        // log holds keeps the sum far from overflow.
        total = std::min(total, maxEdiNumber + 1);
    }
    if (unlisted > 0) plan.notes.push_back({0, std::to_string(unlisted) + " more refused lines kept as they were"});
    const EdiHeaderLine* cqsop = findHeader(log, "CQSOP");
    if (totalKnown && total > maxEdiNumber) {
        totalKnown = false;
        plan.notes.push_back({cqsop == nullptr ? 0 : cqsop->lineNumber,
                              "the QSO points come to more than " + std::to_string(maxEdiNumber) +
                                  " with the refused lines' claims: CQSOP is left as it was"});
    }
    plan.total = total;
    plan.writeTotal = cqsop != nullptr && totalKnown && score.claimedTotal != total;
    planClaimedScore(log, score, plan);
    if (const EdiHeaderLine* odx = findHeader(log, "CODXC"); odx != nullptr && score.hasBestDx) {
        if (!namesBestDx(log, score, odx->value)) {
            const QsoNames names = qsoNames(log, score.bestDx);
            plan.bestDx = std::string(names.call) + ";" + std::string(names.locator) + ";" +
                          std::to_string(score.rows[score.bestDx].kmPoints);
        }
    }
    return plan;
}

void writeRewrittenEdi(const EdiLog& log, const EdiScore& score, const EdiRewritePlan& plan,
                       const std::function<void(std::string_view)>& write) {
    const std::string_view bytes = log.bytes;
    if (!plan.writable) {
        write(bytes);
        return;
    }
    // The header's few replacements, in the order of the log; the QSO
    // points follow them, record by record.
    std::vector<Replacement> header;
    if (const EdiHeaderLine* line = findHeader(log, "CQSOP"); line != nullptr && plan.writeTotal) {
        const std::string_view first = firstPart(line->value);
        header.push_back({offsetIn(bytes, first), first.size(), std::to_string(plan.total)});
    }
    if (const EdiHeaderLine* line = findHeader(log, "CToSc"); line != nullptr && plan.writeScore) {
        const std::string_view first = firstPart(line->value);
        header.push_back({offsetIn(bytes, first), first.size(), std::to_string(plan.total)});
    }
    if (const EdiHeaderLine* line = findHeader(log, "CODXC"); line != nullptr && !plan.bestDx.empty()) {
        header.push_back({offsetIn(bytes, line->value), line->value.size(), plan.bestDx});
    }
    std::sort(header.begin(), header.end(),
              [](const Replacement& a, const Replacement& b) { return a.offset < b.offset; });
    std::size_t copied = 0;
    const auto replace = [&](std::size_t offset, std::size_t length, std::string_view text) {
        write(bytes.substr(copied, offset - copied));
        write(text);
        copied = offset + length;
    };
    for (const Replacement& r : header) replace(r.offset, r.length, r.text);
    char number[24];
    for (std::size_t i = 0; i < log.records.size(); ++i) {
        const EdiRecord& record = log.records[i];
        const QsoScore& row = score.rows[i];
        if (!record.wellFormed()) continue;
        const long computed = computedPoints(score, row);
        if (row.claimed == computed) continue;  // agrees: its bytes stay
        const std::string_view points = recordFields(log, record).fields[ediQsoPoints];
        const auto [end, error] = std::to_chars(number, number + sizeof number, computed);
        (void)error;
        replace(offsetIn(bytes, points), points.size(),
                std::string_view(number, static_cast<std::size_t>(end - number)));
    }
    write(bytes.substr(copied));
}

std::string rewriteEdi(std::string_view bytes, const EdiLog& log, const EdiScore& score) {
    (void)bytes;  // the log holds its bytes
    std::string out;
    out.reserve(log.bytes.size() + log.bytes.size() / 16);
    writeRewrittenEdi(log, score, planRewrite(log, score), [&out](std::string_view piece) { out += piece; });
    return out;
}

}  // namespace logs
