#include "console/core/frame_writer.hpp"

#include <algorithm>
#include <string_view>

#include "console/core/cp437.hpp"
#include "console/core/row_view.hpp"
#include "text/utf8.hpp"

namespace console {

namespace {

// PC colour order (blue first) to ANSI order (red first).
constexpr int ansiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The rendition of one attribute as SGR parts.
struct Rendition {
    bool bold = false;
    bool reverse = false;
    std::string foreground;  // SGR parameters, empty in monochrome
    std::string background;
};

std::string rgbParameters(int base, const Rgb& colour) {
    return std::to_string(base) + ";2;" + std::to_string(colour.red) + ";" + std::to_string(colour.green) + ";" +
           std::to_string(colour.blue);
}

Rendition renditionOf(std::uint8_t attribute, ColourModel model) {
    int foreground = attributeForeground(attribute);
    int background = attributeBackground(attribute);
    Rendition r;
    switch (model) {
        case ColourModel::monochrome:
            // A light background is reverse video for the whole field,
            // whatever its text, so that a field is one piece.
            r.bold = foreground >= 8;
            r.reverse = background == 7;
            break;
        case ColourModel::eight:
            r.bold = foreground >= 8;
            r.foreground = std::to_string(30 + ansiOfPc[foreground & 7]);
            r.background = std::to_string(40 + ansiOfPc[background]);
            break;
        case ColourModel::sixteen:
            r.foreground = std::to_string((foreground >= 8 ? 90 : 30) + ansiOfPc[foreground & 7]);
            r.background = std::to_string(40 + ansiOfPc[background]);
            break;
        case ColourModel::palette256:
            r.foreground = "38;5;" + std::to_string(palette256IndexOf(foreground));
            r.background = "48;5;" + std::to_string(palette256IndexOf(background));
            break;
        case ColourModel::trueColour:
            r.foreground = rgbParameters(38, vgaPalette[static_cast<std::size_t>(foreground)]);
            r.background = rgbParameters(48, vgaPalette[static_cast<std::size_t>(background)]);
            break;
    }
    return r;
}

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

}  // namespace

ColourModel TerminalStyle::model() const {
    if (colourModel) return *colourModel;
    if (colours < 8) return ColourModel::monochrome;
    return colours >= 16 ? ColourModel::sixteen : ColourModel::eight;
}

FrameWriter::FrameWriter(TerminalStyle style) : style_(std::move(style)) {
    const std::string& enter = style_.charset.enterLineDrawing();
    lineDrawingBySgr_ = enter.starts_with("\x1b[") && enter.ends_with('m');
}

bool FrameWriter::monochrome() const { return style_.model() == ColourModel::monochrome; }

void FrameWriter::invalidate() {
    shownValid_ = false;
    attribute_.reset();
    cursor_.reset();
    cursorVisible_.reset();
}

void FrameWriter::moveTo(std::string& out, Position position) {
    if (cursor_ && *cursor_ == position) return;
    out += "\x1b[";
    appendNumber(out, position.row);
    out += ';';
    appendNumber(out, position.column);
    out += 'H';
    cursor_ = position;
}

bool FrameWriter::setAttribute(std::string& out, std::uint8_t attribute) {
    if (attribute_ && *attribute_ == attribute) return false;
    ColourModel model = style_.model();
    Rendition want = renditionOf(attribute, model);
    std::string parts;
    auto add = [&](std::string_view code) {
        if (code.empty()) return;
        if (!parts.empty()) parts += ';';
        parts += code;
    };
    std::optional<Rendition> have;
    if (attribute_) have = renditionOf(*attribute_, model);
    // Bold or reverse to end on a terminal that can only end everything.
    bool mustReset =
        have && !style_.endsAttributesAlone && ((have->bold && !want.bold) || (have->reverse && !want.reverse));
    if (!have || mustReset) {
        // Unknown state, or a reset needed: reset, then set everything
        // that is not the default.
        add("0");
        if (want.bold) add("1");
        if (want.reverse) add("7");
        add(want.foreground);
        add(want.background);
    } else {
        if (want.bold != have->bold) add(want.bold ? "1" : "22");
        if (want.reverse != have->reverse) add(want.reverse ? "7" : "27");
        if (want.foreground != have->foreground) add(want.foreground);
        if (want.background != have->background) add(want.background);
    }
    attribute_ = attribute;
    if (parts.empty()) return false;  // different attributes, same look (monochrome)
    out += "\x1b[";
    out += parts;
    out += 'm';
    return !have || mustReset;
}

void FrameWriter::putCell(std::string& out, const Cell& cell) {
    // A line-drawing set that is itself an SGR (ansi's 11) ends with the
    // reset: it is entered again for the next line.
    if (setAttribute(out, cell.attribute) && lineDrawingBySgr_) lineDrawing_ = false;
    const TerminalCharset::Glyph& glyph = style_.charset.glyph(cell.character);
    if (glyph.lineDrawing != lineDrawing_) {
        out += glyph.lineDrawing ? style_.charset.enterLineDrawing() : style_.charset.leaveLineDrawing();
        lineDrawing_ = glyph.lineDrawing;
    }
    out += glyph.bytes;
}

std::string FrameWriter::frame(const TextScreen& screen) {
    std::string out;
    bool redraw = !shownValid_;
    lineDrawing_ = false;  // every frame leaves the line-drawing set at its end
    if (redraw) {
        out += "\x1b[0m\x1b[H\x1b[2J";
        attribute_.reset();
        cursor_ = Position{1, 1};
    }
    bool visible = screen.cursorVisible();
    // Hide the cursor before drawing so it does not run along the cells.
    if (!visible && cursorVisible_ != false) {
        out += style_.hideCursor;
        cursorVisible_ = false;
    }
    for (int row = 1; row <= screenRows; ++row) {
        if (hiddenRow_ && row == *hiddenRow_) continue;
        int terminalRow = terminalRowOf(row, hiddenRow_);
        for (int column = 1; column <= screenColumns; ++column) {
            const Cell& cell = screen.cell(row, column);
            Cell& shown = shown_[static_cast<std::size_t>((row - 1) * screenColumns + column - 1)];
            if (!redraw && cell == shown) continue;
            bool bottomRight = terminalRow == (hiddenRow_ ? screenRows - 1 : screenRows) && column == screenColumns;
            if (bottomRight && style_.scrollsAtLastCell) {
                // Writing this cell would move the whole screen up a row.
                shown = cell;
                if (style_.insertCharacter.empty()) continue;  // left as it is
                // Written one column early and pushed into place by an
                // inserted character, then the cell before it written again.
                const Cell& before = screen.cell(row, column - 1);
                moveTo(out, Position{terminalRow, column - 1});
                putCell(out, cell);
                cursor_ = Position{terminalRow, column};
                moveTo(out, Position{terminalRow, column - 1});
                out += style_.insertCharacter;
                putCell(out, before);
                shown_[static_cast<std::size_t>((row - 1) * screenColumns + column - 2)] = before;
                cursor_ = Position{terminalRow, column};
                continue;
            }
            moveTo(out, Position{terminalRow, column});
            putCell(out, cell);
            shown = cell;
            // After the last column the terminal's wrap is pending and its
            // position is not certain: the next write moves explicitly.
            if (column == screenColumns)
                cursor_.reset();
            else
                cursor_ = Position{terminalRow, column + 1};
        }
    }
    if (lineDrawing_) out += style_.charset.leaveLineDrawing();
    lineDrawing_ = false;
    shownValid_ = true;
    if (visible) {
        moveTo(out, Position{terminalRowOf(screen.cursorRow(), hiddenRow_), screen.cursorColumn()});
        if (cursorVisible_ != true) {
            out += style_.showCursor;
            cursorVisible_ = true;
        }
    }
    return out;
}

void FrameWriter::setHiddenRow(std::optional<int> row) {
    if (row == hiddenRow_) return;
    hiddenRow_ = row;
    invalidate();  // every row below the change moves
}

std::string FrameWriter::notice(std::string_view text, int columns, int rows) {
    invalidate();
    std::string out = "\x1b[0m\x1b[H\x1b[2J";
    // Lines one column short of the width, so none wraps by itself; broken
    // at blanks where a word fits, cut between characters (never inside one)
    // where it does not.
    int room = std::max(columns - 1, 1);
    int row = 1;
    while (!text.empty() && row <= std::max(rows, 1)) {
        std::size_t taken = 0;
        std::size_t lastBlank = 0;
        int count = 0;
        while (taken < text.size() && count < room) {
            if (text[taken] == ' ') lastBlank = taken;
            taken += text::utf8::decodeFront(text.substr(taken)).length;
            ++count;
        }
        if (taken < text.size() && text[taken] != ' ' && lastBlank > 0) taken = lastBlank;
        if (row > 1) out += "\x1b[" + std::to_string(row) + ";1H";
        out += style_.charset.text(text.substr(0, taken));
        text.remove_prefix(taken);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        ++row;
    }
    out += style_.hideCursor;
    cursorVisible_ = false;
    cursor_.reset();
    return out;
}

}  // namespace console
