/*
 * Drives a text screen of 25 rows by 80 columns, counted from 1, and reads the result back through
 * rowText, cell and the cursor getters. The cursor, the current colours and a wrap left pending
 * after column 80 last from call to call, so the order of locate, setColors and write decides each
 * outcome. Scroll tests start from numberedScreen and use rowStart to see which row's label landed
 * where. The video tests bypass the cursor and change single bytes of a cell by offset.
 */
#include "console/core/text_screen.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/core/cp437.hpp"

namespace console {
namespace {

// A screen whose rows 1-25 carry their own number at column 1, so that a
// scroll shows where each row went.
TextScreen numberedScreen() {
    TextScreen screen;
    for (int row = 1; row <= screenRows; ++row) {
        screen.locate(row, 1);
        screen.write("r" + std::to_string(row));
    }
    // The cursor is left just after "r25" on the bottom row, so callers locate before they write
    // or end a line.
    return screen;
}

// Reads three cells and cuts at the first blank: "r1 " gives "r1", while "r25" has no blank, so
// find returns npos and substr keeps it whole. A blank row gives an empty string.
std::string rowStart(const TextScreen& screen, int row) {
    std::string text = screen.rowText(row, 1, 3);
    return text.substr(0, text.find(' '));
}

struct LineEndCase {
    int fromRow;
    int cursorRowAfter;
    bool scrolls;
    // Lets GoogleTest print a failing parameter as, for example, "row 24 -> 24 scrolling".
    friend std::ostream& operator<<(std::ostream& out, const LineEndCase& c) {
        return out << "row " << c.fromRow << " -> " << c.cursorRowAfter << (c.scrolls ? " scrolling" : "");
    }
};

class LineEndTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndTest, MovesOrScrollsRowsOneToTwentyFour) {
    const LineEndCase c = GetParam();
    TextScreen screen = numberedScreen();
    // Column 40 makes the later check of column 1 prove that the line end returned the cursor.
    screen.locate(c.fromRow, 40);
    screen.lineEnd();
    EXPECT_EQ(screen.cursorRow(), c.cursorRowAfter);
    EXPECT_EQ(screen.cursorColumn(), 1);
    // In a scroll row 1's label is lost, rows 2 to 24 move up one and row 24 comes in blank.
    if (c.scrolls) {
        EXPECT_EQ(rowStart(screen, 1), "r2");
        EXPECT_EQ(rowStart(screen, 23), "r24");
        EXPECT_EQ(screen.rowText(24), std::string(80, ' '));
    } else {
        EXPECT_EQ(rowStart(screen, 1), "r1");
        EXPECT_EQ(rowStart(screen, 24), "r24");
    }
    EXPECT_EQ(rowStart(screen, 25), "r25");  // row 25 never moves
}

// Rows 1 and 23 are the ends of the range that only moves; 24 scrolls in place, and 25 scrolls too
// but puts the cursor up on row 24.
INSTANTIATE_TEST_SUITE_P(Rows, LineEndTest,
                         ::testing::Values(LineEndCase{1, 2, false}, LineEndCase{23, 24, false},
                                           LineEndCase{24, 24, true}, LineEndCase{25, 24, true}));

TEST(TextScreenWrite, WritesInCurrentColoursAndAdvances) {
    TextScreen screen;
    screen.setColors(15, 1);
    screen.locate(6, 16);
    screen.write("IO91");
    EXPECT_EQ(screen.rowText(6, 16, 4), "IO91");
    EXPECT_EQ(screen.cell(6, 16).attribute, makeAttribute(15, 1));
    EXPECT_EQ(screen.cell(6, 20).attribute, makeAttribute(7, 0));  // untouched
    // Four characters from column 16 fill 16 to 19, so the cursor rests on 20, whose cell still
    // has the initial colours 7 on 0.
    EXPECT_EQ(screen.cursorColumn(), 20);
}

TEST(TextScreenWrite, ForegroundAloneKeepsBackground) {
    TextScreen screen;
    screen.setColors(14, 4);
    screen.setForeground(10);
    EXPECT_EQ(screen.foreground(), 10);
    EXPECT_EQ(screen.background(), 4);
}

// Writing column 80 leaves the cursor there; only the next character moves it to column 1 of the
// following row.
TEST(TextScreenWrite, WrapWaitsForTheNextCharacter) {
    TextScreen screen;
    screen.locate(10, 79);
    screen.write("ab");
    EXPECT_EQ(screen.cursorRow(), 10);
    EXPECT_EQ(screen.cursorColumn(), 80);
    screen.write("c");
    EXPECT_EQ(screen.rowText(10, 79, 2), "ab");
    EXPECT_EQ(screen.rowText(11, 1, 1), "c");
    EXPECT_EQ(screen.cursorRow(), 11);
    EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST(TextScreenWrite, FullRowThenLineEndAdvancesOnce) {
    TextScreen screen;
    screen.locate(3, 1);
    screen.write(std::string(80, 'x'));
    // The wrap is still pending here, and the line end absorbs it: the cursor goes to row 4, not
    // 5.
    screen.lineEnd();
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreenWrite, FullRowTwentyFiveDoesNotScroll) {
    TextScreen screen = numberedScreen();
    screen.setColors(0, 0);
    screen.locate(25, 1);
    // Filling the bottom row to its last cell must leave rows 1 to 24 in place, which an immediate
    // wrap would scroll.
    screen.write(std::string(80, ' '));
    EXPECT_EQ(rowStart(screen, 1), "r1");
    EXPECT_EQ(screen.rowText(25), std::string(80, ' '));
    EXPECT_EQ(screen.cell(25, 80).attribute, makeAttribute(0, 0));
}

TEST(TextScreenWrite, WrapFromRowTwentyFiveScrollsLikeALineEnd) {
    TextScreen screen = numberedScreen();
    screen.locate(25, 80);
    // 'y' takes the last cell and 'z' forces the wrap: rows 1 to 24 scroll and 'z' lands on row
    // 24, while 'y' stays on row 25.
    screen.write("yz");
    EXPECT_EQ(screen.cell(25, 80).character, 'y');
    EXPECT_EQ(rowStart(screen, 1), "r2");
    EXPECT_EQ(screen.rowText(24, 1, 1), "z");
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST(TextScreenWrite, LocateCancelsAPendingWrap) {
    TextScreen screen;
    screen.locate(5, 80);
    screen.write("a");
    screen.locate(7, 3);
    screen.write("b");
    EXPECT_EQ(screen.rowText(7, 3, 1), "b");
    EXPECT_EQ(screen.rowText(6, 1, 1), " ");
}

TEST(TextScreenWrite, PositionsOutsideTheScreenAreClamped) {
    TextScreen screen;
    screen.locate(0, 99);
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 80);
    screen.locate(26, -4);
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreenClear, BlanksEveryRowInTheCurrentBackgroundAndHomes) {
    TextScreen screen = numberedScreen();
    screen.setColors(0, 7);
    screen.locate(12, 30);
    screen.clear();
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    for (int row = 1; row <= screenRows; ++row) {
        EXPECT_EQ(screen.rowText(row), std::string(80, ' ')) << "row " << row;
        for (int column = 1; column <= screenColumns; ++column) {
            // ASSERT rather than EXPECT, so a wrong attribute is reported once and not for up to
            // 2000 cells.
            ASSERT_EQ(screen.cell(row, column).attribute, makeAttribute(0, 7));
        }
    }
}

TEST(TextScreenClear, ScrollBringsInABlankRowInTheCurrentColours) {
    TextScreen screen = numberedScreen();
    screen.setColors(15, 1);
    screen.locate(24, 1);
    screen.lineEnd();
    EXPECT_EQ(screen.cell(24, 1).attribute, makeAttribute(15, 1));
}

TEST(TextScreenVideo, CharacterByteKeepsTheAttribute) {
    TextScreen screen;
    screen.setColors(10, 4);
    screen.locate(2, 6);
    // Covers columns 6 to 75, so the poked cell and both neighbours hold known blanks in 10 on 4.
    screen.write(std::string(70, ' '));
    // Row 2, column 9: offset 2 x (80 x 1 + 8).
    screen.pokeVideo(176, 'R');
    EXPECT_EQ(screen.cell(2, 9).character, 'R');
    EXPECT_EQ(screen.cell(2, 9).attribute, makeAttribute(10, 4));
    EXPECT_EQ(screen.cell(2, 8).character, ' ');
    EXPECT_EQ(screen.cell(2, 10).character, ' ');
}

TEST(TextScreenVideo, OddOffsetIsTheAttributeByte) {
    TextScreen screen;
    screen.locate(1, 1);
    screen.write("A");
    screen.pokeVideo(1, makeAttribute(14, 1));
    EXPECT_EQ(screen.cell(1, 1).character, 'A');
    EXPECT_EQ(screen.cell(1, 1).attribute, makeAttribute(14, 1));
}

TEST(TextScreenVideo, LastCellAndBeyondThePage) {
    TextScreen screen;
    const TextScreen before = screen;
    // 3998 is 2 x (80 x 24 + 79), the character byte of row 25, column 80; 4000 is the first
    // offset past the page.
    screen.pokeVideo(3998, 'Z');
    EXPECT_EQ(screen.cell(25, 80).character, 'Z');
    screen.pokeVideo(4000, 'Q');  // past the 80x25 page: nothing visible
    screen.pokeVideo(65535, 'Q');
    // Row 25 is left out because it now holds the 'Z'.
    for (int row = 1; row <= 24; ++row) EXPECT_EQ(screen.rowText(row), before.rowText(row));
}

TEST(TextScreenRowText, GivesUtf8OfTheCp437Cells) {
    TextScreen screen;
    screen.locate(18, 23);
    screen.write(utf8ToCp437("modalità ║°"));
    // Eleven cells, columns 23 to 33, though the text takes 15 bytes in UTF-8: the width counts
    // cells, not bytes.
    EXPECT_EQ(screen.rowText(18, 23, 11), "modalità ║°");
    EXPECT_EQ(screen.rowText(18, 78, 10), "   ");  // cut at column 80
}

}  // namespace
}  // namespace console
