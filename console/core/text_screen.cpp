/*
 * Keeps the page as one row-by-row array of character and attribute pairs, with a cursor, a
 * current attribute and a flag for a wrap still owed. Text enters at the cursor through write,
 * which calls lineEnd when that wrap falls due; pokeVideo changes cells directly and leaves cursor
 * and flag alone. Readers get single cells, or rows converted to UTF-8.
 */
#include "console/core/text_screen.hpp"

#include <algorithm>
#include <string_view>

#include "console/core/cp437.hpp"

namespace console {

namespace {

// Rows 1-24 are the scrolling region; row 25 stays where it is.
constexpr int scrollingRows = 24;
constexpr std::size_t videoBytes = std::size_t{2} * screenRows * screenColumns;

int clampRow(int row) { return std::clamp(row, 1, screenRows); }
int clampColumn(int column) { return std::clamp(column, 1, screenColumns); }

// Expects a position already in range: 1,1 gives 0, 2,1 gives 80 and 25,80 gives 1999, the last
// cell.
std::size_t cellIndex(int row, int column) {
    return static_cast<std::size_t>((row - 1) * screenColumns + (column - 1));
}

}  // namespace

TextScreen::TextScreen() { cells_.fill(Cell{}); }

void TextScreen::setColors(int foreground, int background) { attribute_ = makeAttribute(foreground, background); }

void TextScreen::setForeground(int foreground) {
    attribute_ = makeAttribute(foreground, attributeBackground(attribute_));
}

int TextScreen::foreground() const { return attributeForeground(attribute_); }

int TextScreen::background() const { return attributeBackground(attribute_); }

void TextScreen::clear() {
    cells_.fill(Cell{' ', attribute_});
    row_ = 1;
    column_ = 1;
    wrapPending_ = false;
}

void TextScreen::locate(int row, int column) {
    row_ = clampRow(row);
    column_ = clampColumn(column);
    // Drops a wrap still owed from column 80; otherwise the next character would go to column 1 of
    // the row below the one asked for.
    wrapPending_ = false;
}

int TextScreen::cursorRow() const { return row_; }

int TextScreen::cursorColumn() const { return column_; }

void TextScreen::setCursorVisible(bool visible) { cursorVisible_ = visible; }

bool TextScreen::cursorVisible() const { return cursorVisible_; }

void TextScreen::write(std::string_view cp437) {
    for (char byte : cp437) {
        // The wrap after column 80 happens only now that another character
        // comes, so a full 80-column row followed by a line end advances once.
        if (wrapPending_) lineEnd();
        // Control codes are stored as characters too, so a new line needs lineEnd.
        cells_[cellIndex(row_, column_)] = Cell{static_cast<std::uint8_t>(byte), attribute_};
        if (column_ == screenColumns) {
            wrapPending_ = true;
        } else {
            ++column_;
        }
    }
}

void TextScreen::lineEnd() {
    wrapPending_ = false;
    column_ = 1;
    if (row_ < scrollingRows) {
        ++row_;
        return;
    }
    // On row 24 or 25: rows 1-24 move up one, row 24 comes in blank.
    auto first = cells_.begin();
    auto scrollEnd = first + scrollingRows * screenColumns;
    // The ranges overlap; a forward copy is right because the destination starts before the
    // source.
    std::copy(first + screenColumns, scrollEnd, first);
    std::fill(scrollEnd - screenColumns, scrollEnd, Cell{' ', attribute_});
    row_ = scrollingRows;
}

void TextScreen::pokeVideo(std::size_t offset, std::uint8_t byte) {
    if (offset >= videoBytes) return;  // beyond the visible page
    // Two bytes a cell: offset 163 is the attribute of cell 81, row 2 column 2.
    Cell& target = cells_[offset / 2];
    if (offset % 2 == 0) {
        target.character = byte;
    } else {
        target.attribute = byte;
    }
}

const Cell& TextScreen::cell(int row, int column) const {
    return cells_[cellIndex(clampRow(row), clampColumn(column))];
}

std::string TextScreen::rowText(int row) const { return rowText(row, 1, screenColumns); }

std::string TextScreen::rowText(int row, int column, int length) const {
    std::string text;
    // Unlike cell, a row outside the screen is not clamped but gives empty text.
    if (row < 1 || row > screenRows) return text;
    int first = std::max(column, 1);
    // Counted from the column asked for, before clamping: column -1 with length 5 gives columns 1
    // to 3.
    int last = std::min(column + length - 1, screenColumns);  // inclusive
    for (int c = first; c <= last; ++c) {
        text += cp437ByteToUtf8(cells_[cellIndex(row, c)].character);
    }
    return text;
}

}  // namespace console
