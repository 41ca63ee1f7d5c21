// The six help pages behind F1.
#include <vector>

#include "journey.hpp"
#include "qthmenu/help_pages.hpp"

namespace qthmenu_test {
namespace {

// A row of spaces counts as blank whatever its colours, so the colours of an empty row need a
// separate check with allColoured.
bool blankRow(const TextScreen& s, int row) { return textAt(s, row, 1, 80) == blanks(80); }

// The colours of the row's first non-blank cell.
Colours textColours(const TextScreen& s, int row) {
    for (int column = 1; column <= 80; ++column)
        if (s.cell(row, column).character != ' ') return coloursAt(s, row, column);
    // An all-blank row gives a pair that matches none of the expected colours, so a colour check
    // on a row that should carry text fails instead of passing by accident.
    return {-1, -1};
}

// Counts the leading spaces: text that starts in column 6 gives 5. A blank row runs the loop to
// column 81 and gives 80, so expecting a small indentation also proves that the row has text.
int indentation(const TextScreen& s, int row) {
    int column = 1;
    while (column <= 80 && s.cell(row, column).character == ' ') ++column;
    return column - 1;
}

// The prompt takes columns 1-19 and the blanks the other 61, so the text of the whole of row 25 is
// checked.
void expectFooter(const TextScreen& s) {
    EXPECT_EQ(textAt(s, 25, 1, 19), " Premi un tasto... ");
    EXPECT_TRUE(allColoured(s, 25, 1, 19, {10, 4}));
    EXPECT_EQ(textAt(s, 25, 20, 61), blanks(61));
    EXPECT_FALSE(s.cursorVisible());
}

using HelpPages = Journey;

TEST_F(HelpPages, FirstPageEndsScrolledByOneRow) {
    // The script ends after F1, so the run stops at the first page's own wait for a key and that
    // page is what the checks read.
    press(keys::f1);
    run();
    const TextScreen& s = screen();
    expectFooter(s);
    // Description on rows 1-5, credits on 7-15, licence on 16-22.
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(indentation(s, row), 1) << row;
        EXPECT_EQ(textColours(s, row), (Colours{7, 0})) << row;
    }
    EXPECT_TRUE(blankRow(s, 6));
    for (int row = 7; row <= 15; ++row) {
        // Blank rows between the credits have no text colour to compare. Rows 7 and 15 are checked
        // for text below, which pins both ends of the block.
        if (blankRow(s, row)) continue;
        EXPECT_EQ(textColours(s, row), (Colours{2, 0})) << row;
    }
    EXPECT_FALSE(blankRow(s, 7));
    EXPECT_FALSE(blankRow(s, 15));
    std::string licence;
    for (int row = 16; row <= 22; ++row) {
        EXPECT_FALSE(blankRow(s, row)) << row;
        EXPECT_EQ(textColours(s, row), (Colours{7, 0})) << row;
        // Rows are joined at their full 80 columns, padding included, so a phrase wrapped between
        // words onto the next row would normally not be found.
        licence += textAt(s, row, 1, 80);
    }
    // The licence block in white carries the licence conditions and the
    // disclaimer, not the green credits.
    EXPECT_NE(licence.find("licenza MIT"), std::string::npos) << licence;
    EXPECT_NE(licence.find("senza garanzia"), std::string::npos) << licence;
    EXPECT_TRUE(blankRow(s, 23));
    EXPECT_TRUE(blankRow(s, 24));
    EXPECT_TRUE(allColoured(s, 24, 1, 80, {7, 0}));
}

TEST_F(HelpPages, SecondPageCarriesTheHeadingAndTheOrnament) {
    // Escape turns the page here just as the other keys do; it neither leaves the help nor asks
    // about quitting.
    press(keys::f1).press(keys::escape);
    run();
    const TextScreen& s = screen();
    EXPECT_TRUE(blankRow(s, 1));
    EXPECT_EQ(textAt(s, 2, 1, 59), blanks(16) + "ISTRUZIONI PER L' USO DEL PROGRAMMA QTHMENU");
    EXPECT_EQ(textColours(s, 2), (Colours{2, 0}));
    EXPECT_EQ(textAt(s, 6, 1, 42), blanks(33) + "***   ***");
    EXPECT_EQ(textColours(s, 8), (Colours{7, 0}));
    EXPECT_EQ(indentation(s, 8), 5);
    EXPECT_EQ(indentation(s, 9), 2);
    expectFooter(s);
}

TEST_F(HelpPages, OptionListOnTheFourthPageIsGreenFromColumn18) {
    press(keys::f1);
    // Three keys turn pages 1, 2 and 3, which leaves the fourth on the screen.
    for (int page = 1; page < 4; ++page) type(" ");
    run();
    const TextScreen& s = screen();
    EXPECT_EQ(textAt(s, 4, 1, 30), blanks(17) + "1. WW LOCATOR");
    EXPECT_EQ(textAt(s, 5, 18, 25), "2. COORDINATE GEOGRAFICHE");
    EXPECT_EQ(textAt(s, 6, 18, 20), "3. CAMBIO WW LOCATOR");
    EXPECT_EQ(textAt(s, 7, 18, 7), "4. FINE");
    for (int row = 4; row <= 7; ++row) EXPECT_EQ(textColours(s, row), (Colours{2, 0})) << row;
}

// Pages 2-6 start with an empty line and end above row 24: no scroll.
struct PageLength {
    int page;
    int lines;
    friend void PrintTo(const PageLength& length, std::ostream* out) { *out << "page" << length.page; }
};

class UnscrolledPage : public Journey, public ::testing::WithParamInterface<PageLength> {};

TEST_P(UnscrolledPage, FillsItsRowsFromTheTop) {
    press(keys::f1);
    for (int page = 1; page < GetParam().page; ++page) press(keys::f10);
    run();
    const TextScreen& s = screen();
    const int lines = GetParam().lines;
    EXPECT_TRUE(blankRow(s, 1));
    EXPECT_FALSE(blankRow(s, 2));
    // The value is the row of the last text line and counts the empty first row: with 19, row 19
    // has text and rows 20-24 are blank.
    EXPECT_FALSE(blankRow(s, lines)) << "last line on row " << lines;
    for (int row = lines + 1; row <= 24; ++row) EXPECT_TRUE(blankRow(s, row)) << row;
    expectFooter(s);
}

INSTANTIATE_TEST_SUITE_P(Pages, UnscrolledPage,
                         ::testing::Values(PageLength{2, 19}, PageLength{3, 17}, PageLength{4, 23}, PageLength{5, 22},
                                           PageLength{6, 23}));

TEST_F(HelpPages, AfterTheSixthPageTheMainScreenIsDrawnAnewWithAnEmptyField) {
    // F1 interrupts a half-typed locator, then six different keys turn the six pages, the last one
    // bringing back the main screen. The three typed characters are dropped.
    type("jo2").press(keys::f1).type("a").press(keys::escape).press(keys::up).type(" ").press(keys::enter).type("z");
    run();
    EXPECT_EQ(text(2, 9, 1), "R");
    EXPECT_EQ(text(6, 13, 12), blanks(12));
    EXPECT_EQ(text(18, 27, 27), "Introduci il tuo WW LOCATOR");
    EXPECT_EQ(screen().cursorColumn(), 16);
    EXPECT_TRUE(allColoured(screen(), 25, 1, 80, {0, 0}));
    EXPECT_EQ(bells(), 0u);
}

// The lines that name the version carry the edition's version text, joined
// into them, and read exactly as written.
TEST(HelpTexts, VersionLinesReadExactly) {
    std::vector<std::string_view> versionLines;
    for (const qthmenu::HelpPage& page : qthmenu::helpPages())
        for (const qthmenu::HelpLine& line : page.lines)
            if (line.text.find("(v") != std::string_view::npos) versionLines.push_back(line.text);
    const std::vector<std::string_view> expected = {
        "                 RADIO BEAM POINTER (v1.44)  -  edizione a menu",
        "                  Radio Beam Pointer (v1.44) - edizione a menu",
        "         Radio Beam Pointer (v1.44), edizione a menu: software libero",
    };
    // The lines are gathered in page order, so the comparison covers their order and number as
    // well as their wording; one more line containing "(v" would fail it.
    EXPECT_EQ(versionLines, expected);
}

}  // namespace
}  // namespace qthmenu_test
