// IARU Region 1 scoring of a contest log above 30 MHz: one point per
// commenced kilometre between the centres of the two locators, times the
// band multiplier. This is the contest rule, not the editions' QRB.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logs/edi_log.hpp"

namespace logs {

// The distance in km between the centres of two locators of 4 or 6
// characters (upper case): 111.2 km per degree of the central angle, by the
// spherical law of cosines. Both must be valid (isContestLocator).
double contestDistanceKm(std::string_view own, std::string_view correspondent);

// A locator the rule scores: 6 characters, or 4, upper or lower case.
bool isContestLocator(std::string_view text);

// One point per commenced kilometre: the distance rounded down, plus 1.
long kmPoints(double km);

enum class QsoFlag { ok, differs, duplicate, badLocator, badLine };

// The name of a flag in the report: ok, differs, duplicate, bad-locator,
// bad-line.
const char* flagName(QsoFlag flag);

struct QsoScore {
    std::size_t lineNumber = 0;
    std::string_view call;
    std::string_view locator;
    bool hasKm = false;
    double km = 0;
    long claimed = -1;   // the log's QSO points; -1 when the field is empty
    long computed = 0;   // by the rule; 0 for duplicates and bad locators
    QsoFlag flag = QsoFlag::ok;
    bool differs = false;  // claimed and computed points disagree
    std::string fault;     // for bad-line and bad-locator
};

struct EdiScore {
    std::vector<QsoScore> rows;
    std::string_view ownLocator;
    bool ownLocatorValid = false;
    long multiplier = 1;         // of CQSOs; 1 when absent
    long claimedTotal = -1;      // CQSOP; -1 when absent or unreadable
    long computedTotal = 0;
    long validQsos = 0;          // scored: neither duplicate nor refused
    bool hasBestDx = false;
    QsoScore bestDx;             // the longest scored QSO
    std::string_view claimedBestDx;  // CODXC as the log has it
    std::size_t distinctLocators = 0;
    std::vector<std::size_t> differingLines;  // rows whose points differ
    std::vector<EdiProblem> problems;  // of the header values the score reads
    bool totalDiffers = false;         // CQSOP disagrees with the computed total
};

// Scores every record of the log. Own locator: PWWLo; multiplier: the
// second part of CQSOs.
EdiScore scoreEdi(const EdiLog& log);

// True when every claim agrees and nothing was refused: the log's QSO
// points, CQSOP, and no problems.
bool claimsAgree(const EdiLog& log, const EdiScore& score);

// The log with the QSO-points fields, CQSOP and CODXC (call;locator;km
// rounded down) replaced by the computed values; every other byte as it
// was. Header lines that are absent are not added. Without a valid own
// locator nothing is scored and the bytes come back unchanged. log must
// have been read from these very bytes.
std::string rewriteEdi(std::string_view bytes, const EdiLog& log, const EdiScore& score);

}  // namespace logs
