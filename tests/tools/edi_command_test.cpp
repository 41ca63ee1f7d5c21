// qthcalc --edi: contest logs scored on the command line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../logs/edi_fixture.hpp"
#include "fake_io.hpp"

namespace {

using qthcalc_test::FakeStreams;

// Binary mode keeps "\r\n" as written on every platform, which the byte-for-byte comparisons rely
// on. The stream is a temporary, so the file is flushed and closed before the path is returned.
std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

const std::string agreeingLog = logs_test::joined(
    {"[REG1TEST;1]", "PWWLo=JO55WW", "CQSOs=2;1", "CQSOP=45", "CODXC=OZ2DEF;JO65FR;43", "[QSORecords;2]",
     "260704;1400;OZ2DEF;1;59;001;59;001;;JO65FR;44;;N;;", "260704;1401;OZ3GHI;1;59;002;59;001;;JO55WW;1;;N;;"},
    "\r\n");

TEST(QthcalcEdi, AnAgreeingLogIsReportedWithStatusZero) {
    const std::string path = writeFile("agreeing.edi", agreeingLog);
    FakeStreams s;
    EXPECT_EQ(s.run({"--edi", path}), 0);
    EXPECT_EQ(s.error, "");
    // The complete report is compared, column widths included. Points are the whole km plus one,
    // so 43.2 km gives 44 and the own square, at 0.0 km, gives 1.
    EXPECT_EQ(s.output,
              "line   call         locator         km  claimed  computed  flag\n"
              "7      OZ2DEF       JO65FR        43.2       44        44  ok\n"
              "8      OZ3GHI       JO55WW         0.0        1         1  ok\n"
              "\n"
              "QSOs                    2 (2 scored)\n"
              "claimed QSO points      45 (CQSOP)\n"
              "computed QSO points     45\n"
              "best DX                 OZ2DEF JO65FR 43.2 km (CODXC OZ2DEF;JO65FR;43)\n"
              "locators                2\n"
              "rows that differ        0\n");
}

// A call may have 14 characters: its column still ends in a blank, so that
// the call never runs into the locator.
TEST(QthcalcEdi, ALongCallStaysApartFromTheLocator) {
    // The call column is 13 wide. SV9/DL1ABC/MM fills it with 13 characters, so a blank is added
    // and the rest of its row moves one place right; DL1ABC/P/MM1 has 12 and leaves its own blank.
    const std::string log = logs_test::joined(
        {"[REG1TEST;1]", "PWWLo=JO55WW", "[QSORecords;2]", "260704;1400;SV9/DL1ABC/MM;1;59;001;59;001;;JO65FR;44;;N;;",
         "260704;1401;DL1ABC/P/MM1;1;59;002;59;001;;JO55WW;1;;N;;"},
        "\n");
    FakeStreams s;
    s.input = log;
    // This header has no CQSOP and no CODXC: a claim that is absent is not a difference, and the
    // status stays 0.
    EXPECT_EQ(s.run({"--edi", "-"}), 0);
    EXPECT_NE(s.output.find("\n4      SV9/DL1ABC/MM JO65FR        43.2       44        44  ok\n"), std::string::npos)
        << s.output;
    EXPECT_NE(s.output.find("\n5      DL1ABC/P/MM1 JO55WW         0.0        1         1  ok\n"), std::string::npos);
}

// Nothing to correct: the rewrite is the log itself, byte for byte.
TEST(QthcalcEdi, RewriteOfAnAgreeingLogIsTheLogItself) {
    // A file name of its own keeps this test apart from the one above when both run at the same
    // time.
    const std::string path = writeFile("agreeing2.edi", agreeingLog);
    const std::string option = "--edi=" + path;
    FakeStreams s;
    // --rewrite stands before the log here and the log is joined with '=', so neither the order
    // nor the form of the options matters.
    EXPECT_EQ(s.run({"--rewrite", option}), 0);
    EXPECT_EQ(s.output, agreeingLog);
}

TEST(QthcalcEdi, DifferencesAndRefusedLinesGiveStatusOneInEveryFormat) {
    const std::string path = writeFile("sample.edi", logs_test::sampleLog());
    FakeStreams tsv;
    EXPECT_EQ(tsv.run({"--edi", path, "--format=tsv", "--units=mi"}), 1);
    // The distance column is named after the unit, so --units=mi changes the heading as well as
    // the numbers.
    EXPECT_EQ(tsv.output.substr(0, tsv.output.find('\n') + 1), "line\tcall\tlocator\tmi\tclaimed\tcomputed\tflag\n");
    // 392.2 km are 243.7 miles, but the points still come from km: 786 is twice 393, the 392 whole
    // km plus one.
    EXPECT_NE(tsv.output.find("\n17\tDL1XX\tJO62QM\t243.7\t600\t786\tdiffers\n"), std::string::npos) << tsv.output;
    // A refused line keeps its row with the five middle fields empty, so the flag stays in the
    // seventh column.
    EXPECT_NE(tsv.output.find("\n20\t\t\t\t\t\tbad-line\n"), std::string::npos);
    EXPECT_NE(tsv.output.find("\tdiffering_lines\n6\t3\t1000\t"), std::string::npos);
    EXPECT_EQ(tsv.output.substr(tsv.output.size() - 10), "\t17,19,21\n");
    EXPECT_NE(tsv.error.find(": line 20: 5 fields, expected 15 separated by ';'\n"), std::string::npos) << tsv.error;
    EXPECT_NE(tsv.error.find(": CQSOP claims 1000 QSO points, the QSOs give "), std::string::npos);

    FakeStreams json;
    EXPECT_EQ(json.run({"--format=json", "--edi", path}), 1);
    // A duplicate has null for its distance and computes to 0, which agrees with its claim of 0;
    // it is flagged as a duplicate, not as ok.
    EXPECT_NE(json.output.find("{\"line\":18,\"call\":\"OZ2DEF\",\"locator\":\"JO65FR\",\"km\":null,\"claimed\":0,"
                               "\"computed\":0,\"flag\":\"duplicate\"}\n"),
              std::string::npos)
        << json.output;
    EXPECT_NE(json.output.find("\n{\"summary\":{\"qsos\":6,\"scored\":3,\"claimed_points\":1000,"), std::string::npos);
}

// Latin-1 in a call (the best DX too) and in CODXC: each sequence that is
// not UTF-8 is shown as U+FFFD and counted, in every form, and told at the
// end; the rewrite keeps the bytes and has nothing to tell.
TEST(QthcalcEdi, BytesThatAreNotUtf8AreShownAsReplacementsAndCounted) {
    const std::string log = logs_test::joined(
        {"[REG1TEST;1]", "PWWLo=JO55WW", "CQSOs=2;1", "CQSOP=394", "CODXC=S\xD8REN;JO62QM;393", "[QSORecords;2]",
         "260704;1400;OZ\xE6X;1;59;001;59;001;;JO62QM;393;;N;;", "260704;1401;OZ3GHI;1;59;002;59;001;;JO55WW;1;;N;;"},
        "\n");
    const std::string r = "\xEF\xBF\xBD";
    // The log holds two such bytes but three are shown: the call in its own row, the same call
    // again as best DX, and the one in CODXC.
    const std::string told = "qthcalc: standard input: 3 byte sequences that are not UTF-8 shown as U+FFFD\n";
    struct Case {
        std::vector<std::string_view> args;
        std::string part;  // of the output
        bool told;         // the count is the last line of standard error
    };
    // CODXC names another call than the best QSO, so the rewrite replaces it, and the raw byte
    // \xE6 has to be carried from the QSO line into the header. The empty last field of the tsv
    // summary shows that a wrong CODXC is not counted as a differing line.
    const Case cases[] = {
        {{"--edi=-"}, "best DX                 OZ" + r + "X JO62QM 392.2 km (CODXC S" + r + "REN;JO62QM;393)\n", true},
        {{"--edi=-", "--format=tsv"},
         "\n2\t2\t394\t394\tOZ" + r + "X\tJO62QM\t392.2\tS" + r + "REN;JO62QM;393\t2\t\n",
         true},
        {{"--edi=-", "--format=json"},
         "{\"line\":7,\"call\":\"OZ" + r +
             "X\",\"locator\":\"JO62QM\",\"km\":392.2,\"claimed\":393,\"computed\":393,"
             "\"flag\":\"ok\"}\n",
         true},
        {{"--edi=-", "--format=json"},
         "\"best_dx\":{\"call\":\"OZ" + r + "X\",\"locator\":\"JO62QM\",\"km\":392.2},\"claimed_best_dx\":\"S" + r +
             "REN;JO62QM;393\"",
         true},
        {{"--edi=-", "--rewrite"}, "\nCODXC=OZ\xE6X;JO62QM;393\n[QSORecords;2]\n260704;1400;OZ\xE6X;", false},
    };
    for (const Case& c : cases) {
        FakeStreams s;
        s.input = log;
        s.run(c.args);
        EXPECT_NE(s.output.find(c.part), std::string::npos) << c.args.back() << "\n" << s.output;
        if (c.told) {
            // Without this the subtraction below would wrap around on a shorter text, and substr
            // would throw instead of the test failing with a message.
            ASSERT_GE(s.error.size(), told.size()) << s.error;
            // Only the end is compared, since other messages may come before the count.
            EXPECT_EQ(s.error.substr(s.error.size() - told.size()), told) << c.args.back() << "\n" << s.error;
        } else {
            EXPECT_EQ(s.error.find("U+FFFD"), std::string::npos) << s.error;
        }
    }
}

TEST(QthcalcEdi, StandardInputAndUnreadableLogs) {
    FakeStreams in;
    in.input = agreeingLog;
    EXPECT_EQ(in.run({"--edi", "-", "--rewrite"}), 0);
    EXPECT_EQ(in.output, agreeingLog);

    // An empty value in "--edi=" does not make the next argument the log. The rows with x.edi
    // expect a complaint about the command line, not about opening that file.
    const qthcalc_test::RefusedCase cases[] = {
        {{"--edi", ::testing::TempDir() + "no-such.edi"}, "cannot open"},
        {{"--edi", ::testing::TempDir()}, "it is a directory"},
        {{"--edi"}, "--edi needs a log file"},
        {{"--edi=", "x"}, "--edi needs a log file"},
        {{"--rewrite", "JO22AA", "IO91WM"}, "--rewrite goes with --edi"},
        {{"--edi", "x.edi", "JO22AA"}, "--edi takes no locators"},
        {{"--edi", "x.edi", "--batch"}, "--batch and --edi do not go together"},
    };
    for (const qthcalc_test::RefusedCase& c : cases) qthcalc_test::expectRefused(c);
    FakeStreams failing;
    failing.failReads = true;
    // A failed read gives 2, as a refused command line does; 1 is for a log that was read but has
    // differences or refused lines.
    EXPECT_EQ(failing.run({"--edi", "-"}), 2);
    EXPECT_NE(failing.error.find("cannot read standard input"), std::string::npos) << failing.error;
}

}  // namespace
