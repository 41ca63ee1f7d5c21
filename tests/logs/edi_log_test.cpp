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
        ASSERT_NE(logs::findHeader(log, "pwwlo"), nullptr);
        EXPECT_EQ(logs::findHeader(log, "PWWLo")->value, "JO55WW");
        EXPECT_EQ(logs::findHeader(log, "RName")->value, "S\xF8ren J\xF8rgensen");  // Latin-1, as it is
        EXPECT_EQ(logs::findHeader(log, "Tnx for the QSOs; 73"), nullptr);
        EXPECT_EQ(log.declaredRecords, 6);
        ASSERT_EQ(log.records.size(), 6u);
        EXPECT_EQ(log.records[0].lineNumber, 16u);
        EXPECT_EQ(logs::recordFields(log, log.records[0]).fields[logs::ediReceivedWwl], "JO65FR");
        EXPECT_EQ(logs::recordFields(log, log.records[2]).fields[logs::ediDuplicate], "D");
        EXPECT_FALSE(log.records[4].wellFormed());
        EXPECT_EQ(logs::recordFields(log, log.records[5]).fields[logs::ediCall], "la1k");
    }
}

TEST(EdiLog, FaultsAreToldWithTheirLineAndTheRestIsRead) {
    const std::string bytes = logs_test::joined({"REG1TEST",
                                                 "PWWLo=JO55WW",
                                                 "just some words",
                                                 "[Bogus]",
                                                 "[QSORecords;3]",
                                                 "2607;1400;OZ2DEF;1;59;001;59;001;;JO65FR;44;;N;;",
                                                 "260704;14:0;OZ2DEF;1;59;001;59;001;;JO65FR;44;;N;;",
                                                 "260704;1400;;1;59;001;59;001;;JO65FR;44;;N;;",
                                                 "260704;1400;OZ2DEF;1;59;001;59;001;;JO65FR;4x;;N;;",
                                                 "260704;1400;OZ2DEF;1;59;001;59;001;;JO65FR;44;;N;;;extra",
                                                 "",
                                                 "260704;1400;OZ2DEF;1;59;001;59;001;;JO65FR;44;;N;;",
                                                 "[END;test]",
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
    EXPECT_EQ(log.problems[4].lineNumber, 5u);
    EXPECT_EQ(log.problems[4].text, "[QSORecords;3] but 6 QSO lines follow");
    const char* faults[] = {"date '2607' is not YYMMDD", "time '14:0' is not HHMM", "no call",
                            "QSO points '4x' are not a whole number", "16 fields, expected 15 separated by ';'", ""};
    ASSERT_EQ(log.records.size(), std::size(faults));
    for (std::size_t i = 0; i < std::size(faults); ++i) EXPECT_EQ(logs::recordFault(log, log.records[i]), faults[i]) << i;
    EXPECT_EQ(log.records[5].lineNumber, 12u);
}

TEST(EdiLog, EmptyAndTruncatedLogs) {
    for (const std::string& bytes : {std::string(), std::string("[REG1TEST;1]\r\n"), std::string("\r\n\r\n"),
                                    std::string("[REG1TEST;1]\nPWWLo=JO55WW\n[QSORecords;x]\n")}) {
        const logs::EdiLog log = logs::readEdi(bytes);
        EXPECT_FALSE(log.problems.empty()) << logs::shown(bytes);
        EXPECT_TRUE(log.records.empty());
    }
}

TEST(LogText, JsonKeepsUtf8AndReadsOtherBytesAsLatin1) {
    EXPECT_EQ(logs::jsonText("S\xF8ren"), "\"S\xC3\xB8ren\"");
    EXPECT_EQ(logs::jsonText("S\xC3\xB8ren"), "\"S\xC3\xB8ren\"");
    EXPECT_EQ(logs::jsonText("a\"b\\c\x01\x7F"), "\"a\\\"b\\\\c\\u0001\\u007f\"");
    EXPECT_EQ(logs::jsonText("\xE2\x82"), "\"\xC3\xA2\xC2\x82\"");  // a cut sequence is Latin-1
    EXPECT_EQ(logs::cellText("a\tb\x1B[2J\r\n\xF8"), "a?b?[2J??\xF8");
}

// A byte 0x80-0x9F outside a UTF-8 character is a C1 control on an 8-bit
// terminal (0x9B is CSI there): it never reaches a cell, while UTF-8 names
// (whose continuation bytes may lie in that range) and Latin-1 letters pass.
TEST(LogText, CellsCarryNoEightBitControl) {
    struct Case {
        const char* bytes;
        const char* cell;
    };
    const Case cases[] = {
        {"\x9B" "2J", "?2J"},
        {"SP\x85", "SP?"},
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC5\x81\xC3\xB3" "d\xC5\xBA"},  // Lodz in UTF-8: 0x81 inside a character
        {"J\xF8rgen M\xFCller", "J\xF8rgen M\xFCller"},                 // Latin-1
        {"\xE2\x82", "\xE2?"},                                        // a cut sequence
    };
    for (const Case& c : cases) EXPECT_EQ(logs::cellText(c.bytes), c.cell) << c.bytes;
}

}  // namespace
