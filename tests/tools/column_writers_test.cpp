// The table writers: a group of columns (flattened in tsv, an object in
// JSON, null when it has no value), a list cell and a row under a name.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "tools/qthcalc/columns.hpp"

namespace {

using namespace qthcalc;

constexpr Column bestColumns[] = {{"call"}, {"", true}};
constexpr Column columns[] = {{"qsos"}, {.name = "best", .members = bestColumns}, {"note"}, {"lines"}};

struct Case {
    const char* what;
    Format format;
    bool hasBest;
    const char* row;
};

TEST(QthcalcColumnWriters, GroupsListsAndNamedRowsInEveryTableForm) {
    std::string header;
    appendTableHeader(header, Format::tsv, columns, Units::mi);
    EXPECT_EQ(header, "qsos\tbest_call\tbest_mi\tnote\tlines\n");

    const Case cases[] = {
        {"tsv, a group with its cells", Format::tsv, true, "2\tOZ\xEF\xBF\xBDX\t1.5\t\t7,9\n"},
        {"tsv, a group without a value: an empty cell for each member", Format::tsv, false, "2\t\t\t\t7,9\n"},
        {"json, the group an object", Format::json, true,
         "{\"total\":{\"qsos\":2,\"best\":{\"call\":\"OZ\xEF\xBF\xBDX\",\"mi\":1.5},\"note\":null,\"lines\":[7,9]}}\n"},
        {"json, a group without a value is null", Format::json, false,
         "{\"total\":{\"qsos\":2,\"best\":null,\"note\":null,\"lines\":[7,9]}}\n"},
        {"text is the report's own", Format::text, true, ""},
    };
    for (const Case& c : cases) {
        // The list's items may hand on what the row holds so far: the
        // writers only append to it.
        std::string handedOn;
        const ListItems lines = [&handedOn](std::string& out) {
            out += "7";
            handedOn += out;
            out.clear();
            out += ",9";
        };
        const Cell best[] = {textCell("OZ\xF8X"), numberCell("1.5")};
        const Cell cells[] = {numberCell("2"), c.hasBest ? groupCell(best) : noCell(), textOrNone(""), listCell(lines)};
        std::string row;
        std::size_t replaced = 0;
        appendNamedTableRow(row, c.format, "total", columns, cells, Units::mi, replaced);
        EXPECT_EQ(handedOn + row, c.row) << c.what;
        EXPECT_EQ(replaced, c.hasBest && c.format != Format::text ? 1u : 0u) << c.what;
    }
}

TEST(QthcalcCellTexts, TextsOfARowStayValidTogether) {
    qthcalc::CellTexts texts;
    const std::string_view a = texts.shortest(7011.0);
    const std::string_view b = texts.shortest(167.16351f);
    const std::string_view c = texts.copy("midnight sun");
    EXPECT_EQ(a, "7011");
    EXPECT_EQ(b, "167.16351");
    EXPECT_EQ(c, "midnight sun");
}

// A row is written in one piece when its texts need no escaping; a text
// that needs any takes the escaping writer. Both ways must give the same
// bytes as the escaping writer alone, and count the replaced sequences.
struct RowCase {
    std::string_view name;
    std::string_view text;  // the text cell of the row
    std::string_view tsv;   // the row's tsv line
    std::string_view json;  // the row's JSON object
    std::size_t replaced;
};

// The columns of the row cases: a text, numbers in units, none, and a
// column that only JSON shows.
constexpr std::array<qthcalc::Column, 5> rowColumns = {{
    {"own"}, {"qrb", true}, {"excess", true}, {"in_sight"}, {"note", false, true},  // JSON only
}};

const RowCase rowCases[] = {
    {"plain", "JO22AA", "JO22AA\t7011\t\ttrue\n",
     "{\"own\":\"JO22AA\",\"qrb_km\":7011,\"excess_mi\":null,\"in_sight\":true,\"note\":\"x\"}\n", 0},
    {"blank and punctuation", "a b/c~", "a b/c~\t7011\t\ttrue\n",
     "{\"own\":\"a b/c~\",\"qrb_km\":7011,\"excess_mi\":null,\"in_sight\":true,\"note\":\"x\"}\n", 0},
    {"quote and backslash", "a\"b\\c", "a\"b\\c\t7011\t\ttrue\n",
     "{\"own\":\"a\\\"b\\\\c\",\"qrb_km\":7011,\"excess_mi\":null,\"in_sight\":true,\"note\":\"x\"}\n", 0},
    {"tab and delete", "a\tb\x7F", "a?b?\t7011\t\ttrue\n",
     "{\"own\":\"a\\u0009b\\u007f\",\"qrb_km\":7011,\"excess_mi\":null,\"in_sight\":true,\"note\":\"x\"}\n", 0},
    {"UTF-8", "Jos\xC3\xA9", "Jos\xC3\xA9\t7011\t\ttrue\n",
     "{\"own\":\"Jos\xC3\xA9\",\"qrb_km\":7011,\"excess_mi\":null,\"in_sight\":true,\"note\":\"x\"}\n", 0},
    {"not UTF-8", "a\xFF", "a\xEF\xBF\xBD\t7011\t\ttrue\n",
     "{\"own\":\"a\xEF\xBF\xBD\",\"qrb_km\":7011,\"excess_mi\":null,\"in_sight\":true,\"note\":\"x\"}\n", 1},
    {"empty", "", "\t7011\t\ttrue\n",
     "{\"own\":\"\",\"qrb_km\":7011,\"excess_mi\":null,\"in_sight\":true,\"note\":\"x\"}\n", 0},
};

TEST(QthcalcColumnWriters, RowsAreWrittenWithTheirTextsEscapedAsNeeded) {
    for (const RowCase& c : rowCases) {
        const std::array<qthcalc::Cell, 5> cells = {qthcalc::textCell(c.text), qthcalc::numberCell("7011"),
                                                    qthcalc::noCell(), qthcalc::numberCell("true"),
                                                    qthcalc::textCell("x")};
        std::string tsv = "before\n";
        std::size_t tsvReplaced = 0;
        qthcalc::appendTsvRow(tsv, rowColumns, cells, tsvReplaced);
        EXPECT_EQ(tsv, "before\n" + std::string(c.tsv)) << c.name;
        EXPECT_EQ(tsvReplaced, c.replaced) << c.name;
        // Every name in units takes the unit it is written with.
        std::size_t jsonReplaced = 0;
        std::string km;
        qthcalc::appendJsonObject(km, rowColumns, cells, qthcalc::Units::km, jsonReplaced);
        std::string expected(c.json);
        expected.replace(expected.find("excess_mi"), 9, "excess_km");
        EXPECT_EQ(km, expected) << c.name;
        std::string mi;
        qthcalc::appendJsonObject(mi, rowColumns, cells, qthcalc::Units::mi, jsonReplaced);
        expected = c.json;
        expected.replace(expected.find("qrb_km"), 6, "qrb_mi");
        EXPECT_EQ(mi, expected) << c.name;
        EXPECT_EQ(jsonReplaced, 2 * c.replaced) << c.name;
    }
}

// A writer made ready once for many rows gives each row the bytes of the
// writers above, whatever its texts, and rows one after another add up.
TEST(QthcalcColumnWriters, APreparedWriterGivesEveryRowTheBytesOfTheOneRowWriters) {
    for (const qthcalc::Format format : {qthcalc::Format::tsv, qthcalc::Format::json}) {
        for (const qthcalc::Units units : {qthcalc::Units::km, qthcalc::Units::mi}) {
            const qthcalc::TableRowWriter writer(format, rowColumns, units);
            std::string expected = "before\n";
            std::string written = "before\n";
            std::size_t expectedReplaced = 0;
            std::size_t writtenReplaced = 0;
            for (const RowCase& c : rowCases) {
                const std::array<qthcalc::Cell, 5> cells = {qthcalc::textCell(c.text), qthcalc::numberCell("7011"),
                                                            qthcalc::noCell(), qthcalc::numberCell("true"),
                                                            qthcalc::ownTextCell("x")};
                qthcalc::appendTableRow(expected, format, rowColumns, cells, units, expectedReplaced);
                writer.append(written, cells, writtenReplaced);
                EXPECT_EQ(written, expected) << c.name;
            }
            EXPECT_EQ(writtenReplaced, expectedReplaced);
        }
    }
}

// An own text is written as it is, in quotes in JSON; a cell of a
// group or a list in a prepared writer takes the general way.
TEST(QthcalcColumnWriters, OwnTextsGroupsAndListsThroughAPreparedWriter) {
    const qthcalc::ListItems lines = [](std::string& out) { out += "7,9"; };
    const Cell best[] = {ownTextCell("OZ1X"), numberCell("1.5")};
    const Cell cells[] = {numberCell("2"), groupCell(best), ownTextCell("JO22AA"), listCell(lines)};
    const struct {
        Format format;
        std::string_view row;
    } rows[] = {
        {Format::tsv, "2\tOZ1X\t1.5\tJO22AA\t7,9\n"},
        {Format::json, "{\"qsos\":2,\"best\":{\"call\":\"OZ1X\",\"mi\":1.5},\"note\":\"JO22AA\",\"lines\":[7,9]}\n"},
    };
    for (const auto& r : rows) {
        std::string out;
        std::size_t replaced = 0;
        TableRowWriter(r.format, columns, Units::mi).append(out, cells, replaced);
        EXPECT_EQ(out, r.row);
        std::string plain;
        const Cell plainCells[] = {numberCell("2"), noCell(), ownTextCell("JO22AA"), numberCell("3")};
        TableRowWriter(r.format, columns, Units::mi).append(plain, plainCells, replaced);
        EXPECT_EQ(plain, r.format == Format::tsv ? "2\t\t\tJO22AA\t3\n"
                                                 : "{\"qsos\":2,\"best\":null,\"note\":\"JO22AA\",\"lines\":3}\n");
        EXPECT_EQ(replaced, 0u);
    }
}

TEST(QthcalcColumnWriters, ARowLongerThanTheRoomOnTheStackIsWrittenWhole) {
    const std::array<qthcalc::Column, 2> noteColumns = {{{"note"}, {"qrb", true}}};
    for (const std::size_t length : {1000U, 1023U, 1024U, 5000U}) {
        const std::string note(length, 'x');
        const std::array<qthcalc::Cell, 2> cells = {qthcalc::textCell(note), qthcalc::numberCell("7011")};
        std::string tsv;
        std::string json;
        std::size_t replaced = 0;
        qthcalc::appendTsvRow(tsv, noteColumns, cells, replaced);
        qthcalc::appendJsonObject(json, noteColumns, cells, qthcalc::Units::km, replaced);
        EXPECT_EQ(tsv, note + "\t7011\n") << length;
        EXPECT_EQ(json, "{\"note\":\"" + note + "\",\"qrb_km\":7011}\n") << length;
    }
}

TEST(QthcalcColumnWriters, APreparedWriterTakesNamesOfAnyLength) {
    const std::array<qthcalc::Column, 3> longColumns = {{
        {"a_name_longer_than_thirty_two_bytes_in_all", true},
        {"x"},
        {"name_of_twenty_five_bytes", true},  // ,"name_of_twenty_five_bytes_km": fills the slot
    }};
    const std::array<qthcalc::Cell, 3> cells = {qthcalc::numberCell("1"), qthcalc::ownTextCell("JO22"),
                                                qthcalc::noCell()};
    std::string json;
    std::size_t replaced = 0;
    qthcalc::TableRowWriter(qthcalc::Format::json, longColumns, qthcalc::Units::km).append(json, cells, replaced);
    EXPECT_EQ(json,
              "{\"a_name_longer_than_thirty_two_bytes_in_all_km\":1,\"x\":\"JO22\","
              "\"name_of_twenty_five_bytes_km\":null}\n");
}

TEST(QthcalcColumnWriters, AnEmptyNameInUnitsIsTheUnitAlone) {
    const std::array<qthcalc::Column, 1> unitOnly = {{{"", true}}};
    const std::array<qthcalc::Cell, 1> cells = {qthcalc::numberCell("12.5")};
    std::string json;
    std::size_t replaced = 0;
    qthcalc::appendJsonObject(json, unitOnly, cells, qthcalc::Units::mi, replaced);
    EXPECT_EQ(json, "{\"mi\":12.5}\n");
}

}  // namespace
