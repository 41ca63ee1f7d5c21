// A user's journey through qthmenu on the scripted device: keys, pauses and
// checks of the screen in the order the operator meets them, then the run.
// The run ends when the script has been used up (the next wait finds no more
// input), and the screen of that last wait stays readable.
#pragma once

#include <cstddef>
#include <string_view>

#include "qthmenu/qthmenu.hpp"
#include "tests/support/journey.hpp"

namespace qthmenu_test {

using namespace journey_test;

// The empty frame row, as rows 8 and 12-16 of the main screen show it.
inline constexpr std::string_view emptyFrameRow =
    "║ │                                                                          │ ║";

class Journey : public ScriptedJourney<Journey> {
public:
    // Stretches that many journeys share.
    // The own locator, "no" to the covered path: the option menu follows.
    Journey& ownStation(std::string_view locator) { return type(locator).type("n"); }
    // The own locator with an altitude for the covered path.
    Journey& ownStationAt(std::string_view locator, std::string_view altitude) {
        type(locator).type("s").type(altitude);
        if (altitude.size() < 4) press(keys::enter);
        return *this;
    }
    // A menu choice: the digit, then its one-second display runs out.
    Journey& option(char digit) { return type(std::string_view(&digit, 1)).idle(1s); }
    // Option 1 without printing, up to the correspondent's locator.
    Journey& byLocator(std::string_view locator) { return option('1').type("n").type(locator); }
    // Option 1 with printing on ("S", then the key once the printer is on),
    // up to the correspondent's locator.
    Journey& printingByLocator() { return option('1').type("s").type(" "); }
    // Option 2 without printing, up to the latitude field.
    Journey& byCoordinates() { return option('2').type("n"); }
    // A correspondent altitude, ended with Enter when shorter than 4 digits.
    Journey& altitude(std::string_view digits) {
        type(digits);
        if (digits.size() < 4) press(keys::enter);
        return *this;
    }

    int run() { return runQthmenu(console); }

    std::size_t bells() const { return device.bells().size(); }
};

}  // namespace qthmenu_test
