/*
 * Tests the writer that turns a text screen into terminal bytes, in two ways. A small terminal
 * replays the frames of a long random session and is compared cell by cell with the screen, while
 * table tests compare exact bytes for single edits, colours, notices and the bottom right cell.
 * The writer sends differences from what it last sent, so the order of frames matters, and several
 * tests send a first frame just to bring it up to date. Expected colours come from colour names
 * and VGA values, independently of the writer's own tables.
 */
#include "console/core/frame_writer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "console/core/cp437.hpp"
#include "text/utf8.hpp"

namespace console {
namespace {

// Just enough of a terminal to replay frames: cursor addressing, SGR,
// clear, and UTF-8 text with xterm's deferred wrap at the last column.
class MiniTerminal {
public:
    // Colours are kept as text naming their kind, so an ANSI colour and an RGB value never compare
    // equal by accident.
    struct Glyph {
        std::string text = " ";
        // "ansi N" (0-15, bright ones from SGR 90-97), "rgb R G B" (from a
        // 256-colour entry as xterm defines it, or RGB), "default".
        std::string foreground = "default", background = "default";
        bool bold = false, reverse = false;
        friend bool operator==(const Glyph&, const Glyph&) = default;
    };

    // Splits the bytes into control sequences and single characters. Nothing is carried over
    // between calls, so a sequence cut off at the end of a frame is a failure. A failed assertion
    // returns from here and leaves the remaining bytes unplayed.
    void feed(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            if (bytes[i] == '\x1b') {
                ASSERT_LT(i + 1, bytes.size());
                ASSERT_EQ(bytes[i + 1], '[');
                // A sequence ends at its first byte from 0x40 to 0x7e: "\x1b[5;10H" gives the
                // parameters "5;10" and the final byte H.
                std::size_t end = i + 2;
                while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
                ASSERT_LT(end, bytes.size());
                control(bytes.substr(i + 2, end - i - 2), bytes[end]);
                i = end + 1;
                continue;
            }
            // One decoded character goes into one cell, however many bytes it has; a box-drawing
            // character takes three.
            const std::size_t length = text::utf8::decodeFront(bytes.substr(i)).length;
            put(bytes.substr(i, length));
            i += length;
        }
    }

    // Rows and columns count from 1, so 25,80 is the last element, index 1999.
    const Glyph& at(int cellRow, int cellColumn) const { return cells_[(cellRow - 1) * 80 + cellColumn - 1]; }
    int row = 1, column = 1;
    bool cursorVisible = true;
    bool endsAlone = true;  // the terminal takes SGR 22 and 27

private:
    // A 256-colour entry 16-255 as xterm shows it: a 6x6x6 cube, then greys.
    static std::string xtermEntry(int index) {
        static constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
        // Entries 0 to 15 depend on the user's palette and have no fixed RGB value, so a writer
        // that wants exact colours must not pick them.
        if (index < 16 || index > 255) {
            ADD_FAILURE() << "the terminal's own palette entry " << index;
            return "?";
        }
        if (index >= 232) {
            std::string grey = std::to_string(8 + 10 * (index - 232));
            return "rgb " + grey + " " + grey + " " + grey;
        }
        // The index is read as three base-6 digits, red first: entry 19 is 3 above the cube's
        // start, so it is 0, 0, 175.
        int cube = index - 16;
        return "rgb " + std::to_string(levels[cube / 36]) + " " + std::to_string(levels[(cube / 6) % 6]) + " " +
               std::to_string(levels[cube % 6]);
    }
    // Writing column 80 leaves the cursor there with a wrap pending; the move to the next row
    // happens only when another character follows.
    void put(const std::string& text) {
        if (wrapPending_) {
            column = 1;
            // The row stops at 25: scrolling is not modelled, so text running past the last cell
            // would overwrite row 25.
            row = std::min(row + 1, 25);
            wrapPending_ = false;
        }
        Glyph& glyph = cells_[(row - 1) * 80 + column - 1];
        // The pen supplies the colours and attributes, and its own text is then replaced by the
        // character written.
        glyph = pen_;
        glyph.text = text;
        if (column == 80)
            wrapPending_ = true;
        else
            ++column;
    }
    void control(const std::string& parameters, char final) {
        std::vector<int> numbers;
        std::string current;
        // The added semicolon closes the last number. An empty parameter list thus gives a single
        // 0, so numbers[0] exists below, and "?25" is read as 25.
        for (char c : parameters + ";") {
            if (c == ';') {
                numbers.push_back(current.empty() ? 0 : std::stoi(current));
                current.clear();
            } else if (c != '?') {
                current += c;
            }
        }
        // Any sequence cancels the pending wrap, colour changes included. After one at column 80
        // the next character would overwrite that cell unless the writer first moves the cursor.
        wrapPending_ = false;
        if (final == 'H') {
            // A missing or zero coordinate means 1, so a bare H goes to the top left corner.
            row = numbers[0] == 0 ? 1 : numbers[0];
            column = numbers.size() < 2 || numbers[1] == 0 ? 1 : numbers[1];
        } else if (final == 'J') {
            // The clear resets the cells to default colours and leaves the cursor alone; the
            // parameter is not looked at.
            cells_.fill(Glyph{});
        } else if (final == 'h' || final == 'l') {
            if (numbers[0] == 25) cursorVisible = final == 'h';
        } else if (final == 'm') {
            // One sequence may carry several attributes, applied from left to right, so a leading
            // 0 clears the pen before the rest set it.
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                int n = numbers[i];
                if (n == 0)
                    pen_ = Glyph{};
                else if (n == 1)
                    pen_.bold = true;
                else if (n == 7)
                    pen_.reverse = true;
                else if ((n == 22 || n == 27) && !endsAlone)
                    ADD_FAILURE() << "SGR " << n << " on a terminal without it";
                else if (n == 22)
                    pen_.bold = false;
                else if (n == 27)
                    pen_.reverse = false;
                else if (n >= 30 && n <= 37)
                    pen_.foreground = "ansi " + std::to_string(n - 30);
                else if (n >= 90 && n <= 97)
                    pen_.foreground = "ansi " + std::to_string(n - 90 + 8);
                else if (n >= 40 && n <= 47)
                    pen_.background = "ansi " + std::to_string(n - 40);
                else if ((n == 38 || n == 48) && i + 2 < numbers.size() && numbers[i + 1] == 5) {
                    (n == 38 ? pen_.foreground : pen_.background) = xtermEntry(numbers[i + 2]);
                    // Skips the 5 and the entry number: in "38;5;231;48;5;19" the loop goes on at
                    // 48 and does not take 5 for an attribute.
                    i += 2;
                } else if ((n == 38 || n == 48) && i + 4 < numbers.size() && numbers[i + 1] == 2) {
                    (n == 38 ? pen_.foreground : pen_.background) = "rgb " + std::to_string(numbers[i + 2]) + " " +
                                                                    std::to_string(numbers[i + 3]) + " " +
                                                                    std::to_string(numbers[i + 4]);
                    // Skips the 2 and the three channels, which would otherwise be read as
                    // attributes of their own.
                    i += 4;
                } else
                    ADD_FAILURE() << "unexpected SGR " << n;
            }
        } else {
            // This includes the insert sequence ending in @, so the test that uses insertion
            // compares bytes and does not replay them.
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

// The mask drops the brightness bit: PC colour 9 is looked up as 1, "blue", which stands at ANSI
// index 4. Callers add brightness themselves.
int ansiIndexOf(int pcColour) {
    for (int i = 0; i < 8; ++i)
        if (ansiOrder[i] == pcOrder[pcColour & 7]) return i;
    ADD_FAILURE() << "no ANSI colour for PC colour " << pcColour;
    return 0;
}

// The VGA's colours as published, "#RRGGBB", PC colour order.
constexpr std::string_view vgaColours[16] = {"#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA",
                                             "#AA5500", "#AAAAAA", "#555555", "#5555FF", "#55FF55", "#55FFFF",
                                             "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

std::array<int, 3> vgaRgb(int pcColour) {
    std::string_view hex = vgaColours[pcColour];
    // Reads two hex digits after the "#": "#AA5500" gives 170, 85 and 0 from positions 1, 3 and 5.
    auto channel = [&](std::size_t at) { return std::stoi(std::string(hex.substr(at, 2)), nullptr, 16); };
    return {channel(1), channel(3), channel(5)};
}

// A colour as the mini terminal records it, against the PC colour wanted:
// the terminal's ANSI colour of the same name, the VGA value itself, or
// (256 colours) an entry close to it.
void expectColour(const std::string& shown, int pcColour, ColourModel model, const char* what, int row, int column) {
    switch (model) {
        case ColourModel::monochrome: EXPECT_EQ(shown, "default") << what << " at " << row << "," << column; return;
        case ColourModel::eight:
        case ColourModel::sixteen: {
            // Bright colours are numbered 8 higher in the sixteen-colour model alone; with eight
            // colours the caller has already removed the brightness.
            int bright = model == ColourModel::sixteen && pcColour >= 8 ? 8 : 0;
            EXPECT_EQ(shown, "ansi " + std::to_string(ansiIndexOf(pcColour) + bright))
                << what << " at " << row << "," << column;
            return;
        }
        case ColourModel::palette256:
        case ColourModel::trueColour: {
            std::array<int, 3> want = vgaRgb(pcColour);
            std::array<int, 3> got{};
            // A colour recorded as "ansi N" or "default" fails to scan here, so a writer falling
            // back to palette colours in these modes is caught.
            ASSERT_EQ(std::sscanf(shown.c_str(), "rgb %d %d %d", &got[0], &got[1], &got[2]), 3) << what << shown;
            // True colour must match exactly. The cube has no level 85, so brown's 170, 85, 0 is
            // shown as 175, 95, 0, which is 10 off in green and still accepted.
            int tolerance = model == ColourModel::trueColour ? 0 : 12;
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_LE(std::abs(got[i] - want[i]), tolerance)
                    << what << " " << shown << " at " << row << "," << column;
            return;
        }
    }
}

void expectGlyph(const MiniTerminal::Glyph& glyph, const Cell& cell, ColourModel model, int row, int column) {
    EXPECT_EQ(glyph.text, std::string(cp437ByteToUtf8(cell.character))) << row << "," << column;
    int foreground = attributeForeground(cell.attribute);
    int background = attributeBackground(cell.attribute);
    if (model == ColourModel::monochrome) {
        // Without colours, bold is what remains to tell a bright foreground from a normal one.
        EXPECT_EQ(glyph.bold, foreground >= 8) << row << "," << column;
        EXPECT_EQ(glyph.reverse, background == 7) << "a light field is reversed whole at " << row << "," << column;
    } else {
        // With eight colours bold carries the brightness, which is why the colour itself is
        // compared with that bit masked off. In the richer models bold must stay off.
        EXPECT_EQ(glyph.bold, model == ColourModel::eight && foreground >= 8) << row << "," << column;
        EXPECT_FALSE(glyph.reverse) << row << "," << column;
        expectColour(glyph.foreground, model == ColourModel::eight ? foreground & 7 : foreground, model, "foreground",
                     row, column);
        expectColour(glyph.background, background, model, "background", row, column);
    }
}

void expectShows(const MiniTerminal& terminal, const TextScreen& screen, ColourModel model) {
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            expectGlyph(terminal.at(row, column), screen.cell(row, column), model, row, column);
            // Stops at the first wrong cell, since one misplaced write could otherwise report
            // hundreds. The check covers the whole test, so an earlier failure in the replay ends
            // it here as well.
            if (testing::Test::HasFailure()) return;
        }
    // The position is compared only while the cursor is shown; a hidden one may be left wherever
    // the last write ended.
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
struct ReplayCase {
    ColourModel model;
    bool endsAlone;
    friend std::ostream& operator<<(std::ostream& out, const ReplayCase& c) {
        return out << "colour model " << static_cast<int>(c.model)
                   << (c.endsAlone ? ", attributes ended alone" : ", attributes ended together");
    }
};

class FrameReplay : public testing::TestWithParam<ReplayCase> {};

TEST_P(FrameReplay, TerminalAlwaysShowsTheModel) {
    const ReplayCase replay = GetParam();
    // The seed comes from the parameters alone, so a failing case repeats with the same edits
    // while the cases differ from one another.
    std::mt19937 random(static_cast<unsigned>(replay.model) * 2 + replay.endsAlone);
    TextScreen screen;
    TerminalStyle style;
    style.colourModel = replay.model;
    style.endsAttributesAlone = replay.endsAlone;
    FrameWriter writer(style);
    MiniTerminal terminal;
    // The terminal is told the same as the writer's style, so SGR 22 or 27 sent where the style
    // forbids it fails the test.
    terminal.endsAlone = replay.endsAlone;
    for (int frame = 0; frame < 200; ++frame) {
        // Between 0 and 11 edits, so frames without any change come up too.
        int edits = static_cast<int>(random() % 12);
        for (int e = 0; e < edits; ++e) {
            switch (random() % 6) {
                case 0: screen.setColors(static_cast<int>(random() % 16), static_cast<int>(random() % 8)); break;
                case 1: screen.locate(static_cast<int>(random() % 25) + 1, static_cast<int>(random() % 80) + 1); break;
                case 2: {
                    // Up to 89 characters, more than a row holds, with any byte value, so writes
                    // can run past column 80.
                    std::string text(random() % 90, ' ');
                    for (char& c : text) c = static_cast<char>(random() % 256);
                    screen.write(text);
                    break;
                }
                // The offsets cover all 4000 bytes of video memory, characters and attributes
                // alike, so cells change without the cursor moving.
                case 3: screen.pokeVideo(random() % 4000, static_cast<std::uint8_t>(random() % 256)); break;
                case 4: screen.setCursorVisible(random() % 2 == 0); break;
                case 5:
                    // Together with the choice above, about one edit in 120 clears the screen;
                    // more would leave little content to compare.
                    if (random() % 20 == 0) screen.clear();
                    break;
            }
        }
        // The terminal still shows the old picture while the writer forgets it, so the full redraw
        // must arrive at the right result over existing content.
        if (frame == 100) writer.invalidate();  // as after a resize
        terminal.feed(writer.frame(screen));
        expectShows(terminal, screen, replay.model);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(ColourModes, FrameReplay,
                         testing::Values(ReplayCase{ColourModel::trueColour, true},
                                         ReplayCase{ColourModel::palette256, true},
                                         ReplayCase{ColourModel::sixteen, true}, ReplayCase{ColourModel::eight, true},
                                         ReplayCase{ColourModel::eight, false},
                                         ReplayCase{ColourModel::monochrome, true},
                                         ReplayCase{ColourModel::monochrome, false}));

// The first frame draws all 2000 cells and so exceeds 2000 bytes. Afterwards a change of the
// cursor's visibility alone must produce output, and just once.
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

// The cases share one screen and one writer and run in order, each starting from the cursor and
// colours the one before left. Reordering them or inserting one changes the expected bytes.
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
        {"one cell, same colours",
         [](TextScreen& s) {
             s.locate(5, 10);
             s.write("A");
         },
         "\x1b[5;10HA"},
        {"next to the last cell written: no move",
         [](TextScreen& s) {
             // The A before left the terminal's cursor at column 11, so the text follows without a
             // move.
             s.locate(5, 11);
             s.write("BC");
         },
         "BC"},
        {"a gap: a second move",
         [](TextScreen& s) {
             s.locate(6, 1);
             s.write("D");
             s.locate(6, 3);
             s.write("E");
         },
         "\x1b[6;1HD\x1b[6;3HE"},
        {"foreground only",
         [](TextScreen& s) {
             // PC colour 14 is bright brown: ANSI index 3 counted from 90 gives SGR 93. The
             // background is unchanged and is not sent again.
             s.setForeground(14);
             s.locate(7, 1);
             s.write("F");
         },
         "\x1b[7;1H\x1b[93mF"},
        {"background only",
         [](TextScreen& s) {
             s.setColors(14, 1);
             s.locate(7, 2);
             s.write("G");
         },
         "\x1b[44mG"},
        {"CP437 as UTF-8",
         [](TextScreen& s) {
             s.locate(8, 1);
             // The screen takes CP437 bytes as they are; the change to UTF-8 happens in the
             // writer.
             s.write("\xC9\xCD\x8A");
         },
         "\x1b[8;1H╔═è"},
        {"cursor shown at its place",
         [](TextScreen& s) {
             // The last glyph left the terminal's cursor on row 8, so a move has to come before
             // the cursor is shown.
             s.locate(9, 4);
             s.setCursorVisible(true);
         },
         "\x1b[9;4H\x1b[?25h"},
        {"cursor hidden", [](TextScreen& s) { s.setCursorVisible(false); }, "\x1b[?25l"},
    };
    for (const Case& c : cases) {
        c.edit(screen);
        EXPECT_EQ(writer.frame(screen), c.bytes) << c.name;
    }
}

TerminalStyle styleOf(ColourModel model, bool endsAlone = true) {
    TerminalStyle style;
    // With empty cursor sequences, frames made in this style hold no bytes for showing or hiding
    // the cursor, which keeps the comparisons to colours and text.
    style.showCursor = style.hideCursor = "";
    style.colourModel = model;
    style.endsAttributesAlone = endsAlone;
    return style;
}

TEST(FrameWriter, ColoursByTerminalKind) {
    using enum ColourModel;
    struct Case {
        ColourModel model;
        int foreground, background;
        std::string sgr;
    };
    // PC and ANSI order swap red and blue: PC 1 on 3 is blue on cyan, SGR 34 and 46, and PC 4 on 6
    // is red on brown, 31 and 43.
    const Case cases[] = {
        {sixteen, 15, 1, "0;97;44"},
        {sixteen, 1, 3, "0;34;46"},
        {sixteen, 4, 6, "0;31;43"},
        {sixteen, 6, 4, "0;33;41"},
        {sixteen, 8, 0, "0;90;40"},
        {sixteen, 9, 7, "0;94;47"},
        {eight, 15, 1, "0;1;37;44"},
        {eight, 7, 0, "0;37;40"},
        {monochrome, 15, 1, "0;1"},
        {monochrome, 0, 7, "0;7"},
        {monochrome, 7, 0, "0"},
        {monochrome, 15, 7, "0;1;7"},  // a light field stays reversed under bright text
        // The PC's own colours: the nearest 256-colour entries (AA is 175 in
        // the cube, 55 is 95, greys from the grey ramp), or the VGA values.
        {palette256, 15, 1, "0;38;5;231;48;5;19"},
        {palette256, 6, 7, "0;38;5;130;48;5;248"},
        {palette256, 8, 0, "0;38;5;240;48;5;16"},
        {trueColour, 15, 1, "0;38;2;255;255;255;48;2;0;0;170"},
        {trueColour, 6, 7, "0;38;2;170;85;0;48;2;170;170;170"},
    };
    for (const Case& c : cases) {
        TextScreen screen;
        // Offset 1 is the attribute byte of the top left cell. Its character stays blank, so the
        // first text after the colour sequence is a space.
        screen.pokeVideo(1, makeAttribute(c.foreground, c.background));
        FrameWriter writer(styleOf(c.model));
        std::string bytes = writer.frame(screen);
        // A first frame resets, homes and clears before drawing, so the colours of the first cell
        // are written out in full after a 0.
        std::string first = "\x1b[0m\x1b[H\x1b[2J\x1b[" + c.sgr + "m ";
        EXPECT_EQ(bytes.substr(0, first.size()), first)
            << static_cast<int>(c.model) << ": " << c.foreground << " on " << c.background;
    }
}

TEST(FrameWriter, ColourModelFollowsTheTerminal) {
    using enum ColourModel;
    struct Case {
        ColourFacts facts;
        ColourModel model;
    };
    // The no-colour flag beats even "truecolor", and "truecolor" or "24bit" beats the number of
    // colours. Another COLORTERM value still counts: it lifts "ansi" from eight colours to
    // sixteen.
    const Case cases[] = {
        {{256, "xterm-256color", "", false}, palette256},
        {{256, "xterm-256color", "truecolor", false}, trueColour},
        {{88, "rxvt-unicode", "24bit", false}, trueColour},
        // The xterm family takes 256-colour entries whatever its description says.
        {{8, "xterm", "", false}, palette256},
        {{8, "xterm-color", "", false}, palette256},
        {{16, "xterm-16color", "", false}, palette256},
        {{88, "xterm-88color", "", false}, sixteen},
        {{88, "rxvt-unicode", "", false}, sixteen},
        {{8, "screen", "", false}, sixteen},
        {{8, "screen.xterm", "", false}, sixteen},
        {{8, "tmux", "", false}, sixteen},
        {{8, "linux", "", false}, sixteen},
        {{8, "ansi", "", false}, eight},
        {{8, "ansi", "yes", false}, sixteen},  // COLORTERM says the terminal is a modern one
        {{16, "rxvt-16color", "", false}, sixteen},
        {{256, "xterm-256color", "truecolor", true}, monochrome},  // NO_COLOR
        {{0, "vt100", "", false}, monochrome},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseColourModel(c.facts), c.model) << c.facts.term << " " << c.facts.colorTerm;
}

// Going from bright white to grey on the same blue needs just the end of bold, SGR 22. Where that
// is not available a reset ends it, and since the reset drops the colours too, both are sent
// again.
TEST(FrameWriter, BoldAndReverseEndAloneOrByAReset) {
    TextScreen screen;
    screen.setColors(15, 1);
    screen.write("A");
    screen.setColors(7, 1);
    screen.write("B");
    FrameWriter alone(styleOf(ColourModel::eight));
    EXPECT_NE(alone.frame(screen).find("\x1b[0;1;37;44mA\x1b[22mB"), std::string::npos);
    FrameWriter reset(styleOf(ColourModel::eight, false));
    EXPECT_NE(reset.frame(screen).find("\x1b[0;1;37;44mA\x1b[0;37;44mB"), std::string::npos);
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
    // With 12 columns 11 are usable, which "Terminale è" fills exactly, so the second word goes to
    // row 2. With one row there is no place for it and it is dropped.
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
    // The screen has not changed since the first frame, but the notice wiped it from the terminal,
    // so all cells must be sent again.
    EXPECT_GT(writer.frame(screen).size(), 2000u);
}

// A terminal that wraps at once at its last column (a VT100 without the
// newline glitch) would scroll when its bottom right cell is written.
TEST(FrameWriter, BottomRightCellIsNotWrittenWhereItWouldScroll) {
    struct Case {
        bool scrolls;
        std::optional<int> hiddenRow;
        int lastRow;
    };
    // Hiding row 7 moves the screen's row 25 up to terminal row 24, and the last cell of that row
    // must then be left out just the same.
    for (const Case& c : {Case{false, std::nullopt, 25}, Case{true, std::nullopt, 25}, Case{true, 7, 24}}) {
        TerminalStyle style;
        style.scrollsAtLastCell = c.scrolls;
        FrameWriter writer(style);
        writer.setHiddenRow(c.hiddenRow);
        TextScreen screen;
        screen.setColors(15, 1);
        screen.clear();
        // A blank screen makes the last row a run of spaces, so the number of cells sent can be
        // counted from the bytes.
        std::string bytes = writer.frame(screen);
        std::string lastRow = "\x1b[" + std::to_string(c.lastRow) + ";1H";
        std::size_t at = bytes.find(lastRow);
        ASSERT_NE(at, std::string::npos);
        // The last row's 80 (or 79) blanks, then the end of the frame.
        std::size_t start = at + lastRow.size();
        // The count stops at the first byte that is not a space; when the spaces end the frame
        // there is none, and the frame's size is used.
        std::size_t end = bytes.find_first_not_of(' ', start);
        std::size_t blanks = (end == std::string::npos ? bytes.size() : end) - start;
        EXPECT_EQ(blanks, c.scrolls ? 79u : 80u) << c.scrolls;
    }
}

TEST(FrameWriter, BottomRightCellIsPushedIntoPlaceWhereTheTerminalCanInsert) {
    TerminalStyle style;
    style.scrollsAtLastCell = true;
    style.insertCharacter = "\x1b[@";
    FrameWriter writer(style);
    TextScreen screen;
    // Brings the writer up to date, so the next frame holds only the two cells edited below.
    writer.frame(screen);
    screen.locate(25, 79);
    screen.write("XY");
    // X; then Y one column early, an inserted blank pushes it to column 80,
    // and X again.
    EXPECT_EQ(writer.frame(screen), "\x1b[25;79HX\x1b[25;79HY\x1b[25;79H\x1b[@X");
    EXPECT_EQ(writer.frame(screen), "") << "both cells count as shown";
    screen.locate(25, 80);
    // Only column 80 changes, yet X must be sent again: Z is written over it at column 79 and then
    // pushed right by the inserted blank, which leaves column 79 empty.
    screen.write("Z");
    EXPECT_EQ(writer.frame(screen), "\x1b[25;79HZ\x1b[25;79H\x1b[@X");
}

}  // namespace
}  // namespace console
