// A user's journey through qthmenu on the scripted device: keys, pauses and
// checks of the screen in the order the operator meets them, then the run.
// The run ends when the script has been used up (the next wait finds no more
// input), and the screen of that last wait stays readable.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/core/console.hpp"
#include "console/core/keys.hpp"
#include "console/core/text_screen.hpp"
#include "console/devices/scripted_device.hpp"
#include "qthmenu/qthmenu.hpp"

namespace console {
// Keys by their codes in test names and messages.
inline void PrintTo(const Key& key, std::ostream* out) {
    if (key.isExtended())
        *out << "scan" << int{key.scan};
    else
        *out << "code" << int{key.code};
}
}  // namespace console

namespace qthmenu_test {

using console::TextScreen;
namespace keys = console::keys;

// The text of `length` cells from row, column.
inline std::string at(const TextScreen& screen, int row, int column, int length) {
    return screen.rowText(row, column, length);
}

struct Colours {
    int foreground;
    int background;
    friend bool operator==(const Colours&, const Colours&) = default;
};

inline Colours coloursAt(const TextScreen& screen, int row, int column) {
    const auto attribute = screen.cell(row, column).attribute;
    return {console::attributeForeground(attribute), console::attributeBackground(attribute)};
}

inline std::ostream& operator<<(std::ostream& out, const Colours& colours) {
    return out << colours.foreground << " on " << colours.background;
}

// Whether every cell of the range has the colours.
inline bool allColoured(const TextScreen& screen, int row, int column, int length, Colours colours) {
    for (int c = column; c < column + length; ++c)
        if (!(coloursAt(screen, row, c) == colours)) return false;
    return true;
}

inline std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

inline std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// The empty frame row, as rows 8 and 12-16 of the main screen show it.
inline constexpr std::string_view emptyFrameRow =
    "║ │                                                                          │ ║";

class Journey : public ::testing::Test {
public:
    console::ScriptedDevice device;
    console::Console console{device};

    // Script steps.
    Journey& type(std::string_view keys) {
        device.type(keys);
        return *this;
    }
    Journey& press(console::Key key) {
        device.press(key);
        return *this;
    }
    // Time passes with no key, so the timed wait under way runs out.
    Journey& waitOut(double seconds) {
        device.idleSeconds(seconds);
        return *this;
    }
    // A look at the screen when the program next waits for the operator.
    Journey& then(std::function<void(const TextScreen&)> check) {
        device.check(std::move(check));
        return *this;
    }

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
    Journey& option(char digit) { return type(std::string_view(&digit, 1)).waitOut(1.0); }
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

    // The screen at the wait that found the script used up.
    const TextScreen& screen() const { return device.lastScreen(); }
    std::string text(int row, int column, int length) const { return at(screen(), row, column, length); }
    std::size_t bells() const { return device.bells().size(); }
};

}  // namespace qthmenu_test
