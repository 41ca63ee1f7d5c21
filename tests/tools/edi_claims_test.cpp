// qthcalc --edi on logs in the shapes real loggers write, and --rewrite
// keeping a log consistent with itself: the total is the sum of the points
// written, nothing that could not be computed is written over a claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "../logs/edi_fixture.hpp"
#include "fake_io.hpp"

namespace {

using qthcalc_test::FakeStreams;

// Own JO55WW: JO65FR is 43.17 km (44 points), JO62QM 392.2 km (393), the
// own square 1.
std::string qso(const char* call, const char* locator, const char* points, const char* tail = ";;N;;") {
    return std::string("260704;1400;") + call + ";1;59;001;59;001;;" + locator + ";" + points + tail;
}

std::string logWith(const std::vector<std::string>& header, const std::vector<std::string>& qsos,
                    const std::string& end = "\r\n") {
    std::string out = "[REG1TEST;1]" + end + "PWWLo=JO55WW" + end;
    for (const std::string& line : header) out += line + end;
    out += "[QSORecords;" + std::to_string(qsos.size()) + "]" + end;
    for (const std::string& line : qsos) out += line + end;
    return out;
}

struct EdiRun {
    int status;
    std::string output;
    std::string error;
};

EdiRun runOn(const std::string& log, std::vector<std::string_view> args) {
    FakeStreams s;
    s.input = log;
    args.insert(args.begin(), {"--edi", "-"});
    const int status = s.run(args);
    return {status, s.output, s.error};
}

const std::vector<std::string> agreeingQsos = {qso("OZ2DEF", "JO65FR", "44"), qso("DL1XX", "JO62QM", "393"),
                                               qso("OZ3GHI", "JO55WW", "1")};
const std::vector<std::string> agreeingHeader = {"CQSOs=3;1", "CQSOP=438", "CToSc=438", "CODXC=DL1XX;JO62QM;393"};

// Lines ended by a trailing ';' (an empty 16th field) or trailing blanks are
// taken: such a log agrees, and its rewrite is the log itself.
TEST(QthcalcEdiShapes, TrailingSeparatorsAndBlanksAreTaken) {
    const std::vector<std::string> qsos = {qso("OZ2DEF", "JO65FR", "44", ";;N;;;"),
                                           qso("DL1XX", "JO62QM", "393", ";;N;; \t"),
                                           qso("OZ3GHI", "JO55WW", "1", ";;N;;; ")};
    const std::string log = logWith(agreeingHeader, qsos);
    const EdiRun report = runOn(log, {});
    EXPECT_EQ(report.status, 0) << report.error;
    EXPECT_EQ(report.error, "");
    const EdiRun rewrite = runOn(log, {"--rewrite"});
    EXPECT_EQ(rewrite.status, 0) << rewrite.error;
    EXPECT_EQ(rewrite.output, log);
}

// A line of blanks in the header, one among the QSO lines and one at the end,
// as a hand edit leaves them.
std::string withBlankLines(std::string log) {
    log.insert(log.find("CQSOP="), " \r\n");
    log.insert(log.find("]\r\n", log.find("[QSORecords;")) + 3, "\t \r\n");
    return log + "  \r\n";
}

// The shapes of real files around a log that agrees: each is read without a
// fault, and rewritten byte for byte.
TEST(QthcalcEdiShapes, ByteOrderMarkLineEndsHeadersAndRemarks) {
    const std::string base = logWith(agreeingHeader, agreeingQsos);
    struct Case {
        const char* name;
        std::string log;
        const char* note;  // what standard error says, or "" for nothing
    };
    std::string crOnly = logWith(agreeingHeader, agreeingQsos, "\r");
    std::string remarks =
        logWith({"CQSOs=3;1", "CQSOP=438", "[Remarks]", "[see the web log] 73", "[no dupes]"}, agreeingQsos, "\n");
    const Case cases[] = {
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + base, ""},
        {"CR-only line ends", crOnly, ""},
        {"LF line ends", logWith(agreeingHeader, agreeingQsos, "\n"), ""},
        {"mail headers above the log",
         "From: OZ1ABC <oz1abc@example.org>\r\nSubject: log 432 MHz\r\nContent-Type: text/plain; charset=ISO-8859-1\r\n"
         "\r\n" +
             base,
         "lines 1-4 before [REG1TEST;1] skipped"},
        {"remarks that begin with '['", remarks, ""},
        {"a bracketed mail subject above the log", "Subject: [SPAM] log 432 MHz\r\n" + base,
         "line 1 before [REG1TEST;1] skipped"},
        {"blanks after header values",
         logWith({"CQSOs=3;1 ", "CQSOP=438\t", "CToSc=438 ", "CODXC=DL1XX;JO62QM;393  "}, agreeingQsos), ""},
        {"a misspelt identifier", "[REGITEST;1]" + base.substr(base.find("\r\n")), "misspelt"},
        {"lines of blanks only", withBlankLines(base), ""},
    };
    for (const Case& c : cases) {
        const EdiRun report = runOn(c.log, {});
        EXPECT_EQ(report.status, 0) << c.name << "\n" << report.error;
        if (*c.note == '\0') {
            EXPECT_EQ(report.error, "") << c.name;
        } else {
            EXPECT_NE(report.error.find(c.note), std::string::npos) << c.name << "\n" << report.error;
        }
        EXPECT_NE(report.output.find("\nrows that differ        0\n"), std::string::npos) << c.name << report.output;
        EXPECT_NE(report.output.find("QSOs                    3 (3 scored)\n"), std::string::npos) << c.name;
        const EdiRun rewrite = runOn(c.log, {"--rewrite"});
        EXPECT_EQ(rewrite.status, 0) << c.name;
        EXPECT_EQ(rewrite.output, c.log) << c.name;
    }
}

// A refused line keeps its claim, and the rewritten CQSOP counts it as
// claimed: the log written is the sum of its own QSO points.
TEST(QthcalcEdiRewrite, ARefusedLineKeepsItsClaimAndIsCountedInTheTotal) {
    const std::string refused = "2607;1405;DL1XX;1;59;002;59;001;;JO62QM;393;;N;;";
    const std::string log = logWith({"CQSOs=3;1", "CQSOP=434", "CToSc=434"},
                                    {qso("OZ2DEF", "JO65FR", "40"), refused, qso("OZ3GHI", "JO55WW", "1")});
    const EdiRun rewrite = runOn(log, {"--rewrite"});
    EXPECT_EQ(rewrite.status, 1);
    std::string expected = log;
    expected.replace(expected.find("CQSOP=434"), 9, "CQSOP=438");
    expected.replace(expected.find("CToSc=434"), 9, "CToSc=438");
    expected.replace(expected.find(";JO65FR;40;"), 11, ";JO65FR;44;");
    EXPECT_EQ(rewrite.output, expected);
    EXPECT_NE(rewrite.error.find(": line 8: date '2607' is not YYMMDD\n"), std::string::npos) << rewrite.error;
    EXPECT_NE(rewrite.error.find(": line 8: kept as it was; its claim of 393 QSO points is counted in CQSOP\n"),
              std::string::npos)
        << rewrite.error;
}

// A log written with ',' or tabs between the fields has every line refused,
// and what they claim cannot be told: CQSOP and CToSc keep their claims
// rather than taking 0.
TEST(QthcalcEdiRewrite, LinesWithoutSeparatorsLeaveTheTotalAsItWas) {
    for (const char separator : {',', '\t'}) {
        std::vector<std::string> qsos = agreeingQsos;
        for (std::string& line : qsos) std::replace(line.begin(), line.end(), ';', separator);
        const std::string log = logWith(agreeingHeader, qsos);
        const EdiRun rewrite = runOn(log, {"--rewrite"});
        EXPECT_EQ(rewrite.status, 1);
        EXPECT_EQ(rewrite.output, log) << rewrite.error;
        EXPECT_NE(rewrite.error.find(": line 8: kept as it was; its QSO points cannot be told"), std::string::npos)
            << rewrite.error;
    }
}

// Without its [QSORecords;N] line (left out or misspelt) the QSO lines are
// not read as QSOs: nothing is scored, and the log is written as it was
// rather than with CQSOP and CToSc of 0.
TEST(QthcalcEdiRewrite, ALogWithoutItsRecordsLineIsWrittenAsItWas) {
    const std::string log = logWith(agreeingHeader, agreeingQsos);
    const std::size_t records = log.find("[QSORecords;3]\r\n");
    for (const char* replacement : {"", "[QSORecord;3]\r\n"}) {
        const std::string broken = std::string(log).replace(records, 16, replacement);
        const EdiRun rewrite = runOn(broken, {"--rewrite"});
        EXPECT_EQ(rewrite.status, 1) << replacement;
        EXPECT_EQ(rewrite.output, broken) << replacement;
        EXPECT_NE(rewrite.error.find("nothing could be scored"), std::string::npos) << rewrite.error;
    }
}

// CToSc is the QSO points only where it equalled CQSOP; otherwise it holds
// other multipliers, and it is left with a word on standard error.
TEST(QthcalcEdiRewrite, TheClaimedScoreFollowsTheQsoPointsOnlyWhereItWasThem) {
    struct Case {
        const char* ctosc;
        const char* written;
        const char* note;
    };
    const Case cases[] = {
        {"CToSc=434", "CToSc=438", nullptr},
        {"CToSc=43400", "CToSc=43400", ": CToSc '43400' is not the claimed QSO points 434: left as it was\n"},
    };
    for (const Case& c : cases) {
        const std::string log =
            logWith({"CQSOs=3;1", "CQSOP=434", c.ctosc},
                    {qso("OZ2DEF", "JO65FR", "40"), qso("DL1XX", "JO62QM", "393"), qso("OZ3GHI", "JO55WW", "1")});
        const EdiRun rewrite = runOn(log, {"--rewrite"});
        EXPECT_EQ(rewrite.status, 0) << c.ctosc << rewrite.error;
        EXPECT_NE(rewrite.output.find(std::string("\r\n") + c.written + "\r\n"), std::string::npos) << c.ctosc;
        EXPECT_NE(rewrite.output.find("\r\nCQSOP=438\r\n"), std::string::npos) << c.ctosc;
        if (c.note == nullptr) {
            EXPECT_EQ(rewrite.error.find("CToSc"), std::string::npos) << rewrite.error;
        } else {
            EXPECT_NE(rewrite.error.find(c.note), std::string::npos) << rewrite.error;
        }
    }
}

// Writers round CODXC's km in their own ways: a CODXC naming the best QSO
// within one km of its distance is kept; another is written as the points are
// (truncated + 1).
TEST(QthcalcEdiRewrite, ClaimedBestDxInTheWritersRoundings) {
    struct Case {
        const char* codxc;
        const char* written;
    };
    const Case cases[] = {
        {"CODXC=DL1XX;JO62QM;392", "CODXC=DL1XX;JO62QM;392"}, {"CODXC=DL1XX;JO62QM;393", "CODXC=DL1XX;JO62QM;393"},
        {"CODXC=dl1xx;jo62qm;393", "CODXC=dl1xx;jo62qm;393"}, {"CODXC=DL1XX;JO62QM;395", "CODXC=DL1XX;JO62QM;393"},
        {"CODXC=OZ2DEF;JO65FR;44", "CODXC=DL1XX;JO62QM;393"}, {"CODXC=DL1XX;JO62QM", "CODXC=DL1XX;JO62QM;393"},
    };
    for (const Case& c : cases) {
        const std::string log = logWith({"CQSOs=3;1", "CQSOP=438", c.codxc}, agreeingQsos);
        const EdiRun rewrite = runOn(log, {"--rewrite"});
        EXPECT_EQ(rewrite.status, 0) << c.codxc;
        std::string expected = log;
        expected.replace(expected.find(c.codxc), std::string(c.codxc).size(), c.written);
        EXPECT_EQ(rewrite.output, expected) << c.codxc;
    }
}

// A log that needed correcting and was written whole gives 0, so that
// `qthcalc --edi log --rewrite > f && mv f log` replaces it.
TEST(QthcalcEdiRewrite, StatusZeroWhenTheLogWasWrittenWhole) {
    const std::string log = logWith({"CQSOP=1000"}, {qso("OZ2DEF", "JO65FR", "40"), qso("DL1XX", "JO62QM", "")});
    const EdiRun rewrite = runOn(log, {"--rewrite"});
    EXPECT_EQ(rewrite.status, 0) << rewrite.error;
    EXPECT_NE(rewrite.output.find("\r\nCQSOP=437\r\n"), std::string::npos) << rewrite.output;
    EXPECT_EQ(runOn(log, {}).status, 1);  // the report still says the claims differ
}

// Whatever --rewrite writes, --edi reads: a total of more than 9 digits is
// refused with the cause and nothing is written.
TEST(QthcalcEdiRewrite, TotalsBeyondNineDigitsAreRefused) {
    const std::string log = logWith({"CQSOs=3;9999999", "CQSOP=438"}, agreeingQsos);
    for (const char* format : {"--format=text", "--rewrite"}) {
        const EdiRun run = runOn(log, {format});
        EXPECT_EQ(run.status, 2) << format;
        EXPECT_EQ(run.output, "") << format;
        EXPECT_NE(run.error.find("QSO points of more than 999999999"), std::string::npos) << run.error;
    }
}

// 1.25 degrees along a meridian is exactly 139.0 km: 140 points, northwards
// and southwards alike. A CODXC naming that QSO (in its own case) with the
// km rounded down or as the points agrees, and the log is written back byte
// for byte.
TEST(QthcalcEdiScore, AWholeNumberOfKmScoresItsPoint) {
    for (const char* own : {"JN55KK", "JN56KQ"}) {
        const char* other = own[4] == 'K' && own[3] == '5' ? "JN56KQ" : "JN55KK";
        std::string log = logWith({"CQSOP=140"}, {qso("DL1XX", other, "140")});
        log.replace(log.find("JO55WW"), 6, own);
        const EdiRun report = runOn(log, {});
        EXPECT_EQ(report.status, 0) << own << "\n" << report.output;
        for (const char* km : {"139", "140"}) {
            const std::string codxc = std::string("CODXC=dl1xx;") + (other[3] == '6' ? "jn56kq;" : "jn55kk;") + km;
            std::string withBestDx = log;
            withBestDx.insert(withBestDx.find("CQSOP="), codxc + "\r\n");
            const EdiRun rewrite = runOn(withBestDx, {"--rewrite"});
            EXPECT_EQ(rewrite.status, 0) << own << " " << codxc;
            EXPECT_EQ(rewrite.output, withBestDx) << own << " " << codxc;
        }
    }
}

TEST(QthcalcEdiReport, AClaimedQsoCountThatDisagreesIsReported) {
    const EdiRun report = runOn(logWith({"CQSOs=5;1", "CQSOP=438"}, agreeingQsos), {});
    EXPECT_EQ(report.status, 1);
    EXPECT_NE(report.error.find(": line 3: CQSOs claims 5 QSOs, the log has 3 QSO lines\n"), std::string::npos)
        << report.error;
    // Loggers count the duplicates in CQSOs or leave them out: either agrees.
    for (const char* claimed : {"CQSOs=4;1", "CQSOs=3;1"}) {
        std::vector<std::string> qsos = agreeingQsos;
        qsos.push_back(qso("OZ2DEF", "JO65FR", "0", ";;N;;D"));
        const EdiRun dupes = runOn(logWith({claimed, "CQSOP=438"}, qsos), {});
        EXPECT_EQ(dupes.status, 0) << claimed << dupes.error;
    }
}

// Two logs in one folder must be told apart: the file is named in full.
TEST(QthcalcEdiReport, MessagesNameTheFileInFull) {
    const std::string name = ::testing::TempDir() + "contest-2026-07-04-432MHz-OZ1ABC-section-single-op.edi";
    std::ofstream(name, std::ios::binary) << logWith({"CQSOP=1"}, agreeingQsos);
    FakeStreams s;
    EXPECT_EQ(s.run({"--edi", name}), 1);
    EXPECT_NE(s.error.find("qthcalc: '" + name + "': CQSOP claims 1 QSO points"), std::string::npos) << s.error;
}

}  // namespace

namespace {

// The text report names the first 20 lines that differ and counts the rest;
// tsv and json keep every one.
TEST(QthcalcEdiReport, TheTextListOfDifferingLinesIsBounded) {
    std::vector<std::string> qsos(30, qso("OZ2DEF", "JO65FR", "40"));
    const std::string log = logWith({}, qsos);
    const EdiRun text = runOn(log, {});
    EXPECT_NE(text.output.find("\nrows that differ        30: lines 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, "
                               "17, 18, 19, 20, 21, 22, 23 and 10 more\n"),
              std::string::npos)
        << text.output;
    const EdiRun json = runOn(log, {"--format=json"});
    EXPECT_NE(json.output.find(",\"differing_lines\":[4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,"
                               "27,28,29,30,31,32,33]}}\n"),
              std::string::npos);
    const EdiRun tsv = runOn(log, {"--format=tsv"});
    EXPECT_NE(
        tsv.output.find("\t4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33\n"),
        std::string::npos);
}

}  // namespace

namespace {

// A log of thousands of broken lines gets a message for each of the first
// thousand and a count for the rest, also when rewritten.
TEST(QthcalcEdiReport, RefusedLinesBeyondAThousandAreCounted) {
    std::vector<std::string> qsos(1005, "x");
    const std::string log = logWith({"CQSOP=0"}, qsos);
    const EdiRun report = runOn(log, {"--format=tsv"});
    EXPECT_EQ(report.status, 1);
    EXPECT_NE(report.error.find(": line 1004: 1 field, expected 15 separated by ';'\n"), std::string::npos);
    EXPECT_EQ(report.error.find(": line 1005: "), std::string::npos);
    EXPECT_NE(report.error.find(": 5 more lines refused\n"), std::string::npos) << report.error.substr(0, 200);
    const EdiRun rewrite = runOn(log, {"--rewrite"});
    EXPECT_EQ(rewrite.status, 1);
    EXPECT_EQ(rewrite.output, log);
    EXPECT_NE(rewrite.error.find(": 5 more refused lines kept as they were\n"), std::string::npos);
}

}  // namespace
