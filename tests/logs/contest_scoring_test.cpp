#include "logs/contest_scoring.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "edi_fixture.hpp"
#include "geometry/great_circle.hpp"
#include "geometry/locator.hpp"
#include "logs/edi_rewrite.hpp"
#include "logs/log_text.hpp"

namespace {

using logs::QsoFlag;

TEST(ContestDistance, TheWorkedExampleScores44) {
    const double km = logs::contestDistanceKm("JO55WW", "JO65FR");
    EXPECT_NEAR(km, 43.17, 0.005);
    EXPECT_EQ(logs::kmPoints(km), 44);
    EXPECT_EQ(logs::contestDistanceKm("jo55ww", "JO55WW"), 0.0);
    // 111.2 km per degree: one degree of latitude between 4-character centres.
    EXPECT_NEAR(logs::contestDistanceKm("JO55", "JO56"), 111.2, 1e-9);
    EXPECT_NEAR(logs::contestDistanceKm("JO22AA", "AD27AX"), 180 * 111.2, 1e-6);
}

// The rule's distance is the editions' great circle on a sphere of 111.2 km
// a degree in place of 111.195: scaled to their sphere it rounds to their
// QRB, over short, long, polar and date-line paths.
TEST(ContestDistance, IsTheEditionsGreatCircleWithItsOwnKmPerDegree) {
    const char* pairs[][2] = {{"JO55WW", "JO65FR"}, {"JN55KK", "JN56KQ"}, {"JO22AA", "QF56OD"}, {"AA00AA", "RR99XX"},
                              {"RR73TT", "AR73AT"}, {"IO91WM", "FN31PR"}, {"KP20LE", "JJ00AA"}, {"PM95VQ", "BL11CH"}};
    for (const auto& pair : pairs) {
        const double km = logs::contestDistanceKm(pair[0], pair[1]);
        const double qrb =
            geometry::solvePath(geometry::stationAt<double>(pair[0]), geometry::stationAt<double>(pair[1])).qrbKm;
        EXPECT_NEAR(km / 111.2 * static_cast<double>(111.195f), qrb, 0.5 + 1e-6) << pair[0] << " " << pair[1];
    }
}

TEST(ContestDistance, KmPointsAtAndAroundWholeKilometres) {
    struct Case {
        double km;
        long points;
    };
    const Case cases[] = {{0.0, 1}, {0.004, 1},  {0.999999, 1},  {1.0, 2},     {1.01, 2},      {1.999, 2},
                          {2.0, 3}, {43.17, 44}, {99.9999, 100}, {100.0, 101}, {1000.0, 1001}, {20015.1, 20016}};
    for (const Case& c : cases) EXPECT_EQ(logs::kmPoints(c.km), c.points) << c.km;
}

TEST(ContestLocator, SixOrFourCharactersOnly) {
    for (const char* good : {"JO55WW", "jo55ww", "JO55", "RR99XX"}) EXPECT_TRUE(logs::isContestLocator(good)) << good;
    for (const char* bad : {"JO", "JO55WW12", "JO5", "JO55W", "SO55WW", "JO55WY", "", "JO55W\xC3"}) {
        EXPECT_FALSE(logs::isContestLocator(bad)) << bad;
    }
}

TEST(EdiScoring, RowsAndSummaryOfTheSampleLog) {
    const std::string bytes = logs_test::sampleLog();
    const logs::EdiLog log = logs::readEdi(bytes);
    const logs::EdiScore score = logs::scoreEdi(log);
    struct Row {
        std::size_t line;
        const char* call;
        long claimed;
        long computed;
        QsoFlag flag;
    };
    // Multiplier 2: JO65FR is 43.17 km (44 points, 88), JO62QM 392.2 km
    // (393, 786), JO56 from JO55WW about 60 km.
    const long jo56 = 2 * logs::kmPoints(logs::contestDistanceKm("JO55WW", "JO56"));
    const Row rows[] = {
        {16, "OZ2DEF", 88, 88, QsoFlag::ok},      {17, "DL1XX", 600, 786, QsoFlag::differs},
        {18, "OZ2DEF", 0, 0, QsoFlag::duplicate}, {19, "SM7XYZ", 10, 0, QsoFlag::badLocator},
        {20, "", -1, 0, QsoFlag::badLine},        {21, "la1k", 300, jo56, QsoFlag::differs},
    };
    ASSERT_EQ(score.rows.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const logs::QsoScore& got = score.rows[i];
        EXPECT_EQ(log.records[i].lineNumber, rows[i].line);
        EXPECT_EQ(logs::qsoNames(log, i).call, rows[i].call) << rows[i].line;
        EXPECT_EQ(got.claimed, rows[i].claimed) << rows[i].line;
        EXPECT_EQ(logs::computedPoints(score, got), rows[i].computed) << rows[i].line;
        EXPECT_EQ(got.flag, rows[i].flag) << rows[i].line;
    }
    EXPECT_EQ(logs::recordFault(log, log.records[4]), "5 fields, expected 15 separated by ';'");
    EXPECT_EQ(score.multiplier, 2);
    EXPECT_EQ(score.validQsos, 3);
    EXPECT_EQ(score.claimedTotal, 1000);
    EXPECT_EQ(score.computedTotal, 88 + 786 + jo56);
    EXPECT_TRUE(score.totalDiffers);
    ASSERT_TRUE(score.hasBestDx);
    EXPECT_EQ(logs::qsoNames(log, score.bestDx).call, "DL1XX");
    EXPECT_NEAR(score.rows[score.bestDx].km, 392.2, 0.05);
    EXPECT_EQ(score.claimedBestDx, "DL1XX;JO62QM;300");
    EXPECT_EQ(score.distinctLocators, 3u);
    EXPECT_EQ(logs::differingLines(log, score), (std::vector<std::size_t>{17, 19, 21}));
    EXPECT_FALSE(logs::claimsAgree(log, score));
}

TEST(EdiScoring, AnAgreeingLogAndItsDefaults) {
    // No CQSOs: multiplier 1; no CQSOP: nothing to disagree with.
    const std::string bytes = logs_test::joined(
        {"[REG1TEST;1]", "PWWLo=JO55WW", "[QSORecords;2]", "260704;1400;OZ2DEF;1;59;001;59;001;;JO65FR;44;;N;;",
         "260704;1401;OZ3GHI;1;59;002;59;001;;JO55WW;1;;N;;"},
        "\n");
    const logs::EdiLog log = logs::readEdi(bytes);
    const logs::EdiScore score = logs::scoreEdi(log);
    EXPECT_TRUE(logs::claimsAgree(log, score)) << (log.problems.empty() ? "" : log.problems[0].text);
    EXPECT_EQ(score.computedTotal, 45);
    EXPECT_EQ(score.multiplier, 1);
    EXPECT_EQ(score.claimedTotal, -1);
}

TEST(EdiScoring, AnUnknownOwnLocatorLeavesEveryQsoUnscored) {
    for (const char* own : {"PWWLo=JO55W", "PCall=OZ1ABC"}) {
        const std::string bytes = logs_test::joined(
            {"[REG1TEST;1]", own, "[QSORecords;1]", "260704;1400;OZ2DEF;1;59;001;59;001;;JO65FR;44;;N;;"}, "\r\n");
        const logs::EdiLog log = logs::readEdi(bytes);
        const logs::EdiScore score = logs::scoreEdi(log);
        ASSERT_EQ(score.rows.size(), 1u);
        EXPECT_EQ(score.rows[0].flag, QsoFlag::badLocator) << own;
        EXPECT_EQ(score.problems.size(), 1u) << own;
        EXPECT_FALSE(logs::claimsAgree(log, score));
    }
}

// The rewrite changes the QSO points, CQSOP, CToSc and CODXC and nothing else:
// the expected bytes are the input with exactly those fields edited.
TEST(EdiRewrite, ChangesOnlyTheScoredFieldsInEveryLineEnd) {
    for (const std::string end : {"\r\n", "\n"}) {
        const std::string bytes = logs_test::sampleLog(end);
        const logs::EdiLog log = logs::readEdi(bytes);
        const logs::EdiScore score = logs::scoreEdi(log);
        const std::string jo56 = std::to_string(logs::computedPoints(score, score.rows[5]));
        std::string expected = bytes;
        const auto replace = [&expected](const std::string& from, const std::string& to) {
            const std::size_t at = expected.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            expected.replace(at, from.size(), to);
        };
        replace("CQSOP=1000", "CQSOP=" + std::to_string(score.computedTotal));
        // CToSc was the QSO points (no other multiplier): it follows them.
        replace("CToSc=1000", "CToSc=" + std::to_string(score.computedTotal));
        // CODXC in the writers' rounding, truncated + 1 as the points.
        replace("CODXC=DL1XX;JO62QM;300", "CODXC=DL1XX;JO62QM;393");
        replace(";JO62QM;600;", ";JO62QM;786;");
        replace(";JO6;10;", ";JO6;0;");
        replace(";jo56;300;", ";jo56;" + jo56 + ";");
        EXPECT_EQ(logs::rewriteEdi(bytes, log, score), expected);
    }
}

TEST(EdiRewrite, ALogWithoutLineEndAtTheEndOrWithEmptyPoints) {
    const std::string bytes =
        "[REG1TEST;1]\nPWWLo=JO55WW\nCQSOP=\n[QSORecords;1]\n"
        "260704;1400;OZ2DEF;1;59;001;59;001;;JO65FR;;;N;;";
    const logs::EdiLog log = logs::readEdi(bytes);
    const logs::EdiScore score = logs::scoreEdi(log);
    EXPECT_EQ(logs::rewriteEdi(bytes, log, score),
              "[REG1TEST;1]\nPWWLo=JO55WW\nCQSOP=44\n[QSORecords;1]\n"
              "260704;1400;OZ2DEF;1;59;001;59;001;;JO65FR;44;;N;;");
}

// Without a usable own locator nothing can be computed: the rewrite must not
// put zeros over every claim the log makes, it hands the log back as it is.
TEST(EdiRewrite, AnUnknownOwnLocatorKeepsEveryClaim) {
    for (const char* own : {"PWWLo=JO55W", "PCall=OZ1ABC"}) {
        const std::string bytes = logs_test::joined(
            {"[REG1TEST;1]", own, "CQSOP=132", "CODXC=OZ2DEF;JO65FR;43", "[QSORecords;2]",
             "260704;1400;OZ2DEF;1;59;001;59;001;;JO65FR;44;;N;;", "260704;1405;OZ3GHI;1;59;002;59;001;;JO65;88;;N;;"},
            "\r\n");
        const logs::EdiLog log = logs::readEdi(bytes);
        const logs::EdiScore score = logs::scoreEdi(log);
        EXPECT_EQ(logs::rewriteEdi(bytes, log, score), bytes) << own;
    }
}

// Whatever --rewrite writes, --edi reads back with every claim agreeing:
// the QSO points, CQSOP (a refused line counted as it claims) and CODXC; and
// a second rewrite changes nothing.
TEST(EdiRewrite, ARewrittenLogReadsBackWithEveryClaimAgreeing) {
    for (const std::string& bytes :
         {logs_test::contestLog(10000), logs_test::sampleLog("\r"), logs_test::sampleLog("\n")}) {
        const logs::EdiLog log = logs::readEdi(bytes);
        const logs::EdiScore score = logs::scoreEdi(log);
        ASSERT_GT(score.differingRows, 0u);
        const std::string rewritten = logs::rewriteEdi(bytes, log, score);
        const logs::EdiLog again = logs::readEdi(rewritten);
        const logs::EdiScore rescored = logs::scoreEdi(again);
        EXPECT_EQ(rescored.differingRows, 0u);
        EXPECT_FALSE(rescored.totalDiffers) << rescored.claimedTotal << " " << rescored.computedTotal;
        EXPECT_EQ(rescored.computedTotal, score.computedTotal);
        const logs::EdiRewritePlan plan = logs::planRewrite(again, rescored);
        EXPECT_TRUE(plan.bestDx.empty()) << plan.bestDx;
        EXPECT_FALSE(plan.writeTotal);
        EXPECT_EQ(logs::rewriteEdi(rewritten, again, rescored), rewritten);
    }
    // The 10^4-QSO log: multiplier 4, duplicates, refused lines that claim.
    const std::string bytes = logs_test::contestLog(10000);
    const logs::EdiLog log = logs::readEdi(bytes);
    const logs::EdiScore score = logs::scoreEdi(log);
    EXPECT_EQ(score.multiplier, 4);
    EXPECT_GT(score.refusedClaims, 0);
    EXPECT_TRUE(score.refusedClaimsKnown);
    EXPECT_TRUE(log.problems.empty()) << log.problems[0].text;
    EXPECT_TRUE(score.problems.empty()) << score.problems[0].text;
}

// Distinct locators are counted alike in a small log (codes sorted) and in
// one large enough for the table of all codes: case does not count, a
// 4-character locator is not the 6-character one inside it.
TEST(EdiScoring, DistinctLocatorsInSmallAndLargeLogs) {
    const char* locators[] = {"JO65FR", "jo65fr", "JO65", "jo65", "JO62QM", "AA00AA", "RR99XX", "RR99", "JO55WW"};
    for (const std::size_t qsos : {std::size_t{9}, std::size_t{700000}}) {
        std::string bytes = "[REG1TEST;1]\nPWWLo=JO55WW\n[QSORecords;" + std::to_string(qsos) + "]\n";
        bytes.reserve(bytes.size() + qsos * 48);
        for (std::size_t i = 0; i < qsos; ++i) {
            bytes += std::string("260704;1400;X;1;59;1;59;1;;") + locators[i % std::size(locators)] + ";;;N;;\n";
        }
        const logs::EdiLog log = logs::readEdi(bytes);
        EXPECT_EQ(logs::scoreEdi(log).distinctLocators, 7u) << qsos;
    }
}

// Outside input: any bytes are read, scored and rewritten without a crash,
// and a rewrite keeps the length of everything it does not score.
TEST(EdiRobustness, MutatedLogsNeverBreakTheReader) {
    const std::string base = logs_test::sampleLog();
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = base;
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % (bytes.size() + 1);
            switch (random() % 3) {
                case 0: bytes.insert(at, 1, static_cast<char>(random() % 256)); break;
                case 1:
                    if (at < bytes.size()) bytes.erase(at, 1 + random() % 20);
                    break;
                default:
                    if (at < bytes.size()) bytes[at] = "\r\n;=[]D0"[random() % 8];
                    break;
            }
        }
        const logs::EdiLog log = logs::readEdi(bytes);
        const logs::EdiScore score = logs::scoreEdi(log);
        const std::string rewritten = logs::rewriteEdi(bytes, log, score);
        // Reading the rewrite gives the same records and computed points.
        const logs::EdiLog again = logs::readEdi(rewritten);
        ASSERT_EQ(again.records.size(), log.records.size());
        const logs::EdiScore rescored = logs::scoreEdi(again);
        EXPECT_EQ(rescored.computedTotal, score.computedTotal);
        ASSERT_EQ(logs::rewriteEdi(rewritten, again, rescored), rewritten) << logs::shown(bytes, 4000);
    }
}

}  // namespace
