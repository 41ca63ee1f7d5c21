#include "console/core/frame_writer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "console/core/cp437.hpp"

namespace console {
namespace {

// Just enough of a terminal to replay frames: cursor addressing, SGR,
// clear, and UTF-8 text with xterm's deferred wrap at the last column.
class MiniTerminal {
public:
    struct Glyph {
        std::string text = " ";
        int foreground = 39, background = 49;
        bool bold = false, reverse = false;
        friend bool operator==(const Glyph&, const Glyph&) = default;
    };

    void feed(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            if (bytes[i] == '\x1b') {
                ASSERT_LT(i + 1, bytes.size());
                ASSERT_EQ(bytes[i + 1], '[');
                std::size_t end = i + 2;
                while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
                ASSERT_LT(end, bytes.size());
                control(bytes.substr(i + 2, end - i - 2), bytes[end]);
                i = end + 1;
                continue;
            }
            std::size_t length = 1;
            unsigned char lead = static_cast<unsigned char>(bytes[i]);
            if (lead >= 0xF0) length = 4;
            else if (lead >= 0xE0) length = 3;
            else if (lead >= 0xC0) length = 2;
            put(bytes.substr(i, length));
            i += length;
        }
    }

    const Glyph& at(int cellRow, int cellColumn) const { return cells_[(cellRow - 1) * 80 + cellColumn - 1]; }
    int row = 1, column = 1;
    bool cursorVisible = true;

private:
    void put(const std::string& text) {
        if (wrapPending_) {
            column = 1;
            row = std::min(row + 1, 25);
            wrapPending_ = false;
        }
        Glyph& glyph = cells_[(row - 1) * 80 + column - 1];
        glyph = pen_;
        glyph.text = text;
        if (column == 80) wrapPending_ = true;
        else ++column;
    }
    void control(const std::string& parameters, char final) {
        std::vector<int> numbers;
        std::string current;
        for (char c : parameters + ";") {
            if (c == ';') {
                numbers.push_back(current.empty() ? 0 : std::stoi(current));
                current.clear();
            } else if (c != '?') {
                current += c;
            }
        }
        wrapPending_ = false;
        if (final == 'H') {
            row = numbers[0] == 0 ? 1 : numbers[0];
            column = numbers.size() < 2 || numbers[1] == 0 ? 1 : numbers[1];
        } else if (final == 'J') {
            cells_.fill(Glyph{});
        } else if (final == 'h' || final == 'l') {
            if (numbers[0] == 25) cursorVisible = final == 'h';
        } else if (final == 'm') {
            for (int n : numbers) {
                if (n == 0) pen_ = Glyph{};
                else if (n == 1) pen_.bold = true;
                else if (n == 22) pen_.bold = false;
                else if (n == 7) pen_.reverse = true;
                else if (n == 27) pen_.reverse = false;
                else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) pen_.foreground = n;
                else if (n >= 40 && n <= 47) pen_.background = n;
                else ADD_FAILURE() << "unexpected SGR " << n;
            }
        } else {
            ADD_FAILURE() << "unexpected sequence ending in " << final;
        }
    }
    std::array<Glyph, 2000> cells_{};
    Glyph pen_;
    bool wrapPending_ = false;
};

// The eight colours in the PC's order (the bits blue, green, red) and in
// the ANSI order of SGR 30-37 (red, green, blue): the expected SGR of a PC
// colour is found by its name, so the test does not share the writer's table.
constexpr std::string_view pcOrder[8] = {"black", "blue", "green", "cyan", "red", "magenta", "brown", "grey"};
constexpr std::string_view ansiOrder[8] = {"black", "red", "green", "brown", "blue", "magenta", "cyan", "grey"};

int ansiIndexOf(int pcColour) {
    for (int i = 0; i < 8; ++i)
        if (ansiOrder[i] == pcOrder[pcColour & 7]) return i;
    ADD_FAILURE() << "no ANSI colour for PC colour " << pcColour;
    return 0;
}

MiniTerminal::Glyph expectedGlyph(const Cell& cell, int colours) {
    MiniTerminal::Glyph glyph;
    glyph.text = std::string(cp437ByteToUtf8(cell.character));
    int foreground = attributeForeground(cell.attribute);
    int background = attributeBackground(cell.attribute);
    if (colours < 8) {
        glyph.bold = foreground >= 8;
        glyph.reverse = background == 7 && foreground < 8;
        return glyph;
    }
    glyph.background = 40 + ansiIndexOf(background);
    if (colours >= 16) {
        glyph.foreground = (foreground >= 8 ? 90 : 30) + ansiIndexOf(foreground);
    } else {
        glyph.foreground = 30 + ansiIndexOf(foreground);
        glyph.bold = foreground >= 8;
    }
    return glyph;
}

void expectShows(const MiniTerminal& terminal, const TextScreen& screen, int colours) {
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            ASSERT_EQ(terminal.at(row, column), expectedGlyph(screen.cell(row, column), colours))
                << "row " << row << " column " << column;
    if (screen.cursorVisible()) {
        EXPECT_TRUE(terminal.cursorVisible);
        EXPECT_EQ(terminal.row, screen.cursorRow());
        EXPECT_EQ(terminal.column, screen.cursorColumn());
    } else {
        EXPECT_FALSE(terminal.cursorVisible);
    }
}

// Random writes, colours, pokes and cursor changes, frame after frame: the
// replayed terminal always equals the model, in every colour mode.
class FrameReplay : public testing::TestWithParam<int> {};

TEST_P(FrameReplay, TerminalAlwaysShowsTheModel) {
    const int colours = GetParam();
    std::mt19937 random(colours);
    TextScreen screen;
    FrameWriter writer(TerminalStyle{colours, "\x1b[?25h", "\x1b[?25l"});
    MiniTerminal terminal;
    for (int frame = 0; frame < 200; ++frame) {
        int edits = static_cast<int>(random() % 12);
        for (int e = 0; e < edits; ++e) {
            switch (random() % 6) {
                case 0: screen.setColors(static_cast<int>(random() % 16), static_cast<int>(random() % 8)); break;
                case 1: screen.locate(static_cast<int>(random() % 25) + 1, static_cast<int>(random() % 80) + 1); break;
                case 2: {
                    std::string text(random() % 90, ' ');
                    for (char& c : text) c = static_cast<char>(random() % 256);
                    screen.write(text);
                    break;
                }
                case 3: screen.pokeVideo(random() % 4000, static_cast<std::uint8_t>(random() % 256)); break;
                case 4: screen.setCursorVisible(random() % 2 == 0); break;
                case 5: if (random() % 20 == 0) screen.clear(); break;
            }
        }
        if (frame == 100) writer.invalidate();  // as after a resize
        terminal.feed(writer.frame(screen));
        expectShows(terminal, screen, colours);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(ColourModes, FrameReplay, testing::Values(256, 16, 8, 2, 0));

TEST(FrameWriter, UnchangedFrameSendsNothing) {
    TextScreen screen;
    screen.setColors(15, 1);
    screen.clear();
    screen.write("ciao");
    FrameWriter writer;
    EXPECT_GT(writer.frame(screen).size(), 2000u);
    EXPECT_EQ(writer.frame(screen), "");
    screen.setCursorVisible(true);
    EXPECT_NE(writer.frame(screen), "");
    EXPECT_EQ(writer.frame(screen), "");
}

TEST(FrameWriter, SendsOnlyWhatChanged) {
    TextScreen screen;
    FrameWriter writer;
    writer.frame(screen);
    struct Case {
        const char* name;
        void (*edit)(TextScreen&);
        std::string bytes;
    };
    const Case cases[] = {
        {"one cell, same colours", [](TextScreen& s) { s.locate(5, 10); s.write("A"); }, "\x1b[5;10HA"},
        {"next to the last cell written: no move",
         [](TextScreen& s) { s.locate(5, 11); s.write("BC"); }, "BC"},
        {"a gap: a second move",
         [](TextScreen& s) { s.locate(6, 1); s.write("D"); s.locate(6, 3); s.write("E"); },
         "\x1b[6;1HD\x1b[6;3HE"},
        {"foreground only", [](TextScreen& s) { s.setForeground(14); s.locate(7, 1); s.write("F"); },
         "\x1b[7;1H\x1b[93mF"},
        {"background only", [](TextScreen& s) { s.setColors(14, 1); s.locate(7, 2); s.write("G"); },
         "\x1b[44mG"},
        {"CP437 as UTF-8", [](TextScreen& s) { s.locate(8, 1); s.write("\xC9\xCD\x8A"); },
         "\x1b[8;1H╔═è"},
        {"cursor shown at its place",
         [](TextScreen& s) { s.locate(9, 4); s.setCursorVisible(true); }, "\x1b[9;4H\x1b[?25h"},
        {"cursor hidden", [](TextScreen& s) { s.setCursorVisible(false); }, "\x1b[?25l"},
    };
    for (const Case& c : cases) {
        c.edit(screen);
        EXPECT_EQ(writer.frame(screen), c.bytes) << c.name;
    }
}

TEST(FrameWriter, ColoursByTerminalKind) {
    struct Case {
        int colours;
        int foreground, background;
        std::string sgr;
    };
    const Case cases[] = {
        {256, 15, 1, "0;97;44"}, {256, 1, 3, "0;34;46"}, {256, 4, 6, "0;31;43"},  {256, 6, 4, "0;33;41"},
        {256, 8, 0, "0;90;40"},  {16, 9, 7, "0;94;47"},  {8, 15, 1, "0;1;37;44"}, {8, 7, 0, "0;37;40"},
        {0, 15, 1, "0;1"},       {0, 0, 7, "0;7"},       {0, 7, 0, "0"},           {0, 15, 7, "0;1"},
    };
    for (const Case& c : cases) {
        TextScreen screen;
        screen.pokeVideo(1, makeAttribute(c.foreground, c.background));
        FrameWriter writer(TerminalStyle{c.colours, "", ""});
        std::string bytes = writer.frame(screen);
        std::string first = "\x1b[0m\x1b[H\x1b[2J\x1b[" + c.sgr + "m ";
        EXPECT_EQ(bytes.substr(0, first.size()), first)
            << c.colours << " colours, " << c.foreground << " on " << c.background;
    }
}

TEST(FrameWriter, EightColourTerminalTurnsBoldOffForDarkColours) {
    TextScreen screen;
    screen.setColors(15, 1);
    screen.write("A");
    screen.setColors(7, 1);
    screen.write("B");
    FrameWriter writer(TerminalStyle{8, "", ""});
    EXPECT_NE(writer.frame(screen).find("\x1b[0;1;37;44mA\x1b[22mB"), std::string::npos);
}

TEST(FrameWriter, SmallTerminalNoticeFitsTheWidthAndForcesARedraw) {
    TextScreen screen;
    FrameWriter writer;
    writer.frame(screen);
    struct Case {
        const char* text;
        int columns, rows;
        std::string lines;  // as sent after the clear, before the cursor is hidden
    };
    const Case cases[] = {
        {"Terminale è piccolo", 40, 5, "Terminale è piccolo"},
        {"Terminale è piccolo", 12, 5, "Terminale è\x1b[2;1Hpiccolo"},  // one column kept free
        {"Terminale è piccolo", 12, 1, "Terminale è"},
        {"abcdefghij", 5, 5, "abcd\x1b[2;1Hefgh\x1b[3;1Hij"},  // a word too long is cut
        {"èèèèè", 4, 1, "èèè"},                                // between characters, not bytes
    };
    for (const Case& c : cases) {
        std::string notice = writer.notice(c.text, c.columns, c.rows);
        EXPECT_EQ(notice, "\x1b[0m\x1b[H\x1b[2J" + c.lines + "\x1b[?25l") << c.text << " in " << c.columns;
    }
    EXPECT_GT(writer.frame(screen).size(), 2000u);
}

}  // namespace
}  // namespace console
