#include "qthmenu/main_screen.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qthmenu {

namespace {

struct FrameRow {
    int row;
    int column;
    std::string_view text;
};

constexpr std::string_view emptyFrameRow =
    "║ │                                                                          │ ║";
constexpr std::string_view openFrameRow =
    "║                                                                              ║";

constexpr std::array<FrameRow, 24> frameRows{{
    {1, 3, "╔══════════════════════════════════════════════════════════════════════════╗"},
    {2, 1, "╔═╣                                                                          ╠═╗"},
    {3, 1, "║ ╚══════════════════════════════════════════════════════════════════════════╝ ║"},
    {4, 1, openFrameRow},
    {5, 1, "║   ┌──────────────────────────┐  ┌──────────┐  ┌──────────────────────────┐   ║"},
    {6, 1, "║ ┌─┤                          ├──┤          ├──┤                          ├─┐ ║"},
    {7, 1, "║ │ └──────────────────────────┘  └──────────┘  └──────────────────────────┘ │ ║"},
    {8, 1, emptyFrameRow},
    {9, 1, "║ │ ┌───────────────┐ ┌───────────────┐  ┌───────────────┐ ┌───────────────┐ │ ║"},
    {10, 1, "║ ├─┤               ├─┤               │  │               ├─┤               ├─┤ ║"},
    {11, 1, "║ │ └───────────────┘ └───────────────┘  └───────────────┘ └───────────────┘ │ ║"},
    {12, 1, emptyFrameRow},
    {13, 1, emptyFrameRow},
    {14, 1, emptyFrameRow},
    {15, 1, emptyFrameRow},
    {16, 1, emptyFrameRow},
    {17, 1, "║ │ ┌──────────────┐ ╔════════════════════════════════════╗ ┌──────────────┐ │ ║"},
    {18, 1, "║ └─┤              │ ║                                    ║ │              ├─┘ ║"},
    {19, 1, "║   └──────────────┘ ╚════════════════════════════════════╝ └──────────────┘   ║"},
    {20, 1, openFrameRow},
    {21, 1, openFrameRow},
    {22, 1, "║ ╔══════════════════════════════════════════════════════════════════════════╗ ║"},
    {23, 1, "╚═╣                                                                          ╠═╝"},
    {24, 1, "  ╚══════════════════════════════════════════════════════════════════════════╝"},
}};

constexpr std::array<std::string_view, 3> altitudeBoxRows{
    "║ │ ┌──────────────┐  ┌──────────────┐    ┌──────────────┐  ┌──────────────┐ │ ║",
    "║ ├─┤              ├──┤              │    │              ├──┤              ├─┤ ║",
    "║ │ └──────────────┘  └──────────────┘    └──────────────┘  └──────────────┘ │ ║",
};

constexpr int altitudeBoxTopRow = 13;

struct Label {
    int row;
    int column;
    std::string_view text;
};

constexpr std::array<Label, 10> boxLabels{{
    {5, 7, "     Locator Proprio    "},
    {5, 37, " QRB Km "},
    {5, 51, " Locator Corrispondente "},
    {9, 7, " Latitudine "},
    {9, 44, " Latitudine "},
    {9, 25, " Longitudine "},
    {9, 62, " Longitudine "},
    {17, 7, "   Azimut   "},
    {17, 63, "   Azimut   "},
    {17, 36, " Messaggi "},
}};

constexpr std::array<Label, 4> altitudeLabels{{
    {13, 7, " Altitudine "},
    {13, 25, "  Orizzonte "},
    {13, 45, " Altitudine "},
    {13, 63, "  Orizzonte "},
}};

constexpr std::string_view titleText = "   R A D I O   B E A M   P O I N T E R   ";

// Where drawTitleLine puts the title letters: byte offsets in video memory,
// row 2 from column 9, every second column, a gap between the words.
struct TitleLetter {
    std::size_t offset;
    char letter;
};
constexpr std::array<TitleLetter, 16> titleLetters{{
    {176, 'R'}, {180, 'A'}, {184, 'D'}, {188, 'I'}, {192, 'O'},
    {200, 'B'}, {204, 'E'}, {208, 'A'}, {212, 'M'},
    {220, 'P'}, {224, 'O'}, {228, 'I'}, {232, 'N'}, {236, 'T'}, {240, 'E'}, {244, 'R'},
}};

constexpr int bannerRow = 2;
constexpr int bannerColumn = 6;
constexpr int creditColumn = 54;

std::size_t videoOffset(int row, int column) {
    return static_cast<std::size_t>(2 * (80 * (row - 1) + (column - 1)));
}

}  // namespace

void setColours(console::Console& console, ColourPair colours) {
    console.setColors(colours.foreground, colours.background);
}

void blankCells(console::Console& console, int row, int column, int length) {
    setColours(console, colours::value);
    console.writeAt(row, column, std::string(static_cast<std::size_t>(length), ' '));
}

void drawMainScreen(console::Console& console) {
    setColours(console, colours::frame);
    console.clearScreen();
    for (const FrameRow& frameRow : frameRows) console.writeAt(frameRow.row, frameRow.column, frameRow.text);

    // Eighty characters end at column 80 with the wrap still pending, so row
    // 25 is filled without scrolling the screen.
    setColours(console, colours::bottomRow);
    console.writeAt(25, 1, std::string(80, ' '));

    setColours(console, colours::banner);
    console.locate(bannerRow, bannerColumn);
    console.write(titleText);
    console.write(versionText);
    console.write(bannerCredit);

    setColours(console, colours::label);
    for (const Label& label : boxLabels) console.writeAt(label.row, label.column, label.text);
    setColours(console, colours::value);
}

void drawTitleLine(const MenuState& state, console::Console& console) {
    setColours(console, colours::banner);
    console.locate(bannerRow, bannerColumn);
    console.write(std::string(titleText.size(), ' '));
    console.write(versionText);
    console.write(std::string(bannerCredit.size(), ' '));
    setColours(console, colours::value);

    // Only character bytes go into video memory: the letters take the
    // banner colours of the blanks just written.
    for (const TitleLetter& letter : titleLetters)
        console.pokeVideo(state.videoSegment, letter.offset, static_cast<std::uint8_t>(letter.letter));
    for (std::size_t i = 0; i < bannerCredit.size(); ++i) {
        if (bannerCredit[i] == ' ') continue;
        console.pokeVideo(state.videoSegment, videoOffset(bannerRow, creditColumn + static_cast<int>(i)),
                          static_cast<std::uint8_t>(bannerCredit[i]));
    }
}

void drawAltitudeBoxes(console::Console& console) {
    setColours(console, colours::frame);
    for (std::size_t i = 0; i < altitudeBoxRows.size(); ++i)
        console.writeAt(altitudeBoxTopRow + static_cast<int>(i), 1, altitudeBoxRows[i]);
    setColours(console, colours::label);
    for (const Label& label : altitudeLabels) console.writeAt(label.row, label.column, label.text);
    setColours(console, colours::value);
}

void removeAltitudeBoxes(console::Console& console) {
    setColours(console, colours::frame);
    for (int row = altitudeBoxTopRow; row < altitudeBoxTopRow + 3; ++row) console.writeAt(row, 1, emptyFrameRow);
    setColours(console, colours::value);
}

void clearOwnAzimuth(console::Console& console) { blankCells(console, 18, 6, 14); }

void clearOwnFields(console::Console& console) {
    blankCells(console, 6, 13, 12);
    blankCells(console, 10, 6, 15);
    blankCells(console, 10, 24, 15);
    blankCells(console, 14, 6, 14);
    blankCells(console, 14, 24, 14);
    clearOwnAzimuth(console);
}

void clearCorrespondentFields(console::Console& console) {
    blankCells(console, 6, 36, 10);
    blankCells(console, 6, 57, 12);
    blankCells(console, 10, 43, 15);
    blankCells(console, 10, 61, 15);
    blankCells(console, 14, 44, 14);
    blankCells(console, 14, 62, 14);
    blankCells(console, 18, 62, 14);
}

void clearMessageBox(console::Console& console) { blankCells(console, 18, 23, 36); }

void clearPromptBar(console::Console& console) { blankCells(console, 23, 4, 74); }

void showKeyHint(console::Console& console, int column, std::string_view text) {
    clearPromptBar(console);
    console.locate(23, column);
    console.showCursor(false);
    setColours(console, colours::keyHint);
    console.write(text);
    setColours(console, colours::value);
}

void flushKeyboard(console::Console& console) { console.flushKeyboard(); }

}  // namespace qthmenu
