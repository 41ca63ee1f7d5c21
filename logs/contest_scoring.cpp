/*
 * Scores the QSOs of a parsed contest log and checks the points, QSO count and total that the log
 * claims for itself. scoreEdi turns the own locator into a point once, then takes the records in
 * order: each scorable locator becomes a point of its own, is measured against the own one, and
 * adds to the total, the best distance and the count of distinct locators. Locators go through
 * isContestLocator before anything decodes them, since the decoding subtracts characters
 * unchecked. Rows and records share their index, so a score is only meaningful together with the
 * log it was made from.
 */
#include "logs/contest_scoring.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "geometry/locator_precision.hpp"
#include "geometry/sphere.hpp"
#include "logs/exact_contest_points.hpp"
#include "logs/log_text.hpp"

namespace logs {

namespace {

using Extended = long double;

constexpr Extended kmPerDegree = static_cast<Extended>(contestKmPerDegree.numerator) / contestKmPerDegree.denominator;
// Both sides are the same quotient rounded to long double, so equality holds exactly; a change of
// the ratio stops the build here.
static_assert(kmPerDegree == 111.2L);

// Sub-squares and squares have codes of their own: 18 x 18 x 10 x 10 x 24 x
// 24 sub-squares, then 18 x 18 x 10 x 10 squares of 4-character locators.
constexpr std::uint32_t subSquareCodes = 18u * 18u * 10u * 10u * 24u * 24u;
// Codes run from 0 to 18,694,799: 18,662,400 sub-squares first, then 32,400 squares.
constexpr std::uint32_t locatorCodes = subSquareCodes + 18u * 18u * 10u * 10u;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool inRange(char c, char first, char last) { return c >= first && c <= last; }

// The locator's characters upper-cased into a small buffer, without an
// allocation per QSO.
struct UpperLocator {
    std::array<char, 6> text{};
    std::size_t size = 0;
    // Anything past six characters is dropped, so the length has to be checked on the original
    // text, not on this copy.
    explicit UpperLocator(std::string_view locator) {
        for (std::size_t i = 0; i < text.size() && i < locator.size(); ++i) text[i] = upper(locator[i]);
        size = std::min(locator.size(), text.size());
    }
    // The view points into this object's own buffer and must not outlive it.
    std::string_view view() const { return {text.data(), size}; }
};

// Reads the characters as digits of a mixed-radix number, which is unique only for a valid locator
// of 4 or 6 characters. JN58 gives (9 * 18 + 13) = 175, then 1755, then 17558 as its square;
// JN58TD gives (17558 * 24 + 19) * 24 + 3 = 10113867.
std::uint32_t locatorCode(const UpperLocator& l) {
    const auto at = [&l](std::size_t i, char first) { return static_cast<std::uint32_t>(l.text[i] - first); };
    const std::uint32_t square = ((at(0, 'A') * 18 + at(1, 'A')) * 10 + at(2, '0')) * 10 + at(3, '0');
    // The offset keeps a square apart from its sub-squares: JN58 becomes 18679958, so JN58 and
    // JN58TD count as two locators.
    if (l.size == 4) return subSquareCodes + square;
    return (square * 24 + at(4, 'A')) * 24 + at(5, 'A');
}

// The distinct locators of a log, counted without strings: a large log
// sets bits of their codes (the same 2.3 MB however long it is), a smaller
// one keeps its codes, 4 bytes a QSO, and sorts them once at the end.
class DistinctLocators {
public:
    // The list is dropped once it would take as much memory as the bitmap: 2,336,856 bytes,
    // reached at 584,214 QSOs. The choice is made once, from the number of records, which is at
    // least the number of codes added.
    explicit DistinctLocators(std::size_t qsos) : useBits_(qsos * sizeof(std::uint32_t) >= bitmapBytes) {
        if (!useBits_) codes_.reserve(qsos);
    }
    void add(std::uint32_t code) {
        if (!useBits_) {
            codes_.push_back(code);
            return;
        }
        // The bitmap is allocated at the first code, so a log without a scorable QSO never pays
        // for it.
        if (bits_.empty()) bits_.resize(bitmapBytes / sizeof(std::uint64_t));
        const std::uint64_t bit = std::uint64_t{1} << (code % 64);
        // The bit is tested before it is set; the other way round no code would be counted as new.
        if ((bits_[code / 64] & bit) == 0) ++counted_;
        bits_[code / 64] |= bit;
    }
    std::size_t count() {
        if (useBits_) return counted_;
        std::sort(codes_.begin(), codes_.end());
        // std::unique needs equal codes side by side, hence the sort; the distance to its result
        // is the number of different codes.
        return static_cast<std::size_t>(std::unique(codes_.begin(), codes_.end()) - codes_.begin());
    }

private:
    static constexpr std::size_t bitmapBytes = (locatorCodes + 63) / 64 * sizeof(std::uint64_t);
    bool useBits_;
    std::vector<std::uint32_t> codes_;
    std::vector<std::uint64_t> bits_;
    std::size_t counted_ = 0;
};

// A locator's centre as the scoring needs it: the degrees of the centre,
// the sine and cosine of its latitude, and the centre in whole 1/48 degrees
// (every centre of 4 or 6 characters lies on that grid).
struct ContestPoint {
    geometry::LatLon<double> centre;
    Extended sinLatitude = 0;
    Extended cosLatitude = 0;
    ExactCentre exact;
};

ContestPoint contestPoint(std::string_view locator) {
    const UpperLocator l(locator);
    ContestPoint point;
    point.centre = geometry::decodeLocatorCentre<double>(l.view());
    const Extended latitude = point.centre.latitude * geometry::radiansPerDegree<Extended>;
    point.sinLatitude = std::sin(latitude);
    point.cosLatitude = std::cos(latitude);
    const auto digit = [&l](std::size_t i, char first) { return static_cast<long>(l.text[i] - first); };
    point.exact.longitude48 = digit(0, 'A') * 20 * 48 + digit(2, '0') * 2 * 48 - 180 * 48;
    point.exact.latitude48 = digit(1, 'A') * 10 * 48 + digit(3, '0') * 48 - 90 * 48;
    if (l.size == 6) {
        // A sub-square is 4/48 degrees wide and 2/48 high, so its centre lies 2 and 1 units from
        // the south-west corner.
        point.exact.longitude48 += digit(4, 'A') * 4 + 2;
        point.exact.latitude48 += digit(5, 'A') * 2 + 1;
    } else {
        // A square is 2 degrees by 1 degree, so half of it is 48 and 24 units.
        point.exact.longitude48 += 48;
        point.exact.latitude48 += 24;
    }
    return point;
}

// The points are settled by exactContestPoints from the grid coordinates, with the long double km
// to go by. The km is narrowed to double only for the result, so points must not be derived again
// from the returned km.
ContestDistance measure(const ContestPoint& a, const ContestPoint& b) {
    const Extended radian = geometry::radiansPerDegree<Extended>;
    const Extended lat2 = b.centre.latitude * radian;
    const Extended dlon = (static_cast<Extended>(b.centre.longitude) - a.centre.longitude) * radian;
    const Extended cosine =
        geometry::centralAngleCosine(a.sinLatitude, a.cosLatitude, std::sin(lat2), std::cos(lat2), std::cos(dlon));
    const Extended km = geometry::greatCircleKm(cosine, kmPerDegree);
    return {static_cast<double>(km), exactContestPoints(a.exact, b.exact, km)};
}

// Returns one ';'-separated part of a header value as a number, counted from 0, or -1. An absent
// line, part or an empty part gives -1 silently; only text that is no number is also reported as a
// problem.
long headerCount(const EdiLog& log, std::string_view keyword, std::size_t part, EdiScore& score) {
    const EdiHeaderLine* line = findHeader(log, keyword);
    if (line == nullptr) return -1;
    const std::vector<std::string_view> parts = splitValue(line->value);
    if (part >= parts.size() || parts[part].empty()) return -1;
    const long value = ediNumber(parts[part]);
    if (value < 0) {
        score.problems.push_back({line->lineNumber, std::string(keyword) + " " + shown(line->value) +
                                                        " does not hold a whole number where one belongs"});
    }
    return value;
}

// CQSOs' count against the QSO lines: loggers count the duplicates in it or
// leave them out, and either agrees.
void checkClaimedQsos(const EdiLog& log, EdiScore& score, long claimedQsos, std::size_t duplicates) {
    // A negative count was absent or already reported by headerCount. From here on the CQSOs line
    // is known to exist, which is why the findHeader result below is used without a null test.
    if (claimedQsos < 0) return;
    const auto count = static_cast<std::size_t>(claimedQsos);
    // With 100 QSO lines of which 3 are marked as duplicates, both 100 and 97 agree.
    if (count == log.records.size() || count == log.records.size() - duplicates) return;
    score.problems.push_back(
        {findHeader(log, "CQSOs")->lineNumber, "CQSOs claims " + std::to_string(count) + " QSOs, the log has " +
                                                   std::to_string(log.records.size()) + " QSO lines"});
}

// Duplicates are taken from the log's own mark; no calls are compared to find them.
bool isDuplicate(std::string_view field) { return field == "D" || field == "d"; }

}  // namespace

bool isContestLocator(std::string_view text) {
    // The length is tested before the copy, which would cut an 8-character locator to 6 and let it
    // pass.
    if (text.size() != 4 && text.size() != 6) return false;
    const UpperLocator l(text);
    if (!inRange(l.text[0], 'A', 'R') || !inRange(l.text[1], 'A', 'R')) return false;
    if (!inRange(l.text[2], '0', '9') || !inRange(l.text[3], '0', '9')) return false;
    return l.size == 4 || (inRange(l.text[4], 'A', 'X') && inRange(l.text[5], 'A', 'X'));
}

ContestDistance contestDistance(std::string_view own, std::string_view correspondent) {
    return measure(contestPoint(own), contestPoint(correspondent));
}

double contestDistanceKm(std::string_view own, std::string_view correspondent) {
    return contestDistance(own, correspondent).km;
}

// Equal locators, at 0 km, score 1; 5.0 and 5.9 km both score 6. It works on the rounded double,
// whereas contestDistance decides the points exactly.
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

// The header is read before the rows because computedPoints needs the multiplier and every
// distance needs the own locator. The score keeps views of header values, so the log must outlive
// it.
EdiScore scoreEdi(const EdiLog& log) {
    EdiScore score;
    ContestPoint own;
    if (const EdiHeaderLine* line = findHeader(log, "PWWLo")) {
        score.ownLocator = line->value;
        score.ownLocatorValid = isContestLocator(line->value);
        if (score.ownLocatorValid) {
            own = contestPoint(line->value);
        } else {
            score.problems.push_back({line->lineNumber, "own locator PWWLo " + shown(line->value) +
                                                            " is not a locator of 6 or 4 characters"});
        }
    } else {
        score.problems.push_back({0, "no PWWLo line: the own locator is unknown"});
    }
    const long multiplier = headerCount(log, "CQSOs", 1, score);
    // Zero is treated like an absent or unreadable multiplier, so it cannot wipe out the whole
    // score.
    score.multiplier = multiplier > 0 ? multiplier : 1;
    const long claimedQsos = headerCount(log, "CQSOs", 0, score);
    score.claimedTotal = headerCount(log, "CQSOP", 0, score);
    if (const EdiHeaderLine* odx = findHeader(log, "CODXC")) score.claimedBestDx = odx->value;

    DistinctLocators distinct(log.records.size());
    std::size_t duplicates = 0;
    score.rows.resize(log.records.size());
    for (std::size_t i = 0; i < log.records.size(); ++i) {
        const EdiRecord& record = log.records[i];
        QsoScore& row = score.rows[i];
        if (!record.wellFormed()) {
            row.flag = QsoFlag::badLine;
            const RefusedClaim claim = refusedClaim(log, record);
            score.refusedClaimsKnown = score.refusedClaimsKnown && claim.known;
            // The sum stops one past the largest number a log holds. It cannot overflow, and is
            // still too large to match a total that the log could claim.
            score.refusedClaims = std::min(score.refusedClaims + claim.points, maxEdiNumber + 1);
            continue;
        }
        const EdiFields split = recordFields(log, record);
        const std::string_view locator = split.fields[ediReceivedWwl];
        const std::string_view points = split.fields[ediQsoPoints];
        // An empty field means no claim, which differs from a claim of 0. A well-formed record has
        // at most nine digits here, so the value fits 32 bits.
        row.claimed = points.empty() ? -1 : static_cast<std::int32_t>(ediNumber(points));
        // The duplicate mark is tested first, so a duplicate with a bad locator is reported as a
        // duplicate and its locator is not counted.
        if (isDuplicate(split.fields[ediDuplicate])) {
            row.flag = QsoFlag::duplicate;
            ++duplicates;
        } else if (!isContestLocator(locator) || !score.ownLocatorValid) {
            row.flag = QsoFlag::badLocator;
        } else {
            const ContestDistance distance = measure(own, contestPoint(locator));
            row.hasKm = true;
            row.km = distance.km;
            row.kmPoints = static_cast<std::int32_t>(distance.points);
            ++score.validQsos;
            // Points stay far inside a long (20017 x 999999999); the total
            // stops just past what a log holds, so it never overflows.
            const long computed = computedPoints(score, row);
            if (computed > maxEdiNumber) score.beyondFormat = true;
            score.computedTotal = std::min(score.computedTotal + computed, maxEdiNumber + 1);
            if (score.computedTotal > maxEdiNumber) score.beyondFormat = true;
            distinct.add(locatorCode(UpperLocator(locator)));
            // The strict comparison keeps the earliest of equally long QSOs.
            if (!score.hasBestDx || row.km > score.rows[score.bestDx].km) {
                score.hasBestDx = true;
                score.bestDx = i;
            }
        }
        // Duplicates and bad locators compute to 0, so a claim of 0 on them agrees and a larger
        // one differs.
        row.differs = row.claimed >= 0 && row.claimed != computedPoints(score, row);
        if (row.differs) {
            ++score.differingRows;
            // A duplicate or bad locator keeps its flag even when its points differ; count such
            // rows by differs, not by the flag.
            if (row.flag == QsoFlag::ok) row.flag = QsoFlag::differs;
        }
    }
    score.distinctLocators = distinct.count();
    checkClaimedQsos(log, score, claimedQsos, duplicates);
    // Claims of refused lines are added so that an unreadable line alone does not make the total
    // disagree: 1000 computed and 120 refused agree with a CQSOP of 1120.
    score.totalDiffers = score.claimedTotal >= 0 && score.claimedTotal != score.computedTotal + score.refusedClaims;
    return score;
}

// One field is unknown, 2 to 10 fields claim 0, and 15 fields give the points field unless it
// holds no number.
RefusedClaim refusedClaim(const EdiLog& log, const EdiRecord& record) {
    const EdiFields split = recordFields(log, record);
    // A line without one ';' is not a short record but one whose fields
    // cannot be told apart (a log written with ',' or tabs between them).
    if (split.count == 1) return {};
    if (split.count <= ediQsoPoints) return {true, 0};
    // With 11 to 14 fields, or more than 15, a separator is missing or extra and the 11th field
    // need not be the points.
    if (split.count != ediFieldCount) return {};
    const std::string_view points = split.fields[ediQsoPoints];
    if (points.empty()) return {true, 0};
    const long value = ediNumber(points);
    return value < 0 ? RefusedClaim{} : RefusedClaim{true, value};
}

QsoNames qsoNames(const EdiLog& log, std::size_t row) {
    const EdiRecord& record = log.records[row];
    // A refused line gets empty names, since its fields may be out of place.
    if (!record.wellFormed()) return {};
    const EdiFields split = recordFields(log, record);
    return {split.fields[ediCall], split.fields[ediReceivedWwl]};
}

std::vector<std::size_t> differingLines(const EdiLog& log, const EdiScore& score) {
    std::vector<std::size_t> lines;
    lines.reserve(score.differingRows);
    for (std::size_t i = 0; i < score.rows.size(); ++i) {
        // Refused lines are not listed: scoreEdi leaves their differs false.
        if (score.rows[i].differs) lines.push_back(log.records[i].lineNumber);
    }
    return lines;
}

bool claimsAgree(const EdiLog& log, const EdiScore& score) {
    if (!log.problems.empty() || !score.problems.empty() || score.totalDiffers || score.beyondFormat) return false;
    if (score.differingRows > 0) return false;
    for (const QsoScore& row : score.rows) {
        // A refused line fails the check even when its claim was readable and the total agrees.
        // Duplicates and bad locators alone do not fail it.
        if (row.flag == QsoFlag::badLine) return false;
    }
    return true;
}

}  // namespace logs
