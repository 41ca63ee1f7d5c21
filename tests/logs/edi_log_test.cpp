/*
 * Reads small in-memory logs with readEdi and checks which faults go to the log's own problem list
 * and which stay with a single QSO record, with the line numbers both carry. Header values are
 * looked up with findHeader, and record text is split on demand by recordFields or judged by
 * recordFault, both given the log that holds the record. The last test leaves the reader aside and
 * feeds raw bytes to cellText and jsonText, which must agree on what counts as invalid UTF-8.
 */
#include "logs/edi_log.hpp"

#include <gtest/gtest.h>

#include <string>

#include "edi_fixture.hpp"
#include "logs/log_text.hpp"

namespace {

TEST(EdiLog, ReadsHeaderRemarksAndRecordsInBothLineEnds) {
    for (const std::string end : {"\r\n", "\n"}) {
        const std::string bytes = logs_test::sampleLog(end);
        const logs::EdiLog log = logs::readEdi(bytes);
        EXPECT_TRUE(log.problems.empty()) << log.problems[0].text;
        // Keywords match in any case. ASSERT stops the test here, before the next line would
        // dereference a null pointer.
        ASSERT_NE(logs::findHeader(log, "pwwlo"), nullptr);
        EXPECT_EQ(logs::findHeader(log, "PWWLo")->value, "JO55WW");
        EXPECT_EQ(logs::findHeader(log, "RName")->value, "S\xF8ren J\xF8rgensen");  // Latin-1, as it is
        EXPECT_EQ(logs::findHeader(log, "Tnx for the QSOs; 73"), nullptr);
        EXPECT_EQ(log.declaredRecords, 6);
        ASSERT_EQ(log.records.size(), 6u);
        EXPECT_EQ(log.records[0].lineNumber, 16u);
        EXPECT_EQ(logs::recordFields(log, log.records[0]).fields[logs::ediReceivedWwl], "JO65FR");
        EXPECT_EQ(logs::recordFields(log, log.records[2]).fields[logs::ediDuplicate], "D");
        // The cut line still takes its place as index 4, so later records keep their order.
        EXPECT_FALSE(log.records[4].wellFormed());
        EXPECT_EQ(logs::recordFields(log, log.records[5]).fields[logs::ediCall], "la1k");
    }
}

// The two kinds of fault in one log: five problems of the log itself, then one fault text per
// record. Reading goes on past the unknown section and the blank line, and stops taking records at
// [END;test], so AFTER is not among the six.
TEST(EdiLog, FaultsAreToldWithTheirLineAndTheRestIsRead) {
    const std::string bytes = logs_test::joined(
        {"REG1TEST", "PWWLo=JO55WW", "just some words", "[Bogus]", "[QSORecords;3]",
         "2607;1400;OZ2DEF;1;59;001;59;001;;JO65FR;44;;N;;", "260704;14:0;OZ2DEF;1;59;001;59;001;;JO65FR;44;;N;;",
         "260704;1400;;1;59;001;59;001;;JO65FR;44;;N;;", "260704;1400;OZ2DEF;1;59;001;59;001;;JO65FR;4x;;N;;",
         "260704;1400;OZ2DEF;1;59;001;59;001;;JO65FR;44;;N;;;extra", "",
         "260704;1400;OZ2DEF;1;59;001;59;001;;JO65FR;44;;N;;", "[END;test]",
         "260704;1400;AFTER;1;59;001;59;001;;JO65FR;44;;N;;"},
        "\r\n");
    const logs::EdiLog log = logs::readEdi(bytes);
    ASSERT_EQ(log.problems.size(), 5u);
    EXPECT_EQ(log.problems[0].lineNumber, 1u);
    EXPECT_EQ(log.problems[0].text, "not a REG1TEST log: the first line should be [REG1TEST;1]");
    EXPECT_EQ(log.problems[1].lineNumber, 1u);  // and, being no header line, refused as one
    EXPECT_EQ(log.problems[2].lineNumber, 3u);
    EXPECT_EQ(log.problems[2].text, "header line 'just some words' is not Keyword=value");
    EXPECT_EQ(log.problems[3].text, "unknown section '[Bogus]'");
    // The count mismatch is told at the section line that declares 3, not where the records end.
    EXPECT_EQ(log.problems[4].lineNumber, 5u);
    EXPECT_EQ(log.problems[4].text, "[QSORecords;3] but 6 QSO lines follow");
    const char* faults[] = {"date '2607' is not YYMMDD",
                            "time '14:0' is not HHMM",
                            "no call",
                            "QSO points '4x' are not a whole number",
                            "16 fields, expected 15 separated by ';'",
                            ""};
    ASSERT_EQ(log.records.size(), std::size(faults));
    for (std::size_t i = 0; i < std::size(faults); ++i)
        EXPECT_EQ(logs::recordFault(log, log.records[i]), faults[i]) << i;
    EXPECT_EQ(log.records[5].lineNumber, 12u);
}

// A log without QSO lines gives no records but at least one problem, even when its first line is
// right or it has no bytes at all.
TEST(EdiLog, EmptyAndTruncatedLogs) {
    for (const std::string& bytes : {std::string(), std::string("[REG1TEST;1]\r\n"), std::string("\r\n\r\n"),
                                     std::string("[REG1TEST;1]\nPWWLo=JO55WW\n[QSORecords;x]\n")}) {
        const logs::EdiLog log = logs::readEdi(bytes);
        EXPECT_FALSE(log.problems.empty()) << logs::shown(bytes);
        EXPECT_TRUE(log.records.empty());
    }
}

// Cells and JSON take log bytes by one rule: well-formed UTF-8 passes, and
// every sequence that is not UTF-8 (a Latin-1 letter, a cut character, a
// stray continuation byte) becomes one U+FFFD, counted. Control characters
// never reach a cell: a C1 control is one on a terminal (U+009B is CSI).
TEST(LogText, OneRuleForBytesThatAreNotUtf8) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        std::string bytes, cell, json;
        std::size_t replaced;
    };
    // Literals are split after some escapes because a hex escape takes every hex digit that
    // follows: "\x9B2J" would read the 2 as part of it. Replaced counts only invalid UTF-8. A
    // control character becomes '?' in a cell and adds nothing, while JSON escapes tab, ESC and
    // DEL but passes U+009B through as its two bytes.
    const Case cases[] = {
        {"S\xC3\xB8ren", "S\xC3\xB8ren", "\"S\xC3\xB8ren\"", 0},
        {"S\xF8ren", "S" + r + "ren", "\"S" + r + "ren\"", 1},  // Latin-1
        {"J\xF8rgen M\xFCller", "J" + r + "rgen M" + r + "ller", "\"J" + r + "rgen M" + r + "ller\"", 2},
        {"\xE2\x82", r, "\"" + r + "\"", 1},  // a cut character
        {"\xE2\x82"
         "A",
         r + "A", "\"" + r + "A\"", 1},
        {"\x9B"
         "2J",
         r + "2J", "\"" + r + "2J\"", 1},  // a stray byte
        {"\xC2\x9B"
         "2J",
         "?2J",
         "\"\xC2\x9B"
         "2J\"",
         0},  // U+009B, CSI
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\"\xC5\x81\xC3\xB3"
         "d\xC5\xBA\"",
         0},
        {"\xC0\xAF\xED\xA0\x80", r + r + r, "\"" + r + r + r + "\"", 3},  // overlong, surrogate
        {"a\tb\x1B[2J\r\n", "a?b?[2J??", "\"a\\u0009b\\u001b[2J\\u000d\\u000a\"", 0},
        {"a\"b\\c\x01\x7F", "a\"b\\c??", "\"a\\\"b\\\\c\\u0001\\u007f\"", 0},
    };
    for (const Case& c : cases) {
        // Separate counters, so a form that counts differently from the other fails on its own
        // line.
        std::size_t cellReplaced = 0, jsonReplaced = 0;
        EXPECT_EQ(logs::cellText(c.bytes, cellReplaced), c.cell) << logs::shown(c.bytes);
        EXPECT_EQ(logs::jsonText(c.bytes, jsonReplaced), c.json) << logs::shown(c.bytes);
        EXPECT_EQ(cellReplaced, c.replaced) << logs::shown(c.bytes);
        EXPECT_EQ(jsonReplaced, c.replaced) << logs::shown(c.bytes);
    }
}

}  // namespace
