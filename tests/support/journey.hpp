// What the journeys of both programs share: a scripted device with a console
// over it, the steps of a script in the order a person meets them (keys,
// idle time, looks at the screen), and the ways to read the screen back.
// Each program's journey.hpp builds its own stretches on this vocabulary.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "console/core/console.hpp"
#include "console/core/keys.hpp"
#include "console/core/text_screen.hpp"
#include "console/devices/scripted_device.hpp"

namespace console {
// Keys by their codes in test names and messages.
inline void PrintTo(const Key& key, std::ostream* out) {
    if (key.isExtended())
        *out << "scan" << int{key.scan};
    else
        *out << "code" << int{key.code};
}
}  // namespace console

namespace journey_test {

using console::Duration;
using console::TextScreen;
using namespace std::chrono_literals;
namespace keys = console::keys;

// The text of `length` cells from row, column.
inline std::string textAt(const TextScreen& screen, int row, int column, int length) {
    return screen.rowText(row, column, length);
}

struct Colours {
    int foreground;
    int background;
    friend bool operator==(const Colours&, const Colours&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Colours& colours) {
    return out << colours.foreground << " on " << colours.background;
}

inline Colours coloursAt(const TextScreen& screen, int row, int column) {
    const auto attribute = screen.cell(row, column).attribute;
    return {console::attributeForeground(attribute), console::attributeBackground(attribute)};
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

// The script steps return the program's own journey, so that its stretches
// chain with these.
template <class ProgramJourney>
class ScriptedJourney : public ::testing::Test {
public:
    console::ScriptedDevice device;
    console::Console console{device};

    // Keys typed, one per character.
    ProgramJourney& type(std::string_view keys) {
        device.type(keys);
        return self();
    }
    ProgramJourney& press(console::Key key) {
        device.press(key);
        return self();
    }
    // Time passes with no key, so the timed wait under way runs out.
    ProgramJourney& idle(Duration length) {
        device.idle(length);
        return self();
    }
    // A look at the screen when the program next waits.
    ProgramJourney& look(std::function<void(const TextScreen&)> check) {
        device.check(std::move(check));
        return self();
    }

    // The screen as the run left it: after a script used up, the screen of
    // the wait that found no more input.
    const TextScreen& screen() const { return console.screen(); }
    std::string text(int row, int column, int length) const { return textAt(screen(), row, column, length); }

private:
    ProgramJourney& self() { return static_cast<ProgramJourney&>(*this); }
};

}  // namespace journey_test
