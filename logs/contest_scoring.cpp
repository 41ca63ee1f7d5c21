#include "logs/contest_scoring.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "geometry/locator_precision.hpp"
#include "logs/log_text.hpp"

namespace logs {

namespace {

using Extended = long double;

constexpr Extended kmPerDegree = 111.2L;

// A count field of a header value: digits only, or -1.
long countOf(std::string_view text) {
    if (text.empty() || text.size() > 9) return -1;
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

long headerCount(const EdiLog& log, std::string_view keyword, std::size_t part, EdiScore& score) {
    const EdiHeaderLine* line = findHeader(log, keyword);
    if (line == nullptr) return -1;
    const std::vector<std::string_view> parts = splitValue(line->value);
    if (part >= parts.size() || parts[part].empty()) return -1;
    const long value = countOf(parts[part]);
    if (value < 0) {
        score.problems.push_back({line->lineNumber, std::string(keyword) + " " + shown(line->value) +
                                                        " does not hold a whole number where one belongs"});
    }
    return value;
}

}  // namespace

bool isContestLocator(std::string_view text) {
    if (text.size() != 4 && text.size() != 6) return false;
    return geometry::locatorPrecision(upperAscii(text)) != 0;
}

double contestDistanceKm(std::string_view own, std::string_view correspondent) {
    const geometry::LatLon<double> a = geometry::decodeLocatorCentre<double>(upperAscii(own));
    const geometry::LatLon<double> b = geometry::decodeLocatorCentre<double>(upperAscii(correspondent));
    const Extended radian = std::numbers::pi_v<Extended> / 180;
    const Extended lat1 = a.latitude * radian, lat2 = b.latitude * radian;
    const Extended dlon = (static_cast<Extended>(b.longitude) - a.longitude) * radian;
    Extended cosine = std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(dlon);
    // Rounding may take the cosine a little past +-1 for (nearly) equal or
    // antipodal centres.
    cosine = std::clamp(cosine, Extended{-1}, Extended{1});
    return static_cast<double>(std::acos(cosine) / radian * kmPerDegree);
}

long kmPoints(double km) { return static_cast<long>(std::floor(km)) + 1; }

const char* flagName(QsoFlag flag) {
    switch (flag) {
        case QsoFlag::differs: return "differs";
        case QsoFlag::duplicate: return "duplicate";
        case QsoFlag::badLocator: return "bad-locator";
        case QsoFlag::badLine: return "bad-line";
        case QsoFlag::ok: break;
    }
    return "ok";
}

EdiScore scoreEdi(const EdiLog& log) {
    EdiScore score;
    if (const EdiHeaderLine* own = findHeader(log, "PWWLo")) {
        score.ownLocator = own->value;
        score.ownLocatorValid = isContestLocator(own->value);
        if (!score.ownLocatorValid) {
            score.problems.push_back({own->lineNumber, "own locator PWWLo " + shown(own->value) +
                                                           " is not a locator of 6 or 4 characters"});
        }
    } else {
        score.problems.push_back({0, "no PWWLo line: the own locator is unknown"});
    }
    const long multiplier = headerCount(log, "CQSOs", 1, score);
    score.multiplier = multiplier > 0 ? multiplier : 1;
    score.claimedTotal = headerCount(log, "CQSOP", 0, score);
    if (const EdiHeaderLine* odx = findHeader(log, "CODXC")) score.claimedBestDx = odx->value;

    std::set<std::string> locators;
    score.rows.reserve(log.records.size());
    for (const EdiRecord& record : log.records) {
        QsoScore row;
        row.lineNumber = record.lineNumber;
        if (!record.wellFormed) {
            row.flag = QsoFlag::badLine;
            row.fault = record.fault;
            score.rows.push_back(row);
            continue;
        }
        row.call = record.fields[ediCall];
        row.locator = record.fields[ediReceivedWwl];
        row.claimed = record.fields[ediQsoPoints].empty() ? -1 : countOf(record.fields[ediQsoPoints]);
        const std::string_view duplicate = record.fields[ediDuplicate];
        if (duplicate == "D" || duplicate == "d") {
            row.flag = QsoFlag::duplicate;
        } else if (!isContestLocator(row.locator)) {
            row.flag = QsoFlag::badLocator;
            row.fault = "received locator " + shown(row.locator) + " is not a locator of 6 or 4 characters";
        } else if (!score.ownLocatorValid) {
            row.flag = QsoFlag::badLocator;
            row.fault = "the own locator is unknown";
        } else {
            row.hasKm = true;
            row.km = contestDistanceKm(score.ownLocator, row.locator);
            row.computed = kmPoints(row.km) * score.multiplier;
            ++score.validQsos;
            score.computedTotal += row.computed;
            locators.insert(upperAscii(row.locator));
            if (!score.hasBestDx || row.km > score.bestDx.km) {
                score.hasBestDx = true;
                score.bestDx = row;
            }
        }
        row.differs = row.claimed >= 0 && row.claimed != row.computed;
        if (row.differs) {
            score.differingLines.push_back(row.lineNumber);
            if (row.flag == QsoFlag::ok) row.flag = QsoFlag::differs;
        }
        score.rows.push_back(row);
    }
    score.distinctLocators = locators.size();
    score.totalDiffers = score.claimedTotal >= 0 && score.claimedTotal != score.computedTotal;
    return score;
}

bool claimsAgree(const EdiLog& log, const EdiScore& score) {
    if (!log.problems.empty() || !score.problems.empty() || score.totalDiffers) return false;
    if (!score.differingLines.empty()) return false;
    for (const QsoScore& row : score.rows) {
        if (row.flag == QsoFlag::badLine) return false;
    }
    return true;
}

namespace {

struct Replacement {
    std::size_t offset;
    std::size_t length;
    std::string text;
};

std::size_t offsetIn(std::string_view bytes, std::string_view part) {
    return static_cast<std::size_t>(part.data() - bytes.data());
}

}  // namespace

std::string rewriteEdi(std::string_view bytes, const EdiLog& log, const EdiScore& score) {
    // Without the own locator no QSO could be scored: writing the zeros of
    // the score over the log's claims would only destroy them.
    if (!score.ownLocatorValid) return std::string(bytes);
    std::vector<Replacement> replacements;
    if (const EdiHeaderLine* total = findHeader(log, "CQSOP")) {
        // Only the first part: a logger may have put more after a ';'.
        const std::string_view first = splitValue(total->value)[0];
        replacements.push_back({offsetIn(bytes, first), first.size(), std::to_string(score.computedTotal)});
    }
    if (const EdiHeaderLine* odx = findHeader(log, "CODXC"); odx != nullptr && score.hasBestDx) {
        const std::string text = std::string(score.bestDx.call) + ";" + std::string(score.bestDx.locator) + ";" +
                                 std::to_string(static_cast<long>(std::floor(score.bestDx.km)));
        replacements.push_back({offsetIn(bytes, odx->value), odx->value.size(), text});
    }
    for (std::size_t i = 0; i < log.records.size(); ++i) {
        const EdiRecord& record = log.records[i];
        if (!record.wellFormed) continue;
        const std::string_view points = record.fields[ediQsoPoints];
        replacements.push_back({offsetIn(bytes, points), points.size(), std::to_string(score.rows[i].computed)});
    }
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.offset < b.offset; });
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    std::size_t copied = 0;
    for (const Replacement& r : replacements) {
        out.append(bytes.substr(copied, r.offset - copied));
        out += r.text;
        copied = r.offset + r.length;
    }
    out.append(bytes.substr(copied));
    return out;
}

}  // namespace logs
