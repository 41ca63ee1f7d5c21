// Where everything of the panel edition stands on its 80x25 screen, and in
// which colours. Every screen file takes its places and colours from here by
// name: to move a frame, a value or a message, or to recolour a label, edit
// this file. Rows are 1-25 and columns 1-80; colours are PC text colours,
// foreground on background.
#pragma once

#include "console/core/screen_places.hpp"

namespace quadri {

using console::ColourPair;

// The PC text colours of the panel screen.
namespace pc {
inline constexpr int black = 0;
inline constexpr int grey = 7;
inline constexpr int brightWhite = 15;
}  // namespace pc

// The colour roles of the program.
namespace colours {
inline constexpr ColourPair ground{pc::black, pc::grey};       // the cleared screen; left selected after drawing
inline constexpr ColourPair label{pc::black, pc::grey};        // frame labels, the banner
inline constexpr ColourPair value{pc::brightWhite, pc::grey};  // values, echoes, prompts, messages, blanked cells
inline constexpr ColourPair panelTitle{pc::brightWhite, pc::black};
inline constexpr ColourPair panelTitleEnds{pc::black, pc::grey};  // the ┤ and ├ around a panel title
inline constexpr ColourPair lightEdge{pc::brightWhite, pc::grey};
inline constexpr ColourPair darkEdge{pc::black, pc::grey};
inline constexpr ColourPair leaving{pc::grey, pc::black};  // the screen the program ends on
}  // namespace colours

// The relief of a frame: the colour of its top-left corner, top and left
// edges and bottom-left corner, and of its top-right corner, right and bottom
// edges and bottom-right corner.
struct Relief {
    ColourPair topAndLeft;
    ColourPair bottomAndRight;
};

namespace reliefs {
inline constexpr Relief raised{colours::lightEdge, colours::darkEdge};  // the main frame
inline constexpr Relief sunken{colours::darkEdge, colours::lightEdge};  // every other frame
}  // namespace reliefs

namespace layout {

// Where a text starts, or the column it is centred on (console::Spot); a
// run of cells on one row, an entry field or a value cell (console::Field).
using console::Field;
using console::Spot;
using console::startOf;

// A frame, edges included: top row, left column, width and height.
struct Box {
    int row;
    int column;
    int width;
    int height;
};

constexpr int lastColumn(const Field& field) { return field.column + field.width - 1; }
constexpr int bottomRow(const Box& box) { return box.row + box.height - 1; }
constexpr int rightColumn(const Box& box) { return box.column + box.width - 1; }
// The first row of a frame's inside, between its side edges.
constexpr Field insideOf(const Box& box) { return {box.row + 1, box.column + 1, box.width - 2}; }

// --- Frames, in drawing order -----------------------------------------------

// Raised around the whole screen; its inside is the grey ground. Columns 1
// and 80 are never written.
inline constexpr Box mainFrame{1, 2, 78, 25};
// Sunken, under the panels: the banner's track and the message line.
inline constexpr Box bannerBox{22, 4, 74, 3};

// The two data panels and their titles; a title's spot is that of its ┤.
inline constexpr Box ownPanel{2, 4, 36, 15};
inline constexpr Box correspondentPanel{2, 42, 36, 15};
inline constexpr Spot ownPanelTitle{2, 9};
inline constexpr Spot correspondentPanelTitle{2, 45};

// A small sunken frame holding one value, with its label on the top edge.
struct LabelledFrame {
    Box frame;
    Spot label;
};
constexpr LabelledFrame fieldFrame(int row, int column, int labelColumn) {
    return {{row, column, 15, 3}, {row, labelColumn}};
}

inline constexpr LabelledFrame ownLocatorFrame = fieldFrame(4, 6, 8);
inline constexpr LabelledFrame correspondentLocatorFrame = fieldFrame(4, 44, 46);
inline constexpr LabelledFrame ownLatitudeFrame = fieldFrame(8, 6, 8);
inline constexpr LabelledFrame ownLongitudeFrame = fieldFrame(8, 23, 25);
inline constexpr LabelledFrame correspondentLatitudeFrame = fieldFrame(8, 44, 46);
inline constexpr LabelledFrame correspondentLongitudeFrame = fieldFrame(8, 61, 63);
inline constexpr LabelledFrame ownAltitudeFrame = fieldFrame(12, 6, 8);
inline constexpr LabelledFrame ownHorizonFrame = fieldFrame(12, 23, 26);
inline constexpr LabelledFrame correspondentAltitudeFrame = fieldFrame(12, 44, 46);
inline constexpr LabelledFrame correspondentHorizonFrame = fieldFrame(12, 61, 64);
inline constexpr LabelledFrame ownAzimuthFrame = fieldFrame(4, 23, 27);
inline constexpr LabelledFrame correspondentAzimuthFrame = fieldFrame(4, 61, 65);
// Centred under the two panels.
inline constexpr LabelledFrame qrbFrame = fieldFrame(18, 33, 39);

// The four frames that an altitude of 0 takes away.
inline constexpr Box altitudeFrames[] = {ownAltitudeFrame.frame, ownHorizonFrame.frame,
                                         correspondentAltitudeFrame.frame, correspondentHorizonFrame.frame};

// --- Value cells ------------------------------------------------------------

// Entry fields and value cells. A locator field is blanked over its own
// width before it is typed; the cells that Space clears (below) are blanked
// over the whole inside of their frames.
inline constexpr Field ownLocatorField{5, 10, 6};
inline constexpr Field correspondentLocatorField{5, 48, 6};
inline constexpr Field ownAltitudeField{13, 11, 4};
inline constexpr Field correspondentAltitudeField{13, 49, 4};
inline constexpr Field ownAzimuthCell{5, 27, 5};
inline constexpr Field correspondentAzimuthCell{5, 65, 5};
inline constexpr Field ownLatitudeCell = insideOf(ownLatitudeFrame.frame);
inline constexpr Field ownLongitudeCell = insideOf(ownLongitudeFrame.frame);
inline constexpr Field correspondentLatitudeCell = insideOf(correspondentLatitudeFrame.frame);
inline constexpr Field correspondentLongitudeCell = insideOf(correspondentLongitudeFrame.frame);

// Values whose length varies are centred on a column.
inline constexpr Spot ownHorizonCentre{13, 29};
inline constexpr Spot correspondentHorizonCentre{13, 67};
inline constexpr Spot qrbCentre{19, 40};

// --- Message line -----------------------------------------------------------

// The inside of the banner box: prompts and messages are centred on it, and
// the banner scrolls through it.
inline constexpr Field messageLine = insideOf(bannerBox);
inline constexpr Spot messageCentre{messageLine.row, 40};

// The cells that Space clears for the next correspondent, in this order.
inline constexpr Field cellsClearedForNextCorrespondent[] = {insideOf(ownAzimuthFrame.frame),
                                                             insideOf(correspondentAzimuthFrame.frame),
                                                             correspondentLatitudeCell,
                                                             correspondentLongitudeCell,
                                                             insideOf(correspondentAltitudeFrame.frame),
                                                             insideOf(correspondentHorizonFrame.frame),
                                                             insideOf(qrbFrame.frame)};

// A moved frame must keep its values inside and its label on its top edge.
constexpr bool isInside(const Field& cell, const Box& frame) {
    const Field inside = insideOf(frame);
    return cell.row == inside.row && cell.column >= inside.column && lastColumn(cell) <= lastColumn(inside);
}
constexpr bool isInside(const Spot& centre, const Box& frame) {
    return isInside(Field{centre.row, centre.column, 1}, frame);
}
constexpr bool hasLabelOnTop(const LabelledFrame& place) {
    return place.label.row == place.frame.row && place.label.column > place.frame.column &&
           place.label.column < rightColumn(place.frame);
}

static_assert(isInside(ownLocatorField, ownLocatorFrame.frame) &&
              isInside(correspondentLocatorField, correspondentLocatorFrame.frame) &&
              isInside(ownAltitudeField, ownAltitudeFrame.frame) &&
              isInside(correspondentAltitudeField, correspondentAltitudeFrame.frame) &&
              isInside(ownAzimuthCell, ownAzimuthFrame.frame) &&
              isInside(correspondentAzimuthCell, correspondentAzimuthFrame.frame) &&
              isInside(ownHorizonCentre, ownHorizonFrame.frame) &&
              isInside(correspondentHorizonCentre, correspondentHorizonFrame.frame) &&
              isInside(qrbCentre, qrbFrame.frame) && isInside(messageCentre, bannerBox));
static_assert(hasLabelOnTop(ownLocatorFrame) && hasLabelOnTop(correspondentLocatorFrame) &&
              hasLabelOnTop(ownLatitudeFrame) && hasLabelOnTop(ownLongitudeFrame) &&
              hasLabelOnTop(correspondentLatitudeFrame) && hasLabelOnTop(correspondentLongitudeFrame) &&
              hasLabelOnTop(ownAltitudeFrame) && hasLabelOnTop(ownHorizonFrame) &&
              hasLabelOnTop(correspondentAltitudeFrame) && hasLabelOnTop(correspondentHorizonFrame) &&
              hasLabelOnTop(ownAzimuthFrame) && hasLabelOnTop(correspondentAzimuthFrame) && hasLabelOnTop(qrbFrame));

}  // namespace layout

}  // namespace quadri
