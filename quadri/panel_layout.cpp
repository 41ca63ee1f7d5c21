/*
 * Draws the fixed screen out of box-drawing characters. Frames go through drawFrame, which paints
 * the top and left in one colour pair and the bottom and right in another to give the relief;
 * labelled field frames are listed as tables and drawn in a loop. drawPanelScreen works from the
 * outside in, because the main frame, the banner box and the panels blank their inside and would
 * erase smaller frames drawn before them. The selected colours are shared console state, so each
 * piece selects its own before it is written.
 */
#include "quadri/panel_layout.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

#include "quadri/layout.hpp"
#include "quadri/screen_writing.hpp"

namespace quadri {

namespace {

// Each piece is one column wide on the screen but several bytes long in UTF-8, so widths are
// counted in pieces and not taken from size().
constexpr std::string_view topLeft = "┌";
constexpr std::string_view topRight = "┐";
constexpr std::string_view bottomLeft = "└";
constexpr std::string_view bottomRight = "┘";
constexpr std::string_view horizontal = "─";
constexpr std::string_view vertical = "│";
constexpr std::string_view titleLeftEnd = "┤";
constexpr std::string_view titleRightEnd = "├";

// The titles are plain ASCII, so size() equals their width in columns; drawPanelTitle relies on
// that. The blanks at both ends belong to the title and keep it apart from its end pieces.
constexpr std::string_view ownPanelTitle = " Campo Dati Personale ";
constexpr std::string_view correspondentPanelTitle = " Campo Dati Corrispondente ";
constexpr std::string_view locatorLabel = "WW Locator";
constexpr std::string_view latitudeLabel = "Latitudine";
constexpr std::string_view longitudeLabel = "Longitudine";
constexpr std::string_view altitudeLabel = "Altitudine";
constexpr std::string_view horizonLabel = "Orizzonte";
constexpr std::string_view azimuthLabel = "Azimut";
constexpr std::string_view qrbLabel = "QRB";

std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

void writeIn(console::Console& console, ColourPair colours, layout::Spot spot, std::string_view text) {
    selectColours(console, colours);
    writeAt(console, spot, text);
}

// One frame in its relief. The side rows also blank the inside when asked;
// the bottom row is written over the last side row.
void drawFrame(console::Console& console, const layout::Box& box, const Relief& relief, bool clearInside) {
    // The two edge columns are taken off: a box 10 wide has 8 horizontal pieces, or 8 blanks,
    // between its edges.
    const int insideWidth = box.width - 2;
    const int right = layout::rightColumn(box);
    const int bottom = layout::bottomRow(box);
    writeIn(console, relief.topAndLeft, {box.row, box.column},
            std::string(topLeft) + repeated(horizontal, insideWidth));
    writeIn(console, relief.bottomAndRight, {box.row, right}, topRight);
    // The side rows stop above the bottom row: a box from row 5 to row 8 gets side pieces on rows
    // 6 and 7.
    for (int row = box.row + 1; row < bottom; ++row) {
        writeIn(console, relief.topAndLeft, {row, box.column}, vertical);
        // Written without a position: the cursor already stands just right of the left edge. The
        // blanks take the top and left colours, still selected here.
        if (clearInside) console.write(std::string(static_cast<std::size_t>(insideWidth), ' '));
        // Placed by its own column, so it lands correctly whether or not the inside was blanked.
        writeIn(console, relief.bottomAndRight, {row, right}, vertical);
    }
    writeIn(console, relief.topAndLeft, {bottom, box.column}, bottomLeft);
    // Starts one column past the corner; the edge and the right corner go out in one write because
    // they share a colour pair.
    writeIn(console, relief.bottomAndRight, {bottom, box.column + 1},
            repeated(horizontal, insideWidth) + std::string(bottomRight));
}

// Pairs a place from the layout with its text, so that a group of frames can be passed as one
// braced list.
struct FrameWithLabel {
    layout::LabelledFrame place;
    std::string_view label;
};

// The label colours remain selected after the last frame; drawPanelScreen returns to the ground
// colours itself.
void drawLabelledFrames(console::Console& console, std::initializer_list<FrameWithLabel> frames) {
    for (const FrameWithLabel& frame : frames) {
        drawFieldFrame(console, frame.place.frame);
        writeIn(console, colours::label, frame.place.label, frame.label);
    }
}

void drawPanelTitle(console::Console& console, layout::Spot leftEnd, std::string_view title) {
    writeIn(console, colours::panelTitleEnds, leftEnd, titleLeftEnd);
    selectColours(console, colours::panelTitle);
    console.write(title);
    // The right end follows the left end's one column and the title: with the left end in column
    // 10, the 22 characters of the own panel's title fill columns 11 to 32 and this piece goes
    // into column 33.
    writeIn(console, colours::panelTitleEnds, {leftEnd.row, leftEnd.column + 1 + static_cast<int>(title.size())},
            titleRightEnd);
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
    selectColours(console, colours::ground);
}

void drawMainFrame(console::Console& console) { drawFrame(console, layout::mainFrame, reliefs::raised, true); }

void drawBannerBox(console::Console& console) {
    drawFrame(console, layout::bannerBox, reliefs::sunken, true);
    selectColours(console, colours::ground);
}

void drawPanelBox(console::Console& console, const layout::Box& box) { drawFrame(console, box, reliefs::sunken, true); }

void drawDataPanels(console::Console& console) {
    selectColours(console, colours::ground);
    drawPanelBox(console, layout::ownPanel);
    // The title comes after its box; the other way round, drawing the box would overwrite it.
    drawPanelTitle(console, layout::ownPanelTitle, ownPanelTitle);
    drawPanelBox(console, layout::correspondentPanel);
    drawPanelTitle(console, layout::correspondentPanelTitle, correspondentPanelTitle);
    selectColours(console, colours::ground);
}

void drawFieldFrame(console::Console& console, const layout::Box& box) {
    drawFrame(console, box, reliefs::sunken, false);
    selectColours(console, colours::ground);
}

void drawLocatorFrames(console::Console& console) {
    drawLabelledFrames(console,
                       {{layout::ownLocatorFrame, locatorLabel}, {layout::correspondentLocatorFrame, locatorLabel}});
}

void drawCoordinateFrames(console::Console& console) {
    drawLabelledFrames(console, {{layout::ownLatitudeFrame, latitudeLabel},
                                 {layout::ownLongitudeFrame, longitudeLabel},
                                 {layout::correspondentLatitudeFrame, latitudeLabel},
                                 {layout::correspondentLongitudeFrame, longitudeLabel}});
}

void drawAltitudeFrames(console::Console& console) {
    drawLabelledFrames(console, {{layout::ownAltitudeFrame, altitudeLabel},
                                 {layout::ownHorizonFrame, horizonLabel},
                                 {layout::correspondentAltitudeFrame, altitudeLabel},
                                 {layout::correspondentHorizonFrame, horizonLabel}});
}

void drawAzimuthFrames(console::Console& console) {
    drawLabelledFrames(console, {{layout::ownAzimuthFrame, azimuthLabel},
                                 {layout::correspondentAzimuthFrame, azimuthLabel},
                                 {layout::qrbFrame, qrbLabel}});
}

void eraseAltitudeFrames(console::Console& console) {
    selectColours(console, colours::ground);
    for (const layout::Box& frame : layout::altitudeFrames) {
        // The bottom row is included and the full width is blanked, so the edges go as well as the
        // contents: a frame from row 12 to row 14 takes three blank fields.
        for (int row = frame.row; row <= layout::bottomRow(frame); ++row)
            blankField(console, {row, frame.column, frame.width});
    }
}

}  // namespace quadri
