/*
 * Sorts each character into blank, frame or other, and picks the row to hide from that. rowToHide
 * tries its tests from strictest to loosest, so a later pass runs only when the earlier ones found
 * no row. Nothing is remembered here: the caller passes the last choice back in as current.
 */
#include "console/core/row_view.hpp"

namespace console {

namespace {

bool isBlankCharacter(std::uint8_t c) { return c == ' ' || c == 0x00 || c == 0xFF; }
// The box-drawing lines, the shades and the blocks of CP437.
bool isFrameCharacter(std::uint8_t c) { return c >= 0xB0 && c <= 0xDF; }

int textCells(const TextScreen& screen, int row) {
    int count = 0;
    for (int column = 1; column <= screenColumns; ++column) {
        std::uint8_t c = screen.cell(row, column).character;
        if (!isBlankCharacter(c) && !isFrameCharacter(c)) ++count;
    }
    return count;
}

}  // namespace

bool rowIsBlank(const TextScreen& screen, int row) {
    // Column 1 sets the background for the whole row, so spaces that form a coloured bar over part
    // of it do not count as blank.
    int background = attributeBackground(screen.cell(row, 1).attribute);
    for (int column = 1; column <= screenColumns; ++column) {
        const Cell& cell = screen.cell(row, column);
        if (!isBlankCharacter(cell.character) || attributeBackground(cell.attribute) != background) return false;
    }
    return true;
}

bool rowIsFrameOnly(const TextScreen& screen, int row) {
    for (int column = 1; column <= screenColumns; ++column) {
        std::uint8_t c = screen.cell(row, column).character;
        if (!isBlankCharacter(c) && !isFrameCharacter(c)) return false;
    }
    return true;
}

int rowToHide(const TextScreen& screen, std::optional<int> current) {
    auto allowed = [&](int row) { return !(screen.cursorVisible() && screen.cursorRow() == row); };
    // The looser test is enough here, so a row hidden as blank stays hidden when a box line is
    // drawn on it.
    if (current && allowed(*current) && rowIsFrameOnly(screen, *current)) return *current;
    for (int row = screenRows; row >= 1; --row)
        if (allowed(row) && rowIsBlank(screen, row)) return row;
    for (int row = screenRows; row >= 1; --row)
        if (allowed(row) && rowIsFrameOnly(screen, row)) return row;
    int best = screenRows;
    // One more than a full row, so the first allowed row always replaces the starting value; on a
    // tie the lower row stays.
    int bestCount = screenColumns + 1;
    for (int row = screenRows; row >= 1; --row) {
        int count = textCells(screen, row);
        if (allowed(row) && count < bestCount) {
            best = row;
            bestCount = count;
        }
    }
    return best;
}

}  // namespace console
