// The table writers: a group of columns (flattened in tsv, an object in
// JSON, null when it has no value), a list cell and a row under a name.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
