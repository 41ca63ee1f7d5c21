#include "quadri/panel_layout.hpp"

#include <string>
#include <string_view>

#include "quadri/panel_state.hpp"

namespace quadri {

namespace {

constexpr std::string_view topLeft = "┌";
constexpr std::string_view topRight = "┐";
constexpr std::string_view bottomLeft = "└";
constexpr std::string_view bottomRight = "┘";
constexpr std::string_view horizontal = "─";
constexpr std::string_view vertical = "│";
constexpr std::string_view titleLeftEnd = "┤";
constexpr std::string_view titleRightEnd = "├";

std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

void writeIn(console::Console& console, int foreground, int row, int column,
             std::string_view text) {
    console.setColors(foreground, grey);
    console.writeAt(row, column, text);
}

// A sunken frame: black on the top and left, bright white on the right and
// bottom. The side rows also write the inside when it is given.
void drawSunkenFrame(console::Console& console, int row, int column, int insideWidth,
                     int height, bool clearInside) {
    const int right = column + insideWidth + 1;
    const int bottom = row + height - 1;
    writeIn(console, black, row, column, std::string(topLeft) + repeated(horizontal, insideWidth));
    writeIn(console, brightWhite, row, right, topRight);
    for (int r = row + 1; r < bottom; ++r) {
        writeIn(console, black, r, column, vertical);
        if (clearInside) console.write(std::string(insideWidth, ' '));
        writeIn(console, brightWhite, r, right, vertical);
    }
    writeIn(console, black, bottom, column, bottomLeft);
    writeIn(console, brightWhite, bottom, column + 1,
            repeated(horizontal, insideWidth) + std::string(bottomRight));
}

struct LabelledFrame {
    int row;
    int column;
    std::string_view label;
    int labelColumn;
};

void drawLabelledFrames(console::Console& console, std::initializer_list<LabelledFrame> frames) {
    for (const LabelledFrame& frame : frames) {
        drawFieldFrame(console, frame.row, frame.column);
        writeIn(console, black, frame.row, frame.labelColumn, frame.label);
    }
}

void drawPanelTitle(console::Console& console, int leftEndColumn, std::string_view title) {
    writeIn(console, black, 2, leftEndColumn, titleLeftEnd);
    console.setColors(brightWhite, black);
    console.write(title);
    writeIn(console, black, 2, leftEndColumn + 1 + static_cast<int>(title.size()), titleRightEnd);
}

}  // namespace

void drawPanelScreen(console::Console& console) {
    drawMainFrame(console);
    drawBannerBox(console);
    drawDataPanels(console);
    drawLocatorFrames(console);
    drawCoordinateFrames(console);
    drawAltitudeFrames(console);
    drawAzimuthFrames(console);
    console.setColors(black, grey);
}

void drawMainFrame(console::Console& console) {
    // Raised: bright white on the top and left, black on the right and bottom.
    writeIn(console, brightWhite, 1, 2, std::string(topLeft) + repeated(horizontal, 76));
    writeIn(console, black, 1, 79, topRight);
    for (int row = 2; row <= 25; ++row) {
        writeIn(console, brightWhite, row, 2, vertical);
        console.write(std::string(76, ' '));
        writeIn(console, black, row, 79, vertical);
    }
    writeIn(console, brightWhite, 25, 2, bottomLeft);
    writeIn(console, black, 25, 3, repeated(horizontal, 76) + std::string(bottomRight));
}

void drawBannerBox(console::Console& console) {
    drawSunkenFrame(console, 22, 4, 72, 3, true);
    console.setColors(black, grey);
}

void drawPanelBox(console::Console& console, int row, int column) {
    drawSunkenFrame(console, row, column, 34, 15, true);
}

void drawDataPanels(console::Console& console) {
    console.setColors(black, grey);
    drawPanelBox(console, 2, 4);
    drawPanelTitle(console, 9, " Campo Dati Personale ");
    drawPanelBox(console, 2, 42);
    drawPanelTitle(console, 45, " Campo Dati Corrispondente ");
    console.setColors(black, grey);
}

void drawFieldFrame(console::Console& console, int row, int column) {
    drawSunkenFrame(console, row, column, 13, 3, false);
    console.setColors(black, grey);
}

void drawLocatorFrames(console::Console& console) {
    drawLabelledFrames(console, {{4, 6, "WW Locator", 8}, {4, 44, "WW Locator", 46}});
}

void drawCoordinateFrames(console::Console& console) {
    drawLabelledFrames(console, {{8, 6, "Latitudine", 8},
                                 {8, 23, "Longitudine", 25},
                                 {8, 44, "Latitudine", 46},
                                 {8, 61, "Longitudine", 63}});
}

void drawAltitudeFrames(console::Console& console) {
    drawLabelledFrames(console, {{12, 6, "Altitudine", 8},
                                 {12, 23, "Orizzonte", 26},
                                 {12, 44, "Altitudine", 46},
                                 {12, 61, "Orizzonte", 64}});
}

void drawAzimuthFrames(console::Console& console) {
    drawLabelledFrames(console, {{4, 23, "Azimut", 27}, {4, 61, "Azimut", 65}, {18, 33, "QRB", 39}});
}

void eraseAltitudeFrames(console::Console& console) {
    console.setColors(black, grey);
    const std::string blanks(15, ' ');
    for (int row = 12; row <= 14; ++row) {
        for (int column : {6, 23, 44, 61}) console.writeAt(row, column, blanks);
    }
}

}  // namespace quadri
