// A user's journey through quadri on the scripted device: keys, idle time
// and looks at the screen, in the order a person would see them.
#pragma once

#include <chrono>
#include <string_view>
#include <vector>

#include "quadri/banner.hpp"
#include "quadri/quadri.hpp"
#include "tests/support/journey.hpp"

namespace quadri_test {

using namespace journey_test;

inline constexpr int black = 0;
inline constexpr int grey = 7;
inline constexpr int brightWhite = 15;

inline constexpr Duration bannerStep = quadri::bannerStepLength;
inline constexpr Duration bannerScroll = 72 * bannerStep;
inline constexpr Duration bannerPause = 3s;
inline constexpr Duration messageTime = 5s;

// The inside of the message line as it should read with the text centred
// from the given column.
inline std::string messageLine(std::string_view text, int column) {
    std::string line = blanks(72);
    line.replace(static_cast<std::size_t>(column - 5), text.size(), text);
    return line;
}

class Journey : public ScriptedJourney<Journey> {
public:
    // Lets the whole banner run: scroll-in, the pause, scroll-out.
    Journey& watchBanner() { return idle(2 * bannerScroll + bannerPause); }
    // Lets a message on row 23 run its full 5 seconds.
    Journey& readMessage() { return idle(messageTime); }
    // The screen and the tones at that moment, kept for later comparison.
    Journey& snapshot(TextScreen& screen) {
        return look([&screen](const TextScreen& now) { screen = now; });
    }
    Journey& countTones(std::size_t& count) {
        return look([this, &count](const TextScreen&) { count = device.tones().size(); });
    }

    // The own station, typed after the banner: locator, then altitude keys.
    Journey& ownStation(std::string_view locator, std::string_view altitudeKeys) {
        return watchBanner().type(locator).type(altitudeKeys);
    }

    // Runs the program until the script has been used up (or Esc).
    void run() { EXPECT_EQ(runQuadri(console), 0); }

    const std::vector<console::Tone>& tones() const { return device.tones(); }
};

inline bool isRefusalTone(const console::Tone& tone) {
    return tone.hz == 60 && tone.length > 325ms && tone.length < 335ms;  // 6 ticks of 1/18.2 s
}
inline bool isVerdictTone(const console::Tone& tone) {
    return tone.hz == 660 && tone.length > 54ms && tone.length < 56ms;  // 1 tick
}

}  // namespace quadri_test
