// qthcalc --adif: DISTANCE and ANT_AZ for every QSO of a log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fake_io.hpp"

namespace {

using qthcalc_test::FakeStreams;

// A log as loggers write it: a header, records over several lines, fields of
// other programs, a Latin-1 name.
const std::string realLog =
    "ADIF export\r\n<ADIF_VER:5>3.1.4\r\n<PROGRAMID:7>SomeLog\r\n<EOH>\r\n"
    "<CALL:5>G4ABC <QSO_DATE:8>20260101 <TIME_ON:4>1200 <BAND:3>2m <MODE:3>SSB\r\n"
    "<NAME:6>J\xF8rgen <GRIDSQUARE:6>IO91WM <APP_SOMELOG_ID:3>417 <EOR>\r\n"
    "<CALL:5>K1ABC <QSO_DATE:8>20260101 <TIME_ON:4>1300 <GRIDSQUARE:8>FN42AA01 <GRIDSQUARE_EXT:2>AB <EOR>\r\n"
    "<CALL:4>W1AW <QSO_DATE:8>20260102 <TIME_ON:4>0100 <EOR>\r\n"
    "<CALL:5>DL1XX <GRIDSQUARE:4>JO62 <DISTANCE:3>999 <MY_GRIDSQUARE:6>JO22AA <EOR>\r\n";

// Each text goes in right after the first place its anchor is found, in the log as the earlier
// edits left it, so an anchor must be unique. Anchors that end in a blank put the new fields just
// before <EOR>.
std::string withInserted(std::string log, const std::vector<std::pair<std::string, std::string>>& edits) {
    for (const auto& [after, text] : edits) {
        const std::size_t at = log.find(after);
        EXPECT_NE(at, std::string::npos) << after;
        log.insert(at + after.size(), text);
    }
    return log;
}

// Binary mode keeps the CR LF ends and the Latin-1 byte as they are. The unnamed stream closes at
// the end of its statement, so the file is complete before its path is returned.
std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(QthcalcAdif, FillsEveryRecordItCanAndChangesNothingElse) {
    const std::string path = writeFile("real.adi", realLog);
    FakeStreams s;
    EXPECT_EQ(s.run({"--adif", path, "--own", "jo22aa"}), 0);
    EXPECT_EQ(s.error, "");
    // The W1AW record has no square and stays as it is. DL1XX gets only an azimuth, because its
    // DISTANCE of 999 is kept without --overwrite. In the K1ABC record the fields go to the end of
    // the record, not directly behind GRIDSQUARE.
    EXPECT_EQ(s.output, withInserted(realLog, {{"<APP_SOMELOG_ID:3>417 ", "<DISTANCE:3>292 <ANT_AZ:5>260.7 "},
                                               {"<GRIDSQUARE_EXT:2>AB ", "<DISTANCE:4>5601 <ANT_AZ:5>290.6 "},
                                               {"<MY_GRIDSQUARE:6>JO22AA ", "<ANT_AZ:4>81.5 "}}));
    // Without --own only the record with MY_GRIDSQUARE has an own station.
    FakeStreams noOwn;
    noOwn.input = realLog;
    EXPECT_EQ(noOwn.run({"--adif", "-"}), 0);
    EXPECT_EQ(noOwn.output, withInserted(realLog, {{"<MY_GRIDSQUARE:6>JO22AA ", "<ANT_AZ:4>81.5 "}}));
}

TEST(QthcalcAdif, OverwriteReplacesWhereTheFieldStands) {
    FakeStreams s;
    s.input = realLog;
    s.readSize = 7;  // the log arrives in small pieces
    EXPECT_EQ(s.run({"--adif=-", "--overwrite", "--edition=menu"}), 0);
    std::string expected = realLog;
    // 15 is the length of "<DISTANCE:3>999", tag and value. The corrected field stays in its old
    // place, while ANT_AZ, which the record lacked, is added at the end.
    expected.replace(expected.find("<DISTANCE:3>999"), 15, "<DISTANCE:3>612");
    expected = withInserted(expected, {{"<MY_GRIDSQUARE:6>JO22AA ", "<ANT_AZ:4>81.5 "}});
    EXPECT_EQ(s.output, expected);
}

TEST(QthcalcAdif, TablesForSpreadsheets) {
    FakeStreams tsv;
    tsv.input = realLog;
    EXPECT_EQ(tsv.run({"--adif", "-", "--own", "JO22AA", "--format=tsv", "--units=mi"}), 0);
    const std::string header =
        "call\tqso_date\ttime_on\town\tcorrespondent\tqrb_mi\town_azimuth\tcorrespondent_azimuth\n";
    EXPECT_EQ(tsv.output.substr(0, header.size()), header);
    // The miles come from the whole kilometres: 292 / 1.609344 = 181.4404. The azimuths are not
    // rounded as they are in the log, where this one is 260.7.
    EXPECT_NE(tsv.output.find("\nG4ABC\t20260101\t1200\tJO22AA\tIO91WM\t181.44038813330152\t260.66694600107866\t"),
              std::string::npos)
        << tsv.output;
    // A record without a square still gets its row, with the correspondent, the distance and both
    // azimuths left empty, so rows and records stay in step.
    EXPECT_NE(tsv.output.find("\nW1AW\t20260102\t0100\tJO22AA\t\t\t\t\n"), std::string::npos);

    FakeStreams json;
    json.input = realLog;
    EXPECT_EQ(json.run({"--adif", "-", "--format=json", "--long-path"}), 0);
    // The distance is the calculated 612, not the 999 that the record carries, and fields the
    // record lacks are null.
    EXPECT_NE(json.output.find("{\"record\":4,\"call\":\"DL1XX\",\"qso_date\":null,\"time_on\":null,\"own\":\"JO22AA\","
                               "\"correspondent\":\"JO62\",\"qrb_km\":612,\"own_azimuth\":81.47095622585516"),
              std::string::npos)
        << json.output;
    // The long way is the rest of the great circle in the opposite direction: 40030 - 612 = 39418
    // km, and 81.47 + 180 = 261.47 degrees.
    EXPECT_NE(json.output.find(",\"long_path_km\":39418,\"long_path_azimuth\":261.47095622585516}\n"),
              std::string::npos);
    // Without --own this record has no own station, so there is no distance either, though its own
    // fields are still given.
    EXPECT_NE(json.output.find("{\"record\":1,\"call\":\"G4ABC\",\"qso_date\":\"20260101\",\"time_on\":\"1200\","
                               "\"own\":null,\"correspondent\":\"IO91WM\",\"qrb_km\":null,"),
              std::string::npos);
}

// What a run tells beside the log: each kind counted once, at the end, on
// standard error; a bad length is a fault (status 1), the rest are notes.
TEST(QthcalcAdif, NotesAndFaultsAreCountedOnStandardError) {
    // The error text is compared in full in each case, so an unexpected extra note fails; the
    // output is compared only where one is given.
    struct Case {
        const char* what;
        std::string log;
        std::vector<std::string_view> args;
        int status;
        std::string output;  // empty: not checked
        std::string error;
    };
    // U+FFFD in UTF-8, the mark shown in place of bytes that cannot be decoded.
    const std::string r = "\xEF\xBF\xBD";
    // A tag with a bad length is passed over alone: the GRIDSQUARE behind it is still read, so
    // both records of that case are filled although the status is 1. In the tsv case C3 A9 is a
    // whole character and stays, while the lone F8 and the unfinished E2 82 become one mark each,
    // which makes the 2 in the note.
    const Case cases[] = {
        {"squares of blanks, as WSJT-X writes them",
         "<CALL:4>W1AW <GRIDSQUARE:1>  <EOR>\n<CALL:4>K1JT <GRIDSQUARE:4>FN20 <MY_GRIDSQUARE:1>  <EOR>\n",
         {"--adif=-"},
         0,
         "<CALL:4>W1AW <GRIDSQUARE:1>  <EOR>\n<CALL:4>K1JT <GRIDSQUARE:4>FN20 <MY_GRIDSQUARE:1>  <EOR>\n",
         "qthcalc: standard input: 2 records have a square of blanks (GRIDSQUARE or MY_GRIDSQUARE): taken as no "
         "square\n"},
        {"a stale azimuth where the path has none",
         "<CALL:4>W1AW <GRIDSQUARE:6>JO22AA <DISTANCE:3>612 <ANT_AZ:4>81.5 <EOR>\n",
         {"--adif=-", "--own=JO22AA", "--overwrite"},
         0,
         "<CALL:4>W1AW <GRIDSQUARE:6>JO22AA <DISTANCE:1>1 <EOR>\n",
         "qthcalc: standard input: 1 ANT_AZ removed: the same square or antipodes has no azimuth\n"},
        {"a wild length swallows nothing",
         "<CALL:99999999999>W1AW <GRIDSQUARE:6>IO91WM <EOR><CALL:+4>K1JT<GRIDSQUARE:4>FN20<EOR>",
         {"--adif=-", "--own=JO22AA"},
         1,
         "<CALL:99999999999>W1AW <GRIDSQUARE:6>IO91WM <DISTANCE:3>292 <ANT_AZ:5>260.7 <EOR>"
         "<CALL:+4>K1JT<GRIDSQUARE:4>FN20<DISTANCE:4>5901<ANT_AZ:5>290.9<EOR>",
         "qthcalc: standard input: record 1: the tag '<CALL:99999999999>' has no length of 0 to 1048576 bytes in "
         "digits: not taken as a field\n"
         "qthcalc: standard input: record 2: the tag '<CALL:+4>' has no length of 0 to 1048576 bytes in digits: "
         "not taken as a field\n"},
        {"bytes that are not UTF-8 in tsv",
         "<CALL:5>OZ\xF8XX<QSO_DATE:8>2026\xC3\xA9\xE2\x82<EOR>",
         {"--adif=-", "--format=tsv"},
         0,
         "call\tqso_date\ttime_on\town\tcorrespondent\tqrb_km\town_azimuth\tcorrespondent_azimuth\n"
         "OZ" +
             r + "XX\t2026\xC3\xA9" + r + "\t\t\t\t\t\t\n",
         "qthcalc: standard input: 2 byte sequences that are not UTF-8 shown as U+FFFD\n"},
        {"and in json, by the same rule",
         "<CALL:5>OZ\xF8XX<EOR>",
         {"--adif=-", "--format=json"},
         0,
         "{\"record\":1,\"call\":\"OZ" + r +
             "XX\",\"qso_date\":null,\"time_on\":null,\"own\":null,"
             "\"correspondent\":null,\"qrb_km\":null,\"own_azimuth\":null,\"correspondent_azimuth\":null}\n",
         "qthcalc: standard input: 1 byte sequence that is not UTF-8 shown as U+FFFD\n"},
    };
    for (const Case& c : cases) {
        FakeStreams s;
        s.input = c.log;
        // Five bytes at a time cut through tags and values, so the results must not depend on
        // where a read ends.
        s.readSize = 5;
        EXPECT_EQ(s.run(c.args), c.status) << c.what;
        if (!c.output.empty()) {
            EXPECT_EQ(s.output, c.output) << c.what;
        }
        EXPECT_EQ(s.error, c.error) << c.what;
    }
}

TEST(QthcalcAdif, BrokenLogsAndRefusedCommandLines) {
    FakeStreams truncated;
    // The last field announces 40 bytes and only two follow. The complete record before it must
    // still be filled, and the broken tail must come out unchanged.
    truncated.input = "<CALL:4>W1AW<GRIDSQUARE:6>IO91WM<EOR><CALL:40>K1";
    EXPECT_EQ(truncated.run({"--adif", "-", "--own", "JO22AA"}), 1);
    EXPECT_EQ(truncated.output, "<CALL:4>W1AW<GRIDSQUARE:6>IO91WM<DISTANCE:3>292<ANT_AZ:5>260.7<EOR><CALL:40>K1");
    EXPECT_NE(truncated.error.find("field 'CALL' runs past the end of the log"), std::string::npos);

    FakeStreams badSquare;
    badSquare.input = "<CALL:4>W1AW<GRIDSQUARE:4>ZZ99<EOR>";
    EXPECT_EQ(badSquare.run({"--adif", "-", "--own", "JO22AA"}), 1);
    // A square that is no locator leaves its record untouched, but the run still ends with status
    // 1.
    EXPECT_EQ(badSquare.output, badSquare.input);
    EXPECT_EQ(badSquare.error, "qthcalc: standard input: record 1: GRIDSQUARE 'ZZ99' is not a locator\n");

    // Output that cannot be written is the one fault told: the reading
    // stopped there, so the log's end was never reached, not missing.
    FakeStreams full;
    // Each record is 72 bytes, the blank before <EOR> being the comment's twentieth, so the log
    // has 144000 bytes. That is some 36 reads of 4096, enough to tell a run that stopped early
    // from one that read on to the end.
    for (int i = 0; i < 2000; ++i)
        full.input += "<CALL:4>W1AW <GRIDSQUARE:6>IO91WM <COMMENT:20>a comment of twenty <EOR>\n";
    full.readSize = 4096;
    full.failWrites = true;
    EXPECT_EQ(full.run({"--adif", "-", "--own", "JO22AA"}), 1);
    EXPECT_EQ(full.error, "qthcalc: cannot write the results to standard output\n");
    EXPECT_LT(full.position, full.input.size());  // it stopped reading

    // Each row pairs a command line with a text expected in its refusal. The names x and y are not
    // created here: those rows are about options that clash, not about opening files.
    const qthcalc_test::RefusedCase cases[] = {
        {{"--adif", "-", "--own", "JO22A"}, "--own locator 'JO22A': not a WW Locator"},
        {{"--adif", ::testing::TempDir() + "no-such.adi"}, "cannot open"},
        {{"--own", "JO22AA", "JO22AA", "IO91WM"}, "--own goes with --adif"},
        {{"--overwrite", "--edi", "x"}, "--overwrite goes with --adif"},
        {{"--adif", "x", "--edi", "y"}, "--edi and --adif do not go together"},
        {{"--adif", "x", "--map=m.svg"}, "--adif and --map do not go together"},
    };
    for (const qthcalc_test::RefusedCase& c : cases) qthcalc_test::expectRefused(c);
}

}  // namespace
