// The rewrite of a scored contest log: the QSO points, CQSOP, CToSc and
// CODXC written with the computed values, every other byte as it was. A
// rewritten log is consistent with itself (CQSOP is the sum of the QSO
// points written in it), and a value that could not be computed is never
// written over a claim.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "logs/contest_scoring.hpp"

namespace logs {

// The refused lines a rewrite notes one by one; the rest are counted.
inline constexpr std::size_t maxListedRefusedLines = 1000;

struct EdiRewritePlan {
    bool writable = false;          // a valid own locator and a score that fits the format
    bool writeTotal = false;        // CQSOP is rewritten with total
    long total = 0;                 // the QSO points written, a refused line's as it claims them
    bool writeScore = false;        // CToSc is rewritten with total
    std::string bestDx;             // CODXC to write; empty: kept
    std::vector<EdiProblem> notes;  // what was kept and why
};

// What the rewrite will write over the header's claims, and why it keeps
// what it keeps.
EdiRewritePlan planRewrite(const EdiLog& log, const EdiScore& score);

// The rewritten log in pieces, given to write in order. A field whose claim
// already agrees keeps its bytes, so a log whose claims agree comes back
// byte for byte; without a writable plan every byte comes back unchanged.
void writeRewrittenEdi(const EdiLog& log, const EdiScore& score, const EdiRewritePlan& plan,
                       const std::function<void(std::string_view)>& write);

// The same, as one string (log read from bytes).
std::string rewriteEdi(std::string_view bytes, const EdiLog& log, const EdiScore& score);

}  // namespace logs
