// A user's journey through quadri on the scripted device: keys, idle time
// and looks at the screen, in the order a person would see them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/core/console.hpp"
#include "console/core/keys.hpp"
#include "console/devices/scripted_device.hpp"
#include "quadri/banner.hpp"
#include "quadri/quadri.hpp"

namespace quadri_test {

using console::Duration;
using console::TextScreen;
using namespace std::chrono_literals;

inline constexpr int black = 0;
inline constexpr int grey = 7;
inline constexpr int brightWhite = 15;

inline constexpr Duration bannerStep = quadri::bannerStepLength;
inline constexpr Duration bannerScroll = 72 * bannerStep;
inline constexpr Duration bannerPause = 3s;
inline constexpr Duration messageTime = 5s;

inline std::string textAt(const TextScreen& screen, int row, int column, int length) {
    return screen.rowText(row, column, length);
}
inline int foregroundAt(const TextScreen& screen, int row, int column) {
    return console::attributeForeground(screen.cell(row, column).attribute);
}
inline int backgroundAt(const TextScreen& screen, int row, int column) {
    return console::attributeBackground(screen.cell(row, column).attribute);
}
inline std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The inside of the message line as it should read with the text centred
// from the given column.
inline std::string messageLine(std::string_view text, int column) {
    std::string line = blanks(72);
    line.replace(static_cast<std::size_t>(column - 5), text.size(), text);
    return line;
}

class Journey : public ::testing::Test {
public:
    console::ScriptedDevice device;
    console::Console console{device};

    // Lets the whole banner run: scroll-in, the pause, scroll-out.
    Journey& watchBanner() {
        device.idle(2 * bannerScroll + bannerPause);
        return *this;
    }
    Journey& idle(Duration length) {
        device.idle(length);
        return *this;
    }
    Journey& typeKeys(std::string_view keys) {
        device.type(keys);
        return *this;
    }
    Journey& press(console::Key key) {
        device.press(key);
        return *this;
    }
    // Lets a message on row 23 run its full 5 seconds.
    Journey& readMessage() { return idle(messageTime); }
    // Looks at the screen when the program next waits.
    Journey& look(std::function<void(const TextScreen&)> check) {
        device.check(std::move(check));
        return *this;
    }
    // The screen and the tones at that moment, kept for later comparison.
    Journey& snapshot(TextScreen& screen) {
        return look([&screen](const TextScreen& now) { screen = now; });
    }
    Journey& countTones(std::size_t& count) {
        return look([this, &count](const TextScreen&) { count = device.tones().size(); });
    }

    // The own station, typed after the banner: locator, then altitude keys.
    Journey& ownStation(std::string_view locator, std::string_view altitudeKeys) {
        return watchBanner().typeKeys(locator).typeKeys(altitudeKeys);
    }

    // Runs the program until the script has been used up (or Esc).
    void run() { EXPECT_EQ(runQuadri(console), 0); }

    const TextScreen& screen() const { return console.screen(); }
    std::string text(int row, int column, int length) const {
        return textAt(screen(), row, column, length);
    }
    const std::vector<console::Tone>& tones() const { return device.tones(); }
};

inline bool isRefusalTone(const console::Tone& tone) {
    return tone.hz == 60 && tone.length > 325ms && tone.length < 335ms;  // 6 ticks of 1/18.2 s
}
inline bool isVerdictTone(const console::Tone& tone) {
    return tone.hz == 660 && tone.length > 54ms && tone.length < 56ms;  // 1 tick
}

}  // namespace quadri_test
