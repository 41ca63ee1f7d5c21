// Where everything of the menu edition stands on its 80x25 screen, and in
// which colours. Every screen file takes its places from here by name: to
// move a value, a message or a box, or to recolour a label, edit this file.
// Rows are 1-25 and columns 1-80; colours are foreground on background.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/core/screen_places.hpp"

namespace qthmenu {

using console::ColourPair;

// The colour roles of the program.
namespace colours {
inline constexpr ColourPair frame{14, 1};     // frame lines, altitude boxes
inline constexpr ColourPair label{14, 4};     // box labels, option menu
inline constexpr ColourPair banner{10, 4};    // title, version, credit; the help page footer
inline constexpr ColourPair value{15, 1};     // values, prompts, messages, every blanking
inline constexpr ColourPair keyHint{10, 1};   // key hints on the prompt bar
inline constexpr ColourPair bottomRow{0, 0};  // row 25
inline constexpr ColourPair prose{7, 0};      // help prose, the plain console colours
inline constexpr ColourPair credit{2, 0};     // help credit blocks, headings, option list
}  // namespace colours

namespace layout {

inline constexpr int screenColumns = 80;

using console::Field;
using console::Spot;
using console::startOf;

// The byte offset of a cell's character in text video memory, page 0; its
// attribute byte follows it.
constexpr std::size_t videoOffset(Spot spot) {
    return static_cast<std::size_t>(2 * (screenColumns * (spot.row - 1) + (spot.column - 1)));
}

// --- The frame -------------------------------------------------------------

// One row of the frame drawing, written from its spot in the frame colours.
struct FrameRow {
    Spot start;
    std::string_view text;
};

// Rows 8 and 12-16, and what the altitude boxes leave when they go.
inline constexpr std::string_view emptyFrameRow =
    "║ │                                                                          │ ║";
// Rows 4, 20 and 21.
inline constexpr std::string_view openFrameRow =
    "║                                                                              ║";

// An outer double frame with the banner bar (rows 1-3) and the prompt bar
// (rows 22-24) set into it; inside, a single-line frame joins the three
// boxes of rows 5-7 (own locator, QRB, correspondent locator), the four
// coordinate boxes of rows 9-11, the azimuth boxes of rows 17-19 and the
// double-framed message box between them.
inline constexpr std::array<FrameRow, 24> frameRows{{
    {{1, 3}, "╔══════════════════════════════════════════════════════════════════════════╗"},
    {{2, 1}, "╔═╣                                                                          ╠═╗"},
    {{3, 1}, "║ ╚══════════════════════════════════════════════════════════════════════════╝ ║"},
    {{4, 1}, openFrameRow},
    {{5, 1}, "║   ┌──────────────────────────┐  ┌──────────┐  ┌──────────────────────────┐   ║"},
    {{6, 1}, "║ ┌─┤                          ├──┤          ├──┤                          ├─┐ ║"},
    {{7, 1}, "║ │ └──────────────────────────┘  └──────────┘  └──────────────────────────┘ │ ║"},
    {{8, 1}, emptyFrameRow},
    {{9, 1}, "║ │ ┌───────────────┐ ┌───────────────┐  ┌───────────────┐ ┌───────────────┐ │ ║"},
    {{10, 1}, "║ ├─┤               ├─┤               │  │               ├─┤               ├─┤ ║"},
    {{11, 1}, "║ │ └───────────────┘ └───────────────┘  └───────────────┘ └───────────────┘ │ ║"},
    {{12, 1}, emptyFrameRow},
    {{13, 1}, emptyFrameRow},
    {{14, 1}, emptyFrameRow},
    {{15, 1}, emptyFrameRow},
    {{16, 1}, emptyFrameRow},
    {{17, 1}, "║ │ ┌──────────────┐ ╔════════════════════════════════════╗ ┌──────────────┐ │ ║"},
    {{18, 1}, "║ └─┤              │ ║                                    ║ │              ├─┘ ║"},
    {{19, 1}, "║   └──────────────┘ ╚════════════════════════════════════╝ └──────────────┘   ║"},
    {{20, 1}, openFrameRow},
    {{21, 1}, openFrameRow},
    {{22, 1}, "║ ╔══════════════════════════════════════════════════════════════════════════╗ ║"},
    {{23, 1}, "╚═╣                                                                          ╠═╝"},
    {{24, 1}, "  ╚══════════════════════════════════════════════════════════════════════════╝"},
}};

// The altitude and horizon boxes, drawn over rows 13-15 while the covered
// path is wanted; removing them writes the empty frame row there again.
inline constexpr std::array<FrameRow, 3> altitudeBoxRows{{
    {{13, 1}, "║ │ ┌──────────────┐  ┌──────────────┐    ┌──────────────┐  ┌──────────────┐ │ ║"},
    {{14, 1}, "║ ├─┤              ├──┤              │    │              ├──┤              ├─┤ ║"},
    {{15, 1}, "║ │ └──────────────┘  └──────────────┘    └──────────────┘  └──────────────┘ │ ║"},
}};

// Row 25, black across its whole width.
inline constexpr Field bottomRow{25, 1, screenColumns};

// --- The banner (row 2) ----------------------------------------------------

// Title, version text and credit follow one another from here, 70 cells;
// the title line puts their letters back through video memory at the cells
// they occupy.
inline constexpr Spot banner{2, 6};

// --- Box labels, written over the top lines of the boxes --------------------

namespace labels {
inline constexpr Spot ownLocator{5, 7};
inline constexpr Spot qrb{5, 37};
inline constexpr Spot correspondentLocator{5, 51};
inline constexpr Spot ownLatitude{9, 7};
inline constexpr Spot ownLongitude{9, 25};
inline constexpr Spot correspondentLatitude{9, 44};
inline constexpr Spot correspondentLongitude{9, 62};
inline constexpr Spot ownAltitude{13, 7};
inline constexpr Spot ownHorizon{13, 25};
inline constexpr Spot correspondentAltitude{13, 45};
inline constexpr Spot correspondentHorizon{13, 63};
inline constexpr Spot ownAzimuth{17, 7};
inline constexpr Spot messages{17, 36};
inline constexpr Spot correspondentAzimuth{17, 63};
}  // namespace labels

// --- Values: the blanked range of each box, and where its value goes --------

// Own station, left.
inline constexpr Field ownLocator{6, 13, 12};
inline constexpr Spot ownLocatorEntry{6, 16};   // typed at columns 16-21
inline constexpr Field ownLatitude{10, 6, 15};  // the display text from its first cell
inline constexpr Field ownLongitude{10, 24, 15};
inline constexpr Field ownAltitude{14, 6, 14};
inline constexpr Spot ownAltitudeEntry{14, 11};
inline constexpr Field ownHorizon{14, 24, 14};
inline constexpr Spot ownHorizonValue{14, 27};
inline constexpr Field ownAzimuth{18, 6, 14};
inline constexpr Spot ownAzimuthValue{18, 7};

// The QRB, between the locators.
inline constexpr Field qrb{6, 36, 10};
inline constexpr Spot qrbValue{6, 38};

// Correspondent, right.
inline constexpr Field correspondentLocator{6, 57, 12};
inline constexpr Spot correspondentLocatorEntry{6, 60};    // typed and shown at columns 60-65
inline constexpr Field correspondentLatitude{10, 43, 15};  // the display text from its first cell
inline constexpr Spot correspondentLatitudeEntry{10, 44};
inline constexpr Field correspondentLongitude{10, 61, 15};
inline constexpr Spot correspondentLongitudeEntry{10, 62};
inline constexpr Field correspondentAltitude{14, 44, 14};
inline constexpr Spot correspondentAltitudeEntry{14, 49};
inline constexpr Field correspondentHorizon{14, 62, 14};
inline constexpr Spot correspondentHorizonValue{14, 65};
inline constexpr Field correspondentAzimuth{18, 62, 14};
inline constexpr Spot correspondentAzimuthValue{18, 66};

// --- The message box (row 18) and what is written in it ---------------------

inline constexpr Field messageBox{18, 23, 36};

namespace messages {
// Own station.
inline constexpr Spot ownLocatorPrompt{18, 27};  // "Introduci il tuo/nuovo WW LOCATOR"
inline constexpr Spot coverageQuestion{18, 26};
inline constexpr Spot ownAltitudePrompt{18, 27};
// A refused field.
inline constexpr Spot badCharacters{18, 30};
inline constexpr Spot badSeparator{18, 28};
// Option menu and correspondent entry.
inline constexpr Spot optionQuestion{18, 30};
inline constexpr Spot optionChosen{18, 54};  // the digit, after the question
inline constexpr Spot correspondentLocatorPrompt{18, 30};
inline constexpr Spot coordinatePrompt{18, 27};
inline constexpr Spot altitudeByLocatorPrompt{18, 24};
inline constexpr Spot altitudeByCoordinatesPrompt{18, 23};
// Results.
inline constexpr Spot sameLocator{18, 33};
inline constexpr Spot antipodes{18, 29};
inline constexpr Spot inSight{18, 33};
inline constexpr Spot outOfCoverage{18, 25};
// Printer.
inline constexpr Spot printQuestion{18, 28};
inline constexpr Spot printerFault{18, 30};
}  // namespace messages

// --- The prompt bar (row 23) and what is written on it -----------------------

inline constexpr Field promptBar{23, 4, 74};

namespace prompts {
inline constexpr Spot optionMenu{23, 4};
inline constexpr Spot ownLocatorKeys{23, 23};  // "Premi <F1> per Help, <ESC> per uscire"
inline constexpr Spot menuKey{23, 31};         // "Premi <ESC> per Menu'"
inline constexpr Spot resultsKeys{23, 18};     // "Premi <SPAZIO> per continuare  <ESC> per Menu'"
inline constexpr Spot printerOn{23, 20};       // "Accendi la stampante, poi premi un tasto."
}  // namespace prompts

// --- Screens that cover the main screen -------------------------------------

inline constexpr Spot displayModeError{1, 1};  // on the plain screen, before any colour
inline constexpr Spot quitQuestion{12, 20};    // on a screen cleared in the value colours
inline constexpr Spot helpFooter{25, 1};       // below every help page

}  // namespace layout
}  // namespace qthmenu
