/*
 * Tests the console against a scripted device that plays keys, idle spells and screen checks on a
 * virtual clock, and records tones, bells and printer bytes. A test usually queues the script
 * first, then calls the console and compares the clock, the keys and the screen. Waits and pauses
 * move the clock through the script, while polls leave it where it is. A wait that needs more than
 * the script holds throws InputClosed, which also serves as the end of a run.
 */
#include "console/core/console.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "console/devices/scripted_device.hpp"

namespace console {
namespace {

using namespace std::chrono_literals;

class ConsoleTest : public ::testing::Test {
protected:
    // The device is declared before the console that refers to it, so it is constructed first and
    // destroyed last.
    ScriptedDevice device;
    Console console{device};
};

// The final letter is two bytes in UTF-8 but one cell on screen, so eight characters fill columns
// 23 to 30 and the cursor stops at 31.
TEST_F(ConsoleTest, WritesUtf8AsCp437) {
    console.setColors(15, 1);
    console.writeAt(18, 23, "modalità");
    EXPECT_EQ(console.screen().cell(18, 30).character, 0x85);
    EXPECT_EQ(console.screen().rowText(18, 23, 8), "modalità");
    EXPECT_EQ(console.cursorColumn(), 31);
}

// The second poll meets the idle and returns nothing without moving the clock; waitKey then runs
// through all 10 seconds to reach the B.
TEST_F(ConsoleTest, ReadKeyNeverWaitsAndTakesScriptedKeys) {
    device.type("A").idleSeconds(10).type("B");
    EXPECT_EQ(console.readKey(), characterKey('A'));
    EXPECT_EQ(console.readKey(), std::nullopt);  // the idle is not consumed by a poll
    EXPECT_EQ(console.now(), 0ns);
    EXPECT_EQ(console.waitKey(), characterKey('B'));
    EXPECT_EQ(console.now(), 10s);
}

// The wait stops at the key's time, 1.5 s of the 5, and leaves the key in the buffer for the next
// read.
TEST_F(ConsoleTest, KeyDuringTheWaitEndsItAndStays) {
    device.idleSeconds(1.5).press(keys::space);
    EXPECT_TRUE(console.waitSeconds(5));
    EXPECT_EQ(console.now(), 1500ms);
    EXPECT_EQ(console.readKey(), keys::space);
}

// A device that holds keys the program has not taken in yet, as a terminal
// does with bytes typed while the program was busy: the next wait or the
// next collection hands them over.
class DeviceWithTypeAhead : public ScriptedDevice {
public:
    void collectPendingInput(KeyBuffer& keys) override {
        for (Key key : typedWhileBusy) keys.push(key);
        typedWhileBusy.clear();
    }
    WaitResult waitForInput(KeyBuffer& keys, std::optional<Duration> deadline) override {
        // Held keys are handed over at once, without touching the script or the clock; with none
        // held the scripted wait applies.
        if (typedWhileBusy.empty()) return ScriptedDevice::waitForInput(keys, deadline);
        collectPendingInput(keys);
        return WaitResult::input;
    }
    std::vector<Key> typedWhileBusy;
};

// Emptying the console's own buffer is not enough: the flush must also fetch what the device
// holds, or waitKey would return the '1'. The scripted S has not been typed yet, so it must
// survive.
TEST(ConsoleFlush, DiscardsKeysTheDeviceHasNotHandedOverYet) {
    DeviceWithTypeAhead device;
    Console console{device};
    device.typedWhileBusy = {characterKey('1'), keys::enter};
    device.type("S");
    console.flushKeyboard();
    EXPECT_EQ(console.waitKey(), characterKey('S'));
}

// Only a key that arrives during the wait may end it. The x is already buffered, so the full 3
// seconds pass on top of the 10 ms pause.
TEST_F(ConsoleTest, KeyTypedBeforeTheWaitDoesNotEndIt) {
    device.type("x").idleSeconds(10);
    console.pause(10ms);  // "x" arrives here and waits in the buffer
    EXPECT_FALSE(console.waitSeconds(3));
    EXPECT_EQ(console.now(), 10ms + 3s);
    EXPECT_EQ(console.readKey(), characterKey('x'));
}

// The first wait uses 3 of the 10 idle seconds, so the second ends after the remaining 7, at 10 s
// and not at 13.
TEST_F(ConsoleTest, WaitRunsOutInsideALongerIdle) {
    device.idleSeconds(10).press(keys::enter);
    EXPECT_FALSE(console.waitSeconds(3));
    EXPECT_EQ(console.now(), 3s);
    // The rest of the idle is still to come before the key.
    EXPECT_TRUE(console.waitSeconds(10));
    EXPECT_EQ(console.now(), 10s);
}

TEST_F(ConsoleTest, FlushDiscardsTypeAhead) {
    console.keyBuffer().push(characterKey('a'));
    console.keyBuffer().push(keys::f1);
    console.flushKeyboard();
    EXPECT_EQ(console.readKey(), std::nullopt);
}

TEST_F(ConsoleTest, PauseIsNotEndedByKeysAndKeepsThem) {
    // The keys come at 20 ms, inside the 50 ms pause. The closing idle supplies the other 30 ms;
    // without it the pause would run off the script and throw.
    device.idle(20ms).type("IO").idle(1s);
    console.pause(50ms);
    EXPECT_EQ(console.now(), 50ms);
    EXPECT_EQ(console.readKey(), characterKey('I'));
    EXPECT_EQ(console.readKey(), characterKey('O'));
}

TEST_F(ConsoleTest, WaitsThrowWhenTheScriptRunsOut) {
    EXPECT_THROW(console.waitKey(), InputClosed);
    EXPECT_THROW(console.waitSeconds(3), InputClosed);
    EXPECT_THROW(console.pause(10ms), InputClosed);
    EXPECT_EQ(console.readKey(), std::nullopt);  // a poll is not a wait
}

// Lengths are in ticks of 18.2 to the second, so 18.2 lasts 1 s and 9.1 half a second. The second
// tone starts where the first ends, though both calls return at time 0. The third starts at the
// current 2 s, not at 1.5 s where the queue ended.
TEST_F(ConsoleTest, TonesFollowOneAnotherWhileTheCallerGoesOn) {
    device.idleSeconds(2);
    console.tone(800, 18.2);
    console.tone(60, 9.1);
    EXPECT_EQ(console.now(), 0s);
    console.pause(2s);  // the queue has run dry by now
    console.tone(440, 1);
    const std::vector<Tone>& tones = device.tones();
    ASSERT_EQ(tones.size(), 3u);
    EXPECT_EQ(tones[0].hz, 800);
    EXPECT_EQ(tones[0].start, 0s);
    EXPECT_EQ(tones[0].length, 1s);
    EXPECT_EQ(tones[1].hz, 60);
    EXPECT_EQ(tones[1].start, 1s);
    EXPECT_EQ(tones[1].length, 500ms);
    EXPECT_EQ(tones[2].start, 2s);
}

TEST_F(ConsoleTest, BeepIsRecordedWithItsTime) {
    device.idleSeconds(2);
    console.beep();
    console.pause(2s);
    console.beep();
    EXPECT_EQ(device.bells(), (std::vector<Duration>{0s, 2s}));
}

struct ModeCase {
    int deviceMode;
    bool selected;
    int reads;
    // Gives the test framework a readable text for a failing case.
    friend std::ostream& operator<<(std::ostream& out, const ModeCase& c) {
        return out << "mode " << c.deviceMode << (c.selected ? " then text mode" : "") << " reads " << c.reads;
    }
};

class VideoModeTest : public ::testing::TestWithParam<ModeCase> {};

// Selecting text mode turns colour mode 3 into 2 but leaves the mono mode and the unusable mode as
// they were. The device's mode is set after the console is built, so it must not be fixed at
// construction.
TEST_P(VideoModeTest, ReadsAsTheSetUpLeftIt) {
    ScriptedDevice device;
    Console console(device);
    device.setVideoMode(GetParam().deviceMode);
    if (GetParam().selected) console.selectTextMode();
    EXPECT_EQ(console.videoMode(), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(Modes, VideoModeTest,
                         ::testing::Values(ModeCase{colourTextMode, false, 3}, ModeCase{colourTextMode, true, 2},
                                           ModeCase{monoTextMode, true, 7},
                                           ModeCase{unusableMode, true, unusableMode}));

// The write leaves the cursor at row 10, column 11, so reading 1,1 afterwards shows that the
// selection moved it.
TEST_F(ConsoleTest, SelectTextModeBlanksAndHomes) {
    console.writeAt(10, 10, "x");
    console.selectTextMode();
    EXPECT_EQ(console.screen().rowText(10), std::string(80, ' '));
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsoleTest, PrinterGetsCp437AndLineEnds) {
    EXPECT_TRUE(console.print("Località"));
    EXPECT_TRUE(console.printLineEnd());
    EXPECT_EQ(device.printerBytes(), "Localit\x85\r\n");
}

// The limit counts bytes across calls: "abc" uses three of the five, so two of "defg" still go
// out. The fault then lasts until the repair.
TEST_F(ConsoleTest, PrinterFaultAfterTheGivenByte) {
    device.failPrinterAfter(5);
    EXPECT_TRUE(console.print("abc"));
    EXPECT_FALSE(console.print("defg"));  // "de" goes out, then the fault
    EXPECT_FALSE(console.printLineEnd());
    EXPECT_EQ(device.printerBytes(), "abcde");
    device.repairPrinter();
    EXPECT_TRUE(console.printLineEnd());
}

// A user's journey: the program asks, the script answers, checks look at
// the screen as it stood when the program waited.
TEST_F(ConsoleTest, ScriptedJourney) {
    // The checks append here while the console waits, so the order of entries shows what was on
    // screen at each wait.
    std::vector<std::string> seen;
    device.type("IO91WM")
        .check([&](const TextScreen& s) {
            seen.push_back(s.rowText(6, 16, 6));
            seen.push_back(s.rowText(18, 23, 8));
        })
        .idleSeconds(3)
        .press(keys::space)
        .check([&](const TextScreen& s) { seen.push_back(s.rowText(18, 23, 8)); });

    console.setColors(15, 1);
    console.locate(6, 16);
    std::string locator;
    // Echoing each key advances the cursor from column 16, so the six letters end up where the
    // first check reads them.
    while (locator.size() < 6) {
        Key key = console.waitKey();
        locator += static_cast<char>(key.code);
        console.write(std::string(1, static_cast<char>(key.code)));
    }
    console.writeAt(18, 23, "Attendi!");
    // The idle is exactly as long as the wait, so the deadline comes before the space is handed
    // over. The flush that follows therefore cannot discard it.
    EXPECT_FALSE(console.waitSeconds(3));  // the idle runs the wait out
    console.flushKeyboard();
    EXPECT_EQ(console.waitKey(), keys::space);
    console.writeAt(18, 23, "Fatto   ");
    // The last check runs during this wait, before the script is found to be empty, which is how
    // "Fatto" gets into the list.
    EXPECT_THROW(console.waitKey(), InputClosed);

    EXPECT_EQ(locator, "IO91WM");
    EXPECT_EQ(seen, (std::vector<std::string>{"IO91WM", "Attendi!", "Fatto   "}));
    EXPECT_EQ(device.lastScreen().rowText(18, 23, 8), "Fatto   ");
    EXPECT_EQ(console.now(), 3s);
    EXPECT_TRUE(device.scriptExhausted());
}

}  // namespace
}  // namespace console
