/*
 * Feeds small logs through the ADIF reader in pieces of chosen sizes and checks what comes out:
 * the records, the problems told, and above all that the joined output equals the input byte for
 * byte. One helper collects the reader's callbacks, and the later tests use the records it returns
 * as input for picking locators and for filling in distance and azimuth. Expected results are
 * whole strings, so a changed blank or line end fails a test as surely as a wrong value. The tests
 * share constants only, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "logs/adif_fill.hpp"
#include "logs/adif_reader.hpp"
#include "logs/log_text.hpp"

namespace {

// Tail of the message about a refused length; a test puts the place and the tag before it. The
// limit of 1048576 is 2^20 and is itself allowed: the cases below take 1048576 as a length and
// refuse 1048577.
const std::string badLength = " has no length of 0 to 1048576 bytes in digits: not taken as a field";

// Starts with text, so it has a header. The tags mix upper and lower case, and the two records
// differ in having blanks between fields or none. The 9 of APP_X_NOTE covers "a <EOR> b" (1 + 1 +
// 5 + 1 + 1), so the first <EOR> is data and the second ends the record. The line end after the
// last <eor> belongs to no record, yet it must come out again.
const std::string headerLog =
    "Exported by a logger\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:6>Logger <EOH>\r\n"
    "<CALL:5>G4ABC <qso_date:8>20260101 <Time_On:4>1200 <GRIDSQUARE:6>IO91WM <APP_X_NOTE:9>a <EOR> b <EOR>\r\n"
    "<CALL:5>K1ABC<GRIDSQUARE:8>FN42AA01<GRIDSQUARE_EXT:2>AB<MY_GRIDSQUARE:4>JO22<eor>\r\n";

// What a reader hands on, in order, and what it found.
struct Collected {
    std::string bytes;  // copies and records, joined
    std::vector<std::string> calls;
    std::vector<std::string> problems;
    std::vector<logs::AdifRecord> records;
    std::vector<std::string> recordBytes;
};

// The piece size must be above 0, or the loop would never advance. The last piece may be shorter,
// as substr stops at the end, and an empty log makes no feed call at all, only finish.
Collected readInPieces(const std::string& log, std::size_t piece) {
    Collected c;
    logs::AdifSink sink;
    sink.copy = [&c](std::string_view bytes) { c.bytes.append(bytes); };
    // Record bytes go into the same string as the copied bytes, so comparing that string with the
    // log also checks the order between the two callbacks. The lookup is by "call" while the logs
    // write CALL: names must match whatever their case.
    sink.record = [&c](const logs::AdifRecord& record) {
        c.bytes.append(record.bytes);
        c.calls.emplace_back(record.value("call"));
        c.records.push_back(record);
        c.recordBytes.emplace_back(record.bytes);
    };
    sink.problem = [&c](const std::string& text) { c.problems.push_back(text); };
    logs::AdifReader reader(sink);
    for (std::size_t i = 0; i < log.size(); i += piece) reader.feed(std::string_view(log).substr(i, piece));
    // Only here can the reader know that nothing more follows, so a field that runs past the end
    // or a last record without <EOR> depends on this call to be told.
    reader.finish();
    // The record views point into the reader's buffer: keep them on our copies.
    for (std::size_t i = 0; i < c.records.size(); ++i) c.records[i].bytes = c.recordBytes[i];
    // The views were set only after the last push, since a growing vector moves its strings. They
    // survive this return because a moved vector keeps its elements where they are. A copy of a
    // Collected would still have views into the strings of the one it was copied from.
    return c;
}

TEST(AdifReader, RecordsFieldsAndEveryByteInAnyPieces) {
    // Size 1 splits every tag and every value, 3 and 17 cut at shifting places, and the full size
    // hands the log over in one call. The results must not depend on it.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{17}, headerLog.size()}) {
        const Collected c = readInPieces(headerLog, piece);
        EXPECT_EQ(c.bytes, headerLog) << piece;
        EXPECT_EQ(c.calls, (std::vector<std::string>{"G4ABC", "K1ABC"})) << piece;
        EXPECT_TRUE(c.problems.empty()) << piece;
        ASSERT_EQ(c.records.size(), 2u);
        const logs::AdifRecord& first = c.records[0];
        EXPECT_EQ(first.number, 1u);
        EXPECT_EQ(first.value("QSO_DATE"), "20260101");
        EXPECT_EQ(first.value("time_on"), "1200");
        EXPECT_EQ(first.value("APP_X_NOTE"), "a <EOR> b");  // the length, not the text, ends the data
        EXPECT_EQ(first.bytes.substr(first.eorStart, 5), "<EOR>");
        EXPECT_EQ(first.bytes.substr(0, 7), "\r\n<CALL");  // the text after <EOH> belongs to the record
    }
}

// The log has no <EOH>, so a reader that looked for a header here would take both records as
// header text and give no calls.
TEST(AdifReader, NoHeaderWhenTheFirstByteIsATag) {
    const std::string log = "<CALL:4>W1AW<EOR><CALL:4>K1JT<GRIDSQUARE:4>FN20<EOR>";
    const Collected c = readInPieces(log, 5);
    EXPECT_EQ(c.bytes, log);
    EXPECT_EQ(c.calls, (std::vector<std::string>{"W1AW", "K1JT"}));
}

TEST(AdifReader, UnfinishedAndBrokenInputIsCopiedAndTold) {
    struct Case {
        std::string log;
        std::vector<std::string> calls;
        std::vector<std::string> problems;
    };
    // In the first case 40 bytes are announced and "K1JT<EOR>" has 9, so 31 are missing; the <EOR>
    // counts as data and the record stays open. A refused length leaves no field, so that log gets
    // one message where the accepted 1048576 gets two. A lone <EOR> is still a record, with an
    // empty call.
    const Case cases[] = {
        {"<CALL:4>W1AW<EOR><CALL:40>K1JT<EOR>",
         {"W1AW"},
         {"field 'CALL' runs past the end of the log (31 bytes missing)",
          "the last record has no <EOR>: copied unchanged"}},
        {"header without its end <ADIF_VER:5>3.1.4",
         {},
         {"the header has no <EOH>: the whole log was taken as a header"}},
        {"<CALL:4>W1AW <<<CALL:4>K1JT<EOR>", {"W1AW"}, {}},
        {"<CALL:1048577>", {}, {"record 1: the tag '<CALL:1048577>'" + badLength}},
        {"<CALL:1048576>",
         {},
         {"field 'CALL' runs past the end of the log (1048576 bytes missing)",
          "the last record has no <EOR>: copied unchanged"}},
        {"<CALL:000000000000000000004>W1AW<EOR>", {"W1AW"}, {}},  // leading zeros are digits
        {"", {}, {}},
        {"<EOR>", {""}, {}},
    };
    for (const Case& c : cases) {
        const Collected got = readInPieces(c.log, 2);
        EXPECT_EQ(got.bytes, c.log);
        EXPECT_EQ(got.calls, c.calls) << c.log;
        EXPECT_EQ(got.problems, c.problems) << c.log;
    }
}

// A length is the digits 0-9 alone, up to the longest record held: any other
// is told, and the tag is not a field (its data is read as the text between
// fields), so a wild length never swallows the records after it.
TEST(AdifReader, ALengthThatIsNotOneIsToldAndTheRestIsRead) {
    const char* lengths[] = {"-5", "+4", " 4", "4 ", "x", "", "1234567890123456", "99999999999", "4.0"};
    for (const char* length : lengths) {
        const std::string tag = std::string("<CALL:") + length + ">";
        // Only the "-5" round also breaks the header's tag, so one round checks that a bad length
        // in the header is told too and that <EOH> is still found after it.
        const std::string log = "header <ADIF_VER" + std::string(length[0] == '-' ? ":-5" : ":5") + ">3.1.4<EOH>" +
                                tag + "W1AW <GRIDSQUARE:4>FN31 <EOR><CALL:4>K1JT<EOR>";
        const Collected got = readInPieces(log, 3);
        EXPECT_EQ(got.bytes, log) << tag;
        // The first call is empty because W1AW, after the refused tag, is plain text between
        // fields. The record itself lives on with its GRIDSQUARE.
        EXPECT_EQ(got.calls, (std::vector<std::string>{"", "K1JT"})) << tag;
        ASSERT_EQ(got.records.size(), 2u) << tag;
        EXPECT_EQ(got.records[0].value("GRIDSQUARE"), "FN31") << tag;
        std::vector<std::string> problems = {"record 1: the tag " + logs::shown(tag) + badLength};
        // The header is read before record 1, so its message has to come first.
        if (length[0] == '-') problems.insert(problems.begin(), "the header: the tag '<ADIF_VER:-5>'" + badLength);
        EXPECT_EQ(got.problems, problems) << tag;
    }
}
TEST(AdifReader, ARecordTooLongToHoldIsCopiedUnchanged) {
    // Two fields of 600 kB: each a length a record may have, together too long.
    const std::string note(600000, 'x');
    // The first record comes to 1200047 bytes with its tags, against a limit of 1048576.
    const std::string log = "<CALL:4>W1AW<NOTES:600000>" + note + "<COMMENT:600000>" + note + "<EOR><CALL:4>K1JT<EOR>";
    const Collected c = readInPieces(log, 4096);
    EXPECT_EQ(c.bytes, log);
    EXPECT_EQ(c.calls, (std::vector<std::string>{"K1JT"}));
    ASSERT_EQ(c.problems.size(), 1u);
    EXPECT_EQ(c.problems[0], "record 1 is longer than 1 MiB: copied unchanged");
    // The record that was too long is not handed on but still counts, so the numbers in messages
    // match the places in the log.
    EXPECT_EQ(c.records[0].number, 2u);
}

// Outside input: whatever the bytes, the reader hands every one of them on
// exactly once, in order.
TEST(AdifReader, MutatedLogsLoseNoByte) {
    // The fixed seed gives the same edits on every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string log = headerLog + headerLog;
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            // The position may be one past the end, where an insert appends. The other two edits
            // skip it, as there is no byte there to erase or replace.
            const std::size_t at = random() % (log.size() + 1);
            switch (random() % 3) {
                case 0: log.insert(at, 1, static_cast<char>(random() % 256)); break;
                case 1:
                    if (at < log.size()) log.erase(at, 1 + random() % 12);
                    break;
                default:
                    // The 14 characters are the ones tags and lengths are made of, so these edits
                    // often make or break a tag; the modulus keeps the string's closing null out.
                    if (at < log.size()) log[at] = "<>:0123456789E"[random() % 14];
                    break;
            }
        }
        const Collected c = readInPieces(log, 1 + random() % 64);
        ASSERT_EQ(c.bytes, log);
        for (const logs::AdifRecord& r : c.records) {
            for (const logs::AdifField& f : r.fields) {
                // Offsets count from the start of the record's bytes and must stay in this order
                // even in a damaged log, since cutting out values and filling fields rely on them.
                ASSERT_LE(f.tagStart, f.dataStart);
                ASSERT_LE(f.dataStart, f.dataEnd);
                ASSERT_LE(f.dataEnd, r.eorStart);
            }
            ASSERT_LT(r.eorStart, r.bytes.size());
        }
    }
}

TEST(AdifLocators, SquaresExtensionsAndTheOwnDefault) {
    struct Case {
        const char* record;
        const char* ownDefault;
        const char* own;
        const char* correspondent;
        const char* problem;
    };
    // An extension is joined only to a locator of 8 characters, and only its first two count: AB12
    // gives AB, AY is dropped without a message, and IO91WM stays as it is. The default stands in
    // only where the record gives no own square, so even the short "JO" wins over JO22AA.
    const Case cases[] = {
        {"<GRIDSQUARE:6>io91wm<EOR>", "JO22AA", "JO22AA", "IO91WM", ""},
        {"<GRIDSQUARE:6>IO91WM<EOR>", "", "", "IO91WM", ""},
        {"<GRIDSQUARE:8>FN42AA01<GRIDSQUARE_EXT:2>ab<MY_GRIDSQUARE:2>JO<EOR>", "JO22AA", "JO", "FN42AA01AB", ""},
        {"<GRIDSQUARE:8>FN42AA01<GRIDSQUARE_EXT:4>AB12<EOR>", "", "", "FN42AA01AB", ""},
        {"<GRIDSQUARE:8>FN42AA01<GRIDSQUARE_EXT:2>AY<EOR>", "", "", "FN42AA01", ""},
        {"<GRIDSQUARE:6>IO91WM<GRIDSQUARE_EXT:2>AB<EOR>", "", "", "IO91WM", ""},
        {"<MY_GRIDSQUARE:8>JO22AA01<MY_GRIDSQUARE_EXT:2>CD<GRIDSQUARE:4>IO91<EOR>", "", "JO22AA01CD", "IO91", ""},
        {"<GRIDSQUARE:5>IO91W<EOR>", "JO22AA", "JO22AA", "", "GRIDSQUARE 'IO91W' is not a locator"},
        // An empty field holds no locator, as if it were not there: loggers
        // that write every field write <GRIDSQUARE:0> for an unknown one.
        {"<GRIDSQUARE:4>IO91<MY_GRIDSQUARE:0><EOR>", "JO22AA", "JO22AA", "IO91", ""},
        {"<GRIDSQUARE:0><GRIDSQUARE_EXT:0><MY_GRIDSQUARE:6>JO22AA<EOR>", "", "JO22AA", "", ""},
        // Blanks are no square either (WSJT-X writes <GRIDSQUARE:1> ).
        {"<GRIDSQUARE:1> <EOR>", "", "", "", ""},
        {"<GRIDSQUARE:4>IO91<MY_GRIDSQUARE:2>  <EOR>", "JO22AA", "JO22AA", "IO91", ""},
        {"<CALL:4>W1AW<EOR>", "JO22AA", "JO22AA", "", ""},
    };
    for (const Case& c : cases) {
        const Collected got = readInPieces(c.record, 100);
        ASSERT_EQ(got.records.size(), 1u) << c.record;
        const logs::AdifLocators l = logs::adifLocators(got.records[0], c.ownDefault);
        EXPECT_EQ(l.own, c.own) << c.record;
        EXPECT_EQ(l.correspondent, c.correspondent) << c.record;
        EXPECT_EQ(l.problem, c.problem) << c.record;
        // The expected flag is read from the case's own text: a length of 1 or 2 followed by that
        // many blanks. A length of 0 is an empty field and does not set it.
        EXPECT_EQ(l.blankSquare, std::string(c.record).find(":1> ") != std::string::npos ||
                                     std::string(c.record).find(":2>  ") != std::string::npos)
            << c.record;
    }
}

TEST(AdifFill, AddsBeforeEorKeepsOrReplacesWhereTheFieldStands) {
    struct Case {
        const char* record;
        bool overwrite;
        const char* filled;
    };
    // Added fields take over what stands before <EOR>: a blank, nothing, or a line end. A field
    // filled in place keeps its name's spelling, its type and the text after it, while its length
    // follows the new value: <distance:2:N>12 becomes <distance:4:N>5834.
    const Case cases[] = {
        {"<CALL:4>W1AW <GRIDSQUARE:4>FN31 <EOR>", false,
         "<CALL:4>W1AW <GRIDSQUARE:4>FN31 <DISTANCE:4>5834 <ANT_AZ:5>288.7 <EOR>"},
        {"<CALL:4>W1AW<GRIDSQUARE:4>FN31<EOR>", false,
         "<CALL:4>W1AW<GRIDSQUARE:4>FN31<DISTANCE:4>5834<ANT_AZ:5>288.7<EOR>"},
        {"<CALL:4>W1AW\r\n<EOR>", false, "<CALL:4>W1AW\r\n<DISTANCE:4>5834\r\n<ANT_AZ:5>288.7\r\n<EOR>"},
        {"<CALL:4>W1AW <distance:2:N>12 x <EOR>", false, "<CALL:4>W1AW <distance:2:N>12 x <ANT_AZ:5>288.7 <EOR>"},
        {"<CALL:4>W1AW <distance:2:N>12 x <Ant_Az:1>9<EOR>", true,
         "<CALL:4>W1AW <distance:4:N>5834 x <Ant_Az:5>288.7<EOR>"},
        {"<CALL:4>W1AW <DISTANCE:2>12 <ANT_AZ:1>9 <EOR>", false, "<CALL:4>W1AW <DISTANCE:2>12 <ANT_AZ:1>9 <EOR>"},
        // An empty field has no value to keep: it is filled where it stands.
        {"<CALL:4>W1AW <DISTANCE:0:N> <ANT_AZ:1>9 <EOR>", false, "<CALL:4>W1AW <DISTANCE:4:N>5834 <ANT_AZ:1>9 <EOR>"},
        {"<CALL:4>W1AW <ANT_AZ:0><EOR>", false, "<CALL:4>W1AW <ANT_AZ:5>288.7<DISTANCE:4>5834<EOR>"},
    };
    for (const Case& c : cases) {
        const Collected got = readInPieces(c.record, 100);
        ASSERT_EQ(got.records.size(), 1u) << c.record;
        EXPECT_EQ(logs::filledRecord(got.records[0], "5834", "288.7", c.overwrite), c.filled);
    }
    // A special path has no azimuth: only DISTANCE is written.
    const Collected same = readInPieces("<GRIDSQUARE:4>JO22<EOR>", 100);
    EXPECT_EQ(logs::filledRecord(same.records[0], "1", "", false), "<GRIDSQUARE:4>JO22<DISTANCE:1>1<EOR>");
}

// With overwrite an old ANT_AZ beside a new DISTANCE of a path that has no
// azimuth would contradict it: it goes, with the blanks after it.
TEST(AdifFill, OverwriteRemovesAnAzimuthThePathDoesNotHave) {
    struct Case {
        const char* record;
        bool overwrite;
        const char* filled;
    };
    const Case cases[] = {
        {"<GRIDSQUARE:4>JO22 <DISTANCE:3>612 <ANT_AZ:4>81.5 <EOR>", true, "<GRIDSQUARE:4>JO22 <DISTANCE:1>1 <EOR>"},
        {"<ANT_AZ:4>81.5\t<GRIDSQUARE:4>JO22\r\n<EOR>", true, "<GRIDSQUARE:4>JO22\r\n<DISTANCE:1>1\r\n<EOR>"},
        {"<GRIDSQUARE:4>JO22 <ANT_AZ:0><EOR>", true, "<GRIDSQUARE:4>JO22 <DISTANCE:1>1<EOR>"},
        // Every copy goes: a reader taking the last one would read the old azimuth.
        {"<GRIDSQUARE:4>JO22 <ANT_AZ:2>10 <ant_az:2>20 <EOR>", true, "<GRIDSQUARE:4>JO22 <DISTANCE:1>1 <EOR>"},
        // Without overwrite nothing the record has is touched.
        {"<GRIDSQUARE:4>JO22 <DISTANCE:3>612 <ANT_AZ:4>81.5 <EOR>", false,
         "<GRIDSQUARE:4>JO22 <DISTANCE:3>612 <ANT_AZ:4>81.5 <EOR>"},
    };
    for (const Case& c : cases) {
        const Collected got = readInPieces(c.record, 100);
        ASSERT_EQ(got.records.size(), 1u) << c.record;
        EXPECT_EQ(logs::filledRecord(got.records[0], "1", "", c.overwrite), c.filled) << c.record;
        // Each case holds an ANT_AZ, if only an empty one, so overwrite alone decides whether one
        // is removed. With an azimuth to write, as in the next check, the field is replaced and
        // nothing counts as removed.
        EXPECT_EQ(logs::removesAzimuth(got.records[0], "1", "", c.overwrite), c.overwrite) << c.record;
        EXPECT_FALSE(logs::removesAzimuth(got.records[0], "1", "81.5", c.overwrite)) << c.record;
    }
    const Collected twice = readInPieces("<GRIDSQUARE:4>JO22 <ANT_AZ:2>10 <ANT_AZ:2>20 <EOR>", 100);
    ASSERT_EQ(twice.records.size(), 1u);
    // The count is of copies, not of records: both fields go, so one record gives 2.
    EXPECT_EQ(logs::azimuthsRemoved(twice.records[0], "1", "", true), 2u);
}

TEST(AdifFill, OverwriteLeavesNoOldCopyOfARewrittenField) {
    const Collected got =
        readInPieces("<GRIDSQUARE:4>IO92 <DISTANCE:1>5 <DISTANCE:1>6 <ANT_AZ:1>1 <Ant_Az:1>2 <EOR>", 100);
    ASSERT_EQ(got.records.size(), 1u);
    // One field of each name is left with the new value, and the spare copy goes together with its
    // blank, so single blanks remain between the fields.
    EXPECT_EQ(logs::filledRecord(got.records[0], "347", "280.8", true),
              "<GRIDSQUARE:4>IO92 <DISTANCE:3>347 <ANT_AZ:5>280.8 <EOR>");
    // Without overwrite the record's own values all stay.
    EXPECT_EQ(logs::filledRecord(got.records[0], "347", "280.8", false),
              "<GRIDSQUARE:4>IO92 <DISTANCE:1>5 <DISTANCE:1>6 <ANT_AZ:1>1 <Ant_Az:1>2 <EOR>");
}

}  // namespace
