/*
 * Draws the framed screen and blanks or restores its parts, taking positions and colours from the
 * layout constants. Drawing works in layers: frame rows go down first, then labels over the top
 * lines of the boxes, and later the values inside them. The selected colour is shared console
 * state, so the drawing and blanking routines here finish with the value colours selected, and
 * callers can write values or messages straight afterwards. The banner can also be rewritten
 * through video memory, which needs the segment held in MenuState.
 */
#include "qthmenu/main_screen.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace qthmenu {

namespace {

struct Label {
    layout::Spot spot;
    std::string_view text;
};

// The blanks around each text belong to the label: they cover the frame line beneath and give the
// label its coloured width.
constexpr std::array<Label, 10> boxLabels{{
    {layout::labels::ownLocator, "     Locator Proprio    "},
    {layout::labels::qrb, " QRB Km "},
    {layout::labels::correspondentLocator, " Locator Corrispondente "},
    {layout::labels::ownLatitude, " Latitudine "},
    {layout::labels::correspondentLatitude, " Latitudine "},
    {layout::labels::ownLongitude, " Longitudine "},
    {layout::labels::correspondentLongitude, " Longitudine "},
    {layout::labels::ownAzimuth, "   Azimut   "},
    {layout::labels::correspondentAzimuth, "   Azimut   "},
    {layout::labels::messages, " Messaggi "},
}};

// Kept apart from boxLabels because these four appear only together with the altitude boxes.
constexpr std::array<Label, 4> altitudeLabels{{
    {layout::labels::ownAltitude, " Altitudine "},
    {layout::labels::ownHorizon, "  Orizzonte "},
    {layout::labels::correspondentAltitude, " Altitudine "},
    {layout::labels::correspondentHorizon, "  Orizzonte "},
}};

constexpr std::string_view titleText = "   R A D I O   B E A M   P O I N T E R   ";

// The banner's pieces, in the order they follow one another on its row.
constexpr layout::Spot versionSpot{layout::banner.row, layout::banner.column + static_cast<int>(titleText.size())};
// Each piece starts where the previous one ends. The title has 41 characters, so from column 6 the
// version starts at 6 + 41 = 47, and the credit follows after the length of the version text. The
// sizes count bytes, which equal cells only while these texts stay plain ASCII.
constexpr layout::Spot creditSpot{versionSpot.row, versionSpot.column + static_cast<int>(versionText.size())};

void writeRows(console::Console& console, std::span<const layout::FrameRow> rows) {
    for (const layout::FrameRow& row : rows) writeAt(console, row.start, row.text);
}

void writeLabels(console::Console& console, std::span<const Label> labels) {
    for (const Label& label : labels) writeAt(console, label.spot, label.text);
}

// Writes the letters of a banner piece straight into video memory, each at
// the cell it occupies on the banner row; blanks are left as they are.
void pokeLetters(const MenuState& state, console::Console& console, layout::Spot start, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        const layout::Spot cell{start.row, start.column + static_cast<int>(i)};
        // The first title letter has index 3, so it stands at row 2, column 9, and its offset is 2
        // * (80 * 1 + 8) = 176. Its attribute at 177 is not touched.
        console.pokeVideo(state.videoSegment, layout::videoOffset(cell), static_cast<std::uint8_t>(text[i]));
    }
}

}  // namespace

void setColours(console::Console& console, ColourPair colours) { console::selectColours(console, colours); }

// Leaves the value colours selected, so a caller that wants others must select them after
// blanking.
void blankValueField(console::Console& console, const layout::Field& field) {
    setColours(console, colours::value);
    console::blankField(console, field);
}

void drawMainScreen(console::Console& console) {
    setColours(console, colours::frame);
    // The frame colours are selected before clearing, so that the cleared screen takes their
    // background.
    console.clearScreen();
    writeRows(console, layout::frameRows);
    // Eighty characters end at column 80 with the wrap still pending, so row
    // 25 is filled without scrolling the screen.
    setColours(console, colours::bottomRow);
    writeAt(console, layout::startOf(layout::bottomRow),
            std::string(static_cast<std::size_t>(layout::bottomRow.width), ' '));
    setColours(console, colours::banner);
    placeCursor(console, layout::banner);
    // The three pieces are written without moving the cursor between them; their order must match
    // versionSpot and creditSpot, or drawTitleLine would put letters in the wrong cells.
    console.write(titleText);
    console.write(versionText);
    console.write(bannerCredit);
    setColours(console, colours::label);
    // Must follow the frame rows, which would otherwise overwrite the labels.
    writeLabels(console, boxLabels);
    setColours(console, colours::value);
}

// Writes blanks for title and credit but the version as ordinary text, then pokes the missing
// letters. It needs state.videoSegment, which is 0 until the display mode is known to be usable.
void drawTitleLine(const MenuState& state, console::Console& console) {
    setColours(console, colours::banner);
    placeCursor(console, layout::banner);
    console.write(std::string(titleText.size(), ' '));
    console.write(versionText);
    console.write(std::string(bannerCredit.size(), ' '));
    setColours(console, colours::value);
    // Only character bytes go into video memory: the letters take the
    // banner colours of the blanks just written.
    pokeLetters(state, console, layout::banner, titleText);
    pokeLetters(state, console, creditSpot, bannerCredit);
}

void drawAltitudeBoxes(console::Console& console) {
    setColours(console, colours::frame);
    writeRows(console, layout::altitudeBoxRows);
    setColours(console, colours::label);
    writeLabels(console, altitudeLabels);
    setColours(console, colours::value);
}

// Each row is written across all 80 columns, so labels and values in the boxes go too. Calling it
// when no boxes are shown just writes the same empty rows again.
void removeAltitudeBoxes(console::Console& console) {
    setColours(console, colours::frame);
    for (const layout::FrameRow& row : layout::altitudeBoxRows) writeAt(console, row.start, layout::emptyFrameRow);
    setColours(console, colours::value);
}

void clearOwnAzimuth(console::Console& console) { blankValueField(console, layout::ownAzimuth); }

// The altitude and horizon cells are blanked even when their boxes are absent; the empty frame row
// has only blanks there, so no frame line is damaged.
void clearOwnFields(console::Console& console) {
    blankValueField(console, layout::ownLocator);
    blankValueField(console, layout::ownLatitude);
    blankValueField(console, layout::ownLongitude);
    blankValueField(console, layout::ownAltitude);
    blankValueField(console, layout::ownHorizon);
    clearOwnAzimuth(console);
}

void clearCorrespondentFields(console::Console& console) {
    blankValueField(console, layout::qrb);
    blankValueField(console, layout::correspondentLocator);
    blankValueField(console, layout::correspondentLatitude);
    blankValueField(console, layout::correspondentLongitude);
    blankValueField(console, layout::correspondentAltitude);
    blankValueField(console, layout::correspondentHorizon);
    blankValueField(console, layout::correspondentAzimuth);
}

void clearMessageBox(console::Console& console) { blankValueField(console, layout::messageBox); }

void clearPromptBar(console::Console& console) { blankValueField(console, layout::promptBar); }

// Blanking selects the value colours, so the hint colours have to be chosen after it. The cursor
// stays hidden; a caller that goes on to read typed text must show it again.
void showKeyHint(console::Console& console, layout::Spot spot, std::string_view text) {
    clearPromptBar(console);
    placeCursor(console, spot);
    console.showCursor(false);
    setColours(console, colours::keyHint);
    console.write(text);
    setColours(console, colours::value);
}

void flushKeyboard(console::Console& console) { console.flushKeyboard(); }

}  // namespace qthmenu
