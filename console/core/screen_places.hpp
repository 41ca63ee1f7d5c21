// The words a program names the places of its 80x25 screen in: where a text
// or the cursor starts, a run of cells on one row, and a pair of text
// colours. Rows are 1-25 and columns 1-80; colours are the 16 PC text
// colours, foreground on background.
#pragma once

namespace console {

struct ColourPair {
    int foreground;
    int background;
};

// Where a text or the cursor starts.
struct Spot {
    int row;
    int column;
};

// A run of cells on one row: an entry field, a value cell, or the part of a
// box that a blanking covers.
struct Field {
    int row;
    int column;
    int width;
};

constexpr Spot startOf(const Field& field) { return {field.row, field.column}; }

}  // namespace console
