// The panel screen as it is drawn at start: every frame, label and title in
// place, relief colours, and no value in any cell.
#include <array>
#include <string>

#include "journey.hpp"

namespace quadri_test {
namespace {

// Builds the 25 by 80 picture of the start screen as text and compares the drawn screen with it,
// then checks the colours cell by cell. The fixture plays a journey before each test body and
// keeps the screen seen at the first step, so the bodies only read that capture. Rows and columns
// count from 1. The layout is written down twice, as strings in the picture and as numbers in the
// frame and label tables, so a change of position has to be made in both.
std::string repeat(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// Rows 2-16: the two data panels side by side inside the main frame.
std::string panelsRow(std::string_view own, std::string_view correspondent) {
    // The widths must add up to 80: 3 columns before the own panel, 36 for it, a gap of 2, 36 for
    // the other panel and 3 after it. That puts the own panel at column 4 and the correspondent's
    // at 4 + 36 + 2 = 42.
    return " │ " + std::string(own) + "  " + std::string(correspondent) + " │ ";
}
// A row of the main frame's inside with the given text from column 3.
std::string insideRow(std::string_view inside) { return " │" + std::string(inside) + "│ "; }

// This piece and the two below are 36 columns wide, like the panel frames, so they fit either side
// of panelsRow.
const std::string emptyPanel = "│" + blanks(34) + "│";
const std::string fieldsMiddle = "│ │             │  │             │ │";
const std::string fieldsBottom = "│ └─────────────┘  └─────────────┘ │";

// Element 0 is row 1. A list with too few strings would still compile and leave the last rows
// empty, so keep it at 25.
std::array<std::string, 25> drawnScreen() {
    // After the 2 columns of insideRow's margin and border, 30 blanks put the QRB frame at column
    // 33. With its 15 columns and 31 blanks the inside is 76 wide.
    const std::string qrbGap = blanks(30);
    return {
        " ┌" + repeat("─", 76) + "┐ ",
        panelsRow("┌────┤ Campo Dati Personale ├──────┐", "┌──┤ Campo Dati Corrispondente ├───┐"),
        panelsRow(emptyPanel, emptyPanel),
        panelsRow("│ ┌─WW Locator──┐  ┌───Azimut────┐ │", "│ ┌─WW Locator──┐  ┌───Azimut────┐ │"),
        panelsRow(fieldsMiddle, fieldsMiddle),
        panelsRow(fieldsBottom, fieldsBottom),
        panelsRow(emptyPanel, emptyPanel),
        panelsRow("│ ┌─Latitudine──┐  ┌─Longitudine─┐ │", "│ ┌─Latitudine──┐  ┌─Longitudine─┐ │"),
        panelsRow(fieldsMiddle, fieldsMiddle),
        panelsRow(fieldsBottom, fieldsBottom),
        panelsRow(emptyPanel, emptyPanel),
        panelsRow("│ ┌─Altitudine──┐  ┌──Orizzonte──┐ │", "│ ┌─Altitudine──┐  ┌──Orizzonte──┐ │"),
        panelsRow(fieldsMiddle, fieldsMiddle),
        panelsRow(fieldsBottom, fieldsBottom),
        panelsRow(emptyPanel, emptyPanel),
        panelsRow("└" + repeat("─", 34) + "┘", "└" + repeat("─", 34) + "┘"),
        insideRow(blanks(76)),
        insideRow(qrbGap + "┌─────QRB─────┐" + blanks(31)),
        insideRow(qrbGap + "│             │" + blanks(31)),
        insideRow(qrbGap + "└─────────────┘" + blanks(31)),
        insideRow(blanks(76)),
        insideRow(" ┌" + repeat("─", 72) + "┐ "),
        insideRow(" │" + blanks(72) + "│ "),
        insideRow(" └" + repeat("─", 72) + "┘ "),
        " └" + repeat("─", 76) + "┘ ",
    };
}

struct Frame {
    // Position and size include the border cells.
    int top, left, width, height;
    bool raised;
};

// Raised: light on the top and left, dark on the right and bottom; sunken
// the other way round. Only cells that hold a box character are looked at,
// so labels and titles on the top edges are skipped.
void expectRelief(const TextScreen& screen, const Frame& frame) {
    // Both ends are inclusive: the main frame, left 2 and width 78, ends at column 79.
    const int right = frame.left + frame.width - 1;
    const int bottom = frame.top + frame.height - 1;
    for (int row = frame.top; row <= bottom; ++row) {
        for (int column = frame.left; column <= right; ++column) {
            const bool border = row == frame.top || row == bottom || column == frame.left || column == right;
            // Compared as a string, since a box character takes several bytes in UTF-8.
            const std::string character = textAt(screen, row, column, 1);
            if (!border || (character != "─" && character != "│" && character != "┌" && character != "┐" &&
                            character != "└" && character != "┘"))
                continue;
            // The two shared corners go to different sides: top right counts as right, bottom left
            // counts as left.
            const bool topOrLeft = (row == frame.top && column != right) || column == frame.left;
            // Comparing the two flags swaps the colours for a sunken frame: its right and bottom
            // give false == false, hence bright white.
            const int expected = (topOrLeft == frame.raised) ? brightWhite : black;
            EXPECT_EQ(coloursAt(screen, row, column).foreground, expected)
                << "frame at " << frame.top << "," << frame.left << ": cell " << row << "," << column;
            EXPECT_EQ(coloursAt(screen, row, column).background, grey) << row << "," << column;
        }
    }
}

class PanelScreen : public Journey {
protected:
    // The screen as the banner's first step shows it, before any text.
    TextScreen drawn;
    void SetUp() override {
        // The look is queued first and takes place inside run, so drawn is filled only once run
        // has returned.
        look([this](const TextScreen& screen) { drawn = screen; });
        run();
    }
};

TEST_F(PanelScreen, ShowsEveryFrameLabelAndTitleWithEmptyValueCells) {
    const auto expected = drawnScreen();
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(textAt(drawn, row, 1, 80), expected[static_cast<std::size_t>(row - 1)]) << "row " << row;
}

TEST_F(PanelScreen, FramesShowTheirRelief) {
    // Only the main frame is raised. The cells start 2 columns inside their panel and 17 apart: 4
    // + 2 = 6, then 6 + 15 + 2 = 23.
    const Frame frames[] = {
        {1, 2, 78, 25, true},   {22, 4, 74, 3, false},  {2, 4, 36, 15, false}, {2, 42, 36, 15, false},
        {4, 6, 15, 3, false},   {4, 44, 15, 3, false},  {8, 6, 15, 3, false},  {8, 23, 15, 3, false},
        {8, 44, 15, 3, false},  {8, 61, 15, 3, false},  {12, 6, 15, 3, false}, {12, 23, 15, 3, false},
        {12, 44, 15, 3, false}, {12, 61, 15, 3, false}, {4, 23, 15, 3, false}, {4, 61, 15, 3, false},
        {18, 33, 15, 3, false},
    };
    for (const Frame& frame : frames) expectRelief(drawn, frame);
}

TEST_F(PanelScreen, LabelsAreBlackOnGreyAndTitlesBrightWhiteOnBlack) {
    struct Label {
        int row, column, length, foreground, background;
    };
    // The single cells in row 2 are the ┤ and ├ beside the titles, which expectRelief passes over
    // because they are not among its box characters.
    const Label labels[] = {
        {4, 8, 10, black, grey},         {4, 46, 10, black, grey}, {4, 27, 6, black, grey},
        {8, 25, 11, black, grey},        {12, 26, 9, black, grey}, {12, 64, 9, black, grey},
        {18, 39, 3, black, grey},        {2, 9, 1, black, grey},   {2, 32, 1, black, grey},
        {2, 45, 1, black, grey},         {2, 73, 1, black, grey},  {2, 10, 22, brightWhite, black},
        {2, 46, 27, brightWhite, black},
    };
    for (const Label& label : labels) {
        for (int column = label.column; column < label.column + label.length; ++column) {
            EXPECT_EQ(coloursAt(drawn, label.row, column).foreground, label.foreground) << label.row << "," << column;
            EXPECT_EQ(coloursAt(drawn, label.row, column).background, label.background) << label.row << "," << column;
        }
    }
}

TEST_F(PanelScreen, WholeScreenIsGreyWithTheCursorHidden) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // The same spans as the bright titles in the label table: 10 + 22 - 1 = 31 and 46 + 27
            // - 1 = 72.
            const bool title = row == 2 && ((column >= 10 && column <= 31) || (column >= 46 && column <= 72));
            if (!title) {
                EXPECT_EQ(coloursAt(drawn, row, column).background, grey) << row << "," << column;
            }
        }
    }
    EXPECT_FALSE(drawn.cursorVisible());
}

}  // namespace
}  // namespace quadri_test
