// The model of PC text video memory: 25 rows of 80 cells, a cursor and the
// current colours, with the write rules of the PC text screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;

// Attribute byte: background in bits 4-6, foreground in bits 0-3.
constexpr std::uint8_t makeAttribute(int foreground, int background) {
    return static_cast<std::uint8_t>(((background & 7) << 4) | (foreground & 15));
}
constexpr int attributeForeground(std::uint8_t attribute) { return attribute & 15; }
constexpr int attributeBackground(std::uint8_t attribute) { return (attribute >> 4) & 7; }

struct Cell {
    std::uint8_t character = ' ';  // CP437
    std::uint8_t attribute = makeAttribute(7, 0);
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

class TextScreen {
public:
    TextScreen();

    // Colours: foreground 0-15, background 0-7.
    void setColors(int foreground, int background);
    void setForeground(int foreground);  // keeps the background
    int foreground() const;
    int background() const;

    // Rows 1-25 blank in the current colours, cursor to 1,1.
    void clear();

    // Row 1-25, column 1-80; values outside are clamped.
    void locate(int row, int column);
    int cursorRow() const;     // 1-25
    int cursorColumn() const;  // 1-80
    void setCursorVisible(bool visible);
    bool cursorVisible() const;

    // Writes CP437 bytes at the cursor in the current colours. Past column 80
    // the wrap waits for the next character.
    void write(std::string_view cp437);
    // A line end: column 1 of the next row; on row 24 or 25 rows 1-24 scroll
    // up and the cursor stays at 24,1. Row 25 is never scrolled.
    void lineEnd();

    // Direct write into video memory at a byte offset: an even offset is a
    // character byte (the attribute stays), an odd one an attribute byte.
    void pokeVideo(std::size_t offset, std::uint8_t byte);

    const Cell& cell(int row, int column) const;  // 1-based
    // A row, or part of one, as UTF-8.
    std::string rowText(int row) const;
    std::string rowText(int row, int column, int length) const;

private:
    std::array<Cell, screenRows * screenColumns> cells_{};
    int row_ = 1;
    int column_ = 1;
    bool wrapPending_ = false;
    bool cursorVisible_ = false;
    std::uint8_t attribute_ = makeAttribute(7, 0);
};

}  // namespace console
