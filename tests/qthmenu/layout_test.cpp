// The named places of the main screen fit the frame they are drawn in: a
// blanking never eats a frame line or a label, and every value, prompt and
// message starts inside the box it belongs to.
#include "journey.hpp"

#include <array>

#include "qthmenu/layout.hpp"
#include "qthmenu/main_screen.hpp"

namespace qthmenu_test {
namespace {

namespace layout = qthmenu::layout;

struct NamedField {
    const char* name;
    layout::Field field;
};

constexpr std::array<NamedField, 16> blankedFields{{
    {"own locator", layout::ownLocator},
    {"own latitude", layout::ownLatitude},
    {"own longitude", layout::ownLongitude},
    {"own altitude", layout::ownAltitude},
    {"own horizon", layout::ownHorizon},
    {"own azimuth", layout::ownAzimuth},
    {"QRB", layout::qrb},
    {"correspondent locator", layout::correspondentLocator},
    {"correspondent latitude", layout::correspondentLatitude},
    {"correspondent longitude", layout::correspondentLongitude},
    {"correspondent altitude", layout::correspondentAltitude},
    {"correspondent horizon", layout::correspondentHorizon},
    {"correspondent azimuth", layout::correspondentAzimuth},
    {"message box", layout::messageBox},
    {"prompt bar", layout::promptBar},
    {"row 25", layout::bottomRow},
}};

// With the altitude boxes drawn every box is on the screen; each field the
// program blanks is blank there, in the colours of the blanking or row 25.
TEST(Layout, BlankedFieldsLieInsideTheirBoxes) {
    console::ScriptedDevice device;
    console::Console console{device};
    qthmenu::drawMainScreen(console);
    qthmenu::drawAltitudeBoxes(console);
    qthmenu::clearPromptBar(console);  // the main screen leaves the bar to the prompts
    const TextScreen& s = console.screen();
    for (const NamedField& named : blankedFields) {
        const layout::Field& f = named.field;
        EXPECT_EQ(textAt(s, f.row, f.column, f.width), blanks(f.width)) << named.name;
    }
}

struct SpotInField {
    const char* name;
    layout::Spot spot;
    layout::Field field;
    int length;  // the longest text written from the spot
};

constexpr std::array<SpotInField, 23> spotsInFields{{
    {"own locator typed", layout::ownLocatorEntry, layout::ownLocator, 6},
    {"own altitude typed", layout::ownAltitudeEntry, layout::ownAltitude, 4},
    {"own horizon", layout::ownHorizonValue, layout::ownHorizon, 7},
    {"own azimuth", layout::ownAzimuthValue, layout::ownAzimuth, 13},
    {"QRB", layout::qrbValue, layout::qrb, 7},
    {"correspondent locator", layout::correspondentLocatorEntry, layout::correspondentLocator, 6},
    {"correspondent latitude typed", layout::correspondentLatitudeEntry, layout::correspondentLatitude, 10},
    {"correspondent longitude typed", layout::correspondentLongitudeEntry, layout::correspondentLongitude, 11},
    {"correspondent altitude typed", layout::correspondentAltitudeEntry, layout::correspondentAltitude, 4},
    {"correspondent horizon", layout::correspondentHorizonValue, layout::correspondentHorizon, 7},
    {"correspondent azimuth", layout::correspondentAzimuthValue, layout::correspondentAzimuth, 6},
    {"own locator prompt", layout::messages::ownLocatorPrompt, layout::messageBox, 29},
    {"coverage question", layout::messages::coverageQuestion, layout::messageBox, 31},
    {"bad characters", layout::messages::badCharacters, layout::messageBox, 24},
    {"bad separator", layout::messages::badSeparator, layout::messageBox, 26},
    {"option question and digit", layout::messages::optionQuestion, layout::messageBox, 27},
    {"altitude prompt, option 1", layout::messages::altitudeByLocatorPrompt, layout::messageBox, 35},
    {"altitude prompt, option 2", layout::messages::altitudeByCoordinatesPrompt, layout::messageBox, 36},
    {"out of coverage", layout::messages::outOfCoverage, layout::messageBox, 33},
    {"printer fault", layout::messages::printerFault, layout::messageBox, 24},
    {"option menu", layout::prompts::optionMenu, layout::promptBar, 74},
    {"results keys", layout::prompts::resultsKeys, layout::promptBar, 46},
    {"printer on", layout::prompts::printerOn, layout::promptBar, 41},
}};

TEST(Layout, ValuesAndMessagesStartInsideTheirFields) {
    for (const SpotInField& place : spotsInFields) {
        EXPECT_EQ(place.spot.row, place.field.row) << place.name;
        EXPECT_GE(place.spot.column, place.field.column) << place.name;
        EXPECT_LE(place.spot.column + place.length, place.field.column + place.field.width) << place.name;
    }
}

}  // namespace
}  // namespace qthmenu_test
