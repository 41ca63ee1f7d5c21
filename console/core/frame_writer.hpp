// Turns the screen model into terminal bytes: only the cells that changed
// since the last frame, a cursor move only where the next changed cell does
// not follow the last one written, colour sequences only for what changed,
// and CP437 shown as UTF-8. An unchanged frame is no bytes at all.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/core/colour_model.hpp"
#include "console/core/terminal_charset.hpp"
#include "console/core/text_screen.hpp"

namespace console {

struct TerminalStyle {
    // The terminal's colour count, when no colour model is given: 16 or
    // more gives bright foregrounds as SGR 90-97, 8 as bold; fewer is the
    // monochrome mode.
    int colours = 256;
    std::string showCursor = "\x1b[?25h";
    std::string hideCursor = "\x1b[?25l";
    std::optional<ColourModel> colourModel;
    // SGR 22 and 27 end bold and reverse alone; without them (vt100, ansi)
    // an attribute is ended by SGR 0 and the rest set again.
    bool endsAttributesAlone = true;
    // Writing the bottom right cell would scroll the terminal: it is put in
    // place by inserting a character before it (insertCharacter, ich1), or
    // left as it is where the terminal cannot insert.
    bool scrollsAtLastCell = false;
    std::string insertCharacter;
    // How the cells' characters are sent (UTF-8 unless the terminal's set
    // is an 8-bit one).
    TerminalCharset charset;

    ColourModel model() const;
};

class FrameWriter {
public:
    explicit FrameWriter(TerminalStyle style = {});

    // The bytes that bring the terminal from the last frame to this screen.
    std::string frame(const TextScreen& screen);
    // What the terminal shows is unknown (first frame, resize, resume): the
    // next frame clears it and draws every cell.
    void invalidate();
    // Clears the terminal and shows UTF-8 text (the notice of a window too
    // small), in lines that fit the width; the next frame then draws
    // everything.
    std::string notice(std::string_view text, int columns, int rows);
    // A terminal one row short: this screen row is left out and the rows
    // below it move up one (none: every row in its place).
    void setHiddenRow(std::optional<int> row);

    bool monochrome() const;

private:
    struct Position {
        int row = 0;
        int column = 0;
        friend bool operator==(const Position&, const Position&) = default;
    };
    void moveTo(std::string& out, Position position);
    // True when it sent a reset (SGR 0).
    bool setAttribute(std::string& out, std::uint8_t attribute);
    // The cell's colours and character, entering or leaving the line-drawing
    // set as needed; the cursor is the caller's.
    void putCell(std::string& out, const Cell& cell);

    TerminalStyle style_;
    std::array<Cell, screenRows * screenColumns> shown_{};
    bool shownValid_ = false;
    std::optional<std::uint8_t> attribute_;  // the colours the terminal writes in now
    std::optional<Position> cursor_;         // where the terminal's cursor is
    std::optional<bool> cursorVisible_;
    std::optional<int> hiddenRow_;
    bool lineDrawing_ = false;       // the terminal is in its line-drawing set
    bool lineDrawingBySgr_ = false;  // entered by an SGR, so a reset ends it
};

}  // namespace console
