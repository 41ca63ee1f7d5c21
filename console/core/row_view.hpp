// The 24-row view of the 25-row screen, for the many terminal windows that
// open at 80x24: one row is left out, chosen so that nothing the user must
// read or type into is lost.
#pragma once

#include <optional>

#include "console/core/text_screen.hpp"

namespace console {

// The row to leave out of a 24-row view. The row left out so far (current)
// stays out while it still has nothing to show; otherwise the choice is,
// from the bottom up, a blank row (blank characters on one background),
// then a row of frame characters only (the top or bottom line of a box),
// then the row with the fewest other characters. The row of a visible
// cursor is never left out: the user types there.
int rowToHide(const TextScreen& screen, std::optional<int> current);

// Nothing on the row but blanks of one background.
bool rowIsBlank(const TextScreen& screen, int row);
// Nothing on the row but blanks, lines and shades (CP437 0xB0-0xDF).
bool rowIsFrameOnly(const TextScreen& screen, int row);

// Where a screen row is on a terminal that leaves out hiddenRow (none:
// every row in its place).
constexpr int terminalRowOf(int row, std::optional<int> hiddenRow) {
    return hiddenRow && row > *hiddenRow ? row - 1 : row;
}

}  // namespace console
