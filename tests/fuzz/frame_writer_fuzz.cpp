// The frame writer, judged by a real terminal: a fuzzed sequence of screens
// (any characters and colours poked anywhere, the cursor moved, shown and
// hidden, the terminal's content lost, a size notice, the hidden row of the
// 24-row view moved) is turned into bytes frame by frame and fed to
// libvterm, which must then show exactly the last screen: every character,
// its colours in the terminal kind's way, and the cursor. Every kind the
// writer supports: five colour models, with or without SGR 22/27, a
// terminal that scrolls at its last cell, UTF-8 or ISO-8859-1 with VT100
// line drawing, 25 rows or the 24-row view.
#include <vterm.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "console/core/colour_model.hpp"
#include "console/core/cp437.hpp"
#include "console/core/frame_writer.hpp"
#include "console/core/row_view.hpp"
#include "console/core/terminal_charset.hpp"
#include "console/core/text_screen.hpp"
#include "tests/fuzz/fuzz_check.hpp"
#include "tests/fuzz/fuzz_input.hpp"
#include "text/utf8.hpp"

namespace {

using console::ColourModel;

constexpr int ansiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The 256-colour entry of each PC colour, found once (the search is long).
constexpr std::array<int, 16> palette256Entries = [] {
    std::array<int, 16> entries{};
    for (int pc = 0; pc < 16; ++pc) entries[static_cast<std::size_t>(pc)] = console::palette256IndexOf(pc);
    return entries;
}();

// ISO-8859-1 without its last character: libvterm takes byte 0xFF for DEL
// and would not show it (a set that lacks a character shows "?").
std::optional<std::uint8_t> latin1Encode(char32_t c) {
    if (c < 0xFF) return static_cast<std::uint8_t>(c);
    return std::nullopt;
}
std::optional<char32_t> latin1Decode(std::uint8_t byte) { return static_cast<char32_t>(byte); }
const console::LineDrawing xtermLines{"``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0", "\x1b(B"};

class Terminal {
public:
    explicit Terminal(int rows, bool utf8) : rows_(rows) {
        vterm_ = vterm_new(rows, console::screenColumns);
        vterm_set_utf8(vterm_, utf8 ? 1 : 0);
        screen_ = vterm_obtain_screen(vterm_);
        callbacks_.settermprop = &Terminal::onProperty;
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_screen_reset(screen_, 1);
    }
    ~Terminal() { vterm_free(vterm_); }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void feed(const std::string& bytes) {
        if (!bytes.empty()) vterm_input_write(vterm_, bytes.data(), bytes.size());
        vterm_screen_flush_damage(screen_);
    }
    VTermScreenCell cell(int row, int column) const {
        VTermScreenCell out{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &out);
        return out;
    }
    VTermPos cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
        return pos;
    }
    bool cursorVisible() const { return cursorVisible_; }
    int rows() const { return rows_; }

private:
    static int onProperty(VTermProp prop, VTermValue* value, void* self) {
        if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Terminal*>(self)->cursorVisible_ = value->boolean != 0;
        return 1;
    }
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    int rows_;
    bool cursorVisible_ = true;
};

bool isIndexed(const VTermColor& colour, int index) {
    return VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx == index;
}
bool isRgb(const VTermColor& colour, const console::Rgb& rgb) {
    return VTERM_COLOR_IS_RGB(&colour) && colour.rgb.red == rgb.red && colour.rgb.green == rgb.green &&
           colour.rgb.blue == rgb.blue;
}

// The colours and attributes a cell of this attribute must show.
void checkColours(const VTermScreenCell& shown, std::uint8_t attribute, ColourModel model) {
    const int foreground = console::attributeForeground(attribute);
    const int background = console::attributeBackground(attribute);
    bool bold = false;
    bool reverse = false;
    bool colours = true;
    switch (model) {
        case ColourModel::monochrome:
            bold = foreground >= 8;
            reverse = background == 7;
            colours = VTERM_COLOR_IS_DEFAULT_FG(&shown.fg) && VTERM_COLOR_IS_DEFAULT_BG(&shown.bg);
            break;
        case ColourModel::eight:
            bold = foreground >= 8;
            colours = isIndexed(shown.fg, ansiOfPc[foreground & 7]) && isIndexed(shown.bg, ansiOfPc[background]);
            break;
        case ColourModel::sixteen:
            colours = isIndexed(shown.fg, ansiOfPc[foreground & 7] + (foreground >= 8 ? 8 : 0)) &&
                      isIndexed(shown.bg, ansiOfPc[background]);
            break;
        case ColourModel::palette256:
            colours = isIndexed(shown.fg, palette256Entries[static_cast<std::size_t>(foreground)]) &&
                      isIndexed(shown.bg, palette256Entries[static_cast<std::size_t>(background)]);
            break;
        case ColourModel::trueColour:
            colours = isRgb(shown.fg, console::vgaPalette[static_cast<std::size_t>(foreground)]) &&
                      isRgb(shown.bg, console::vgaPalette[static_cast<std::size_t>(background)]);
            break;
    }
    fuzz::expect(colours, "a cell in the wrong colours");
    fuzz::expect((shown.attrs.bold != 0) == bold, "a cell bold where it should not be, or not where it should");
    fuzz::expect((shown.attrs.reverse != 0) == reverse,
                 "a cell in reverse video where it should not be, or not where it should");
}

char32_t shownCharacter(const VTermScreenCell& shown) {
    return shown.chars[0] == 0 ? U' ' : static_cast<char32_t>(shown.chars[0]);
}

void checkCharacter(const VTermScreenCell& shown, std::uint8_t cp437, const console::TerminalCharset& charset) {
    const char32_t have = shownCharacter(shown);
    if (charset.isUtf8()) {
        const char32_t want = text::utf8::decodeFront(console::cp437ByteToUtf8(cp437)).codePoint;
        // Byte 0 is a figure space, which a terminal may show as a blank.
        if (!(have == want || (cp437 == 0 && have == U' ')))
            fuzz::fail("a cell of CP437 " + std::to_string(cp437) + " shows U+" + std::to_string(have) + ", not U+" +
                       std::to_string(want));
        return;
    }
    const console::TerminalCharset::Glyph& glyph = charset.glyph(cp437);
    fuzz::expect(glyph.bytes.size() == 1, "an 8-bit cell of more than one byte");
    if (glyph.lineDrawing) {
        // The VT100 line-drawing set: lines, shades and a few symbols.
        fuzz::expect(have >= 0x80, "a line-drawing cell shown as plain text");
        return;
    }
    const auto byte = static_cast<unsigned char>(glyph.bytes[0]);
    fuzz::expect(byte < 0x80 || byte >= 0xA0, "a C1 control byte sent as a character");
    // libvterm has no ISO-8859-1 right half: it shows a byte 0xA0-0xFF as
    // the same byte without its top bit, in the set in use, so a byte left
    // in the line-drawing set still shows up.
    const char32_t want = byte == 0 ? U' ' : static_cast<char32_t>(byte & 0x7F);
    if (!(have == want || (byte == 0xA0 && have == U' ')))
        fuzz::fail("an 8-bit cell of CP437 " + std::to_string(cp437) + " shows U+" + std::to_string(have) + ", not U+" +
                   std::to_string(want));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint8_t kind = in.byte();
    console::TerminalStyle style;
    style.colourModel = static_cast<ColourModel>(kind % 5);
    style.endsAttributesAlone = (kind & 0x08) == 0;
    style.scrollsAtLastCell = (kind & 0x10) != 0;
    const bool utf8 = (kind & 0x20) == 0;
    if (!utf8) style.charset = console::TerminalCharset::eightBit(latin1Encode, latin1Decode, xtermLines);
    const bool rowShort = (kind & 0x40) != 0;
    std::optional<int> hiddenRow;
    if (rowShort) hiddenRow = 1 + static_cast<int>(in.below(console::screenRows));

    console::FrameWriter writer(style);
    writer.setHiddenRow(hiddenRow);
    Terminal terminal(rowShort ? console::screenRows - 1 : console::screenRows, utf8);
    console::TextScreen screen;

    int steps = 0;
    while (!in.empty() && ++steps < 4000) {
        const std::uint8_t op = in.byte();
        switch (op % 8) {
            case 0:
            case 1:
            case 2: {  // characters and colours anywhere
                const std::size_t offset = 2 * in.below(console::screenRows * console::screenColumns);
                const std::size_t count = 1 + in.below(16);
                for (std::size_t i = 0; i < count; ++i) {
                    const std::size_t at = (offset + 2 * i) % (2 * console::screenRows * console::screenColumns);
                    screen.pokeVideo(at, in.byte());
                    screen.pokeVideo(at + 1, in.byte());
                }
                break;
            }
            case 3:  // text written the programs' way, with its wrap and scroll
                screen.setColors(static_cast<int>(in.below(16)), static_cast<int>(in.below(8)));
                screen.locate(1 + static_cast<int>(in.below(console::screenRows)),
                              1 + static_cast<int>(in.below(console::screenColumns)));
                screen.write(in.bytes(in.below(100)));
                if (op & 0x80) screen.lineEnd();
                break;
            case 4:
                screen.locate(1 + static_cast<int>(in.below(console::screenRows)),
                              1 + static_cast<int>(in.below(console::screenColumns)));
                screen.setCursorVisible((op & 0x80) != 0);
                break;
            case 5: terminal.feed(writer.frame(screen)); break;
            case 6:
                if (op & 0x80) {
                    // The terminal lost what it showed (a resize, Ctrl-Z and back).
                    terminal.feed("\x1b[0m\x1b[2J");
                    writer.invalidate();
                } else {
                    terminal.feed(
                        writer.notice("Terminale 40x12: servono almeno 80x24 \xe2\x80\x94 ingrandisci la finestra",
                                      console::screenColumns, terminal.rows()));
                }
                break;
            case 7:
                if (rowShort) {
                    hiddenRow = 1 + static_cast<int>(in.below(console::screenRows));
                    writer.setHiddenRow(hiddenRow);
                } else if (op & 0x80) {
                    screen.clear();
                }
                break;
        }
    }
    terminal.feed(writer.frame(screen));
    fuzz::expect(writer.frame(screen).empty(), "an unchanged screen sent bytes");

    for (int row = 1; row <= console::screenRows; ++row) {
        if (hiddenRow && row == *hiddenRow) continue;
        const int terminalRow = console::terminalRowOf(row, hiddenRow);
        for (int column = 1; column <= console::screenColumns; ++column) {
            // A terminal that scrolls at its last cell never has it written.
            if (style.scrollsAtLastCell && terminalRow == terminal.rows() && column == console::screenColumns) continue;
            const console::Cell& cell = screen.cell(row, column);
            const VTermScreenCell shown = terminal.cell(terminalRow, column);
            checkCharacter(shown, cell.character, style.charset);
            checkColours(shown, cell.attribute, *style.colourModel);
        }
    }
    fuzz::expect(terminal.cursorVisible() == screen.cursorVisible(),
                 "the cursor shown where hidden, or hidden where shown");
    if (screen.cursorVisible() && !(hiddenRow && screen.cursorRow() == *hiddenRow)) {
        const VTermPos at = terminal.cursor();
        fuzz::expect(
            at.row + 1 == console::terminalRowOf(screen.cursorRow(), hiddenRow) && at.col + 1 == screen.cursorColumn(),
            "the cursor in another place");
    }
    return 0;
}
