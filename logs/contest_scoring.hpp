// IARU Region 1 scoring of a contest log above 30 MHz: one point per
// commenced kilometre between the centres of the two locators, times the
// band multiplier. This is the contest rule, not the editions' QRB.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logs/edi_log.hpp"

namespace logs {

// The distance in km between the centres of two locators of 4 or 6
// characters (upper case): 111.2 km per degree of the central angle, by the
// spherical law of cosines. Both must be valid (isContestLocator).
double contestDistanceKm(std::string_view own, std::string_view correspondent);

// The distance and its points (the km truncated, plus 1), the points taken
// on the exact distance: where the computed km lies within its error of a
// whole number, the side of it is decided exactly, so that no rounding
// moves a point. Both locators must be valid.
struct ContestDistance {
    double km = 0;
    long points = 0;
};
ContestDistance contestDistance(std::string_view own, std::string_view correspondent);

// A locator the rule scores: 6 characters, or 4, upper or lower case.
bool isContestLocator(std::string_view text);

// One point per commenced kilometre: the distance rounded down, plus 1.
long kmPoints(double km);

enum class QsoFlag : std::uint8_t { ok, differs, duplicate, badLocator, badLine };

// The name of a flag in the report: ok, differs, duplicate, bad-locator,
// bad-line.
const char* flagName(QsoFlag flag);

// The score of one QSO record (the record of the same index): numbers only;
// its call and locator are the record's fields.
struct QsoScore {
    double km = 0;              // when hasKm
    std::int32_t claimed = -1;  // the log's QSO points; -1 when the field is empty or the line refused
    std::int32_t kmPoints = 0;  // before the multiplier; 0 for duplicates and bad locators
    QsoFlag flag = QsoFlag::ok;
    bool hasKm = false;
    bool differs = false;  // claimed and computed points disagree
};

struct EdiScore {
    std::vector<QsoScore> rows;  // one per record of the log
    std::string_view ownLocator;
    bool ownLocatorValid = false;
    long multiplier = 1;     // of CQSOs; 1 when absent
    long claimedTotal = -1;  // CQSOP; -1 when absent or unreadable
    long computedTotal = 0;  // at most maxEdiNumber when !beyondFormat
    long validQsos = 0;      // scored: neither duplicate nor refused
    bool hasBestDx = false;
    std::size_t bestDx = 0;          // the row of the longest scored QSO
    std::string_view claimedBestDx;  // CODXC as the log has it
    std::size_t distinctLocators = 0;
    std::size_t differingRows = 0;  // rows whose points differ
    // What the refused lines claim, counted as claimed: their QSO points
    // field where it can be read (0 for a line too short for one).
    long refusedClaims = 0;
    bool refusedClaimsKnown = true;    // false when some refused line's points cannot be told
    std::vector<EdiProblem> problems;  // of the header values the score reads
    // CQSOP disagrees with the computed total and the refused lines' claims.
    bool totalDiffers = false;
    // A QSO's points or the total came to more than a log holds (nine
    // digits): the score cannot be written, and the log is refused.
    bool beyondFormat = false;
};

// Scores every record of the log. Own locator: PWWLo; multiplier: the
// second part of CQSOs.
EdiScore scoreEdi(const EdiLog& log);

// The points a refused line claims, where they can be read: a line of 15
// fields holds them in the 11th, a line of ';'-separated fields too short
// for one claims nothing; in any other line (a line without a ';' among
// them) the fields cannot be told apart.
struct RefusedClaim {
    bool known = false;
    long points = 0;
};
RefusedClaim refusedClaim(const EdiLog& log, const EdiRecord& record);

// The computed points of a row: its km points times the multiplier.
inline long computedPoints(const EdiScore& score, const QsoScore& row) {
    return static_cast<long>(row.kmPoints) * score.multiplier;
}

// The call and the locator of the record behind a row.
struct QsoNames {
    std::string_view call;
    std::string_view locator;
};
QsoNames qsoNames(const EdiLog& log, std::size_t row);

// The line numbers of the rows whose points differ, in order.
std::vector<std::size_t> differingLines(const EdiLog& log, const EdiScore& score);

// True when every claim agrees and nothing was refused: the log's QSO
// points, CQSOP, and no problems.
bool claimsAgree(const EdiLog& log, const EdiScore& score);

}  // namespace logs
