// The framed main screen that stays on display for the whole run, and the
// small routines that blank or redraw its parts.
#pragma once

#include <string_view>

#include "console/core/console.hpp"
#include "console/core/screen_writing.hpp"
#include "qthmenu/layout.hpp"
#include "qthmenu/menu_state.hpp"

namespace qthmenu {

inline constexpr std::string_view versionText = Edition::versionText;
// The banner credit: 22 characters after the version text, its letters
// within columns 55-72.
inline constexpr std::string_view bannerCredit = " Licenza libera MIT   ";

void setColours(console::Console& console, ColourPair colours);

// Clears the screen and draws frame, row 25, banner and box labels.
void drawMainScreen(console::Console& console);
// Writes the banner again, its letters straight into text video memory.
void drawTitleLine(const MenuState& state, console::Console& console);

void drawAltitudeBoxes(console::Console& console);
void removeAltitudeBoxes(console::Console& console);

void clearOwnFields(console::Console& console);
void clearOwnAzimuth(console::Console& console);
void clearCorrespondentFields(console::Console& console);
void clearMessageBox(console::Console& console);
void clearPromptBar(console::Console& console);
// Blanks the prompt bar and writes a key hint on it from the spot, in the
// key-hint colours with the cursor hidden; the value colours follow.
void showKeyHint(console::Console& console, layout::Spot spot, std::string_view text);

// Blanks the cells of a field in the value colours (console::blankField
// blanks in the colours selected now).
void blankValueField(console::Console& console, const layout::Field& field);
// Writes a text from the spot in the current colours; puts the cursor on the
// spot.
using console::placeCursor;
using console::writeAt;

// Discards the keyboard type-ahead, so that a key pressed during a wait or a
// message is not taken as the answer to the next prompt.
void flushKeyboard(console::Console& console);

}  // namespace qthmenu
