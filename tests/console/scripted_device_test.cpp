/*
 * Queues steps on a scripted device (keys, idle time, checks, a printer limit), then lets waits
 * consume them and compares the results with a virtual clock that starts at zero. A wait takes
 * steps in order until a key arrives, its deadline is reached or the script ends, and only idle
 * steps move the clock. Some tests wait on the device directly; others go through a Console, which
 * presents its screen when it waits. The printer cases need no waits and only count the bytes that
 * get through.
 */
#include "console/devices/scripted_device.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "console/core/console.hpp"
#include "tests/support/case_name.hpp"

namespace console {
namespace {

using namespace std::chrono_literals;

class ScriptedDeviceTest : public ::testing::Test {
protected:
    ScriptedDevice device;
    KeyBuffer keys;
};

TEST_F(ScriptedDeviceTest, IdleIsCutAtTheDeadlineAndTheRestStays) {
    device.idleSeconds(10).press(keys::enter);
    EXPECT_EQ(device.waitForInput(keys, 3s), WaitResult::timeout);
    EXPECT_EQ(device.now(), 3s);
    // Deadlines are points on the device's clock, not lengths of time: this wait starts at 3 s and
    // passes only one second.
    EXPECT_EQ(device.waitForInput(keys, 4s), WaitResult::timeout);
    EXPECT_EQ(device.now(), 4s);
    // No deadline: the remaining six seconds pass, then the key.
    EXPECT_EQ(device.waitForInput(keys, std::nullopt), WaitResult::input);
    EXPECT_EQ(device.now(), 10s);
    EXPECT_EQ(keys.pop(), keys::enter);
    EXPECT_EQ(device.waitForInput(keys, std::nullopt), WaitResult::closed);
}

TEST_F(ScriptedDeviceTest, APollTakesOnlyTheKeysThatComeNext) {
    bool checked = false;
    device.press(keys::f1).check([&](const TextScreen&) { checked = true; }).idleSeconds(1);
    EXPECT_EQ(device.waitForInput(keys, device.now()), WaitResult::input);
    // A deadline equal to now() makes the wait a poll. The check is next in the script, and a poll
    // that finds no key leaves it there unrun.
    EXPECT_EQ(device.waitForInput(keys, device.now()), WaitResult::timeout);
    EXPECT_FALSE(checked);
    EXPECT_EQ(device.now(), 0s);
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_EQ(device.waitForInput(keys, 5s), WaitResult::closed);  // check, idle, end
    EXPECT_TRUE(checked);
    EXPECT_EQ(device.now(), 1s);
}

TEST_F(ScriptedDeviceTest, EveryKeyEndsItsOwnWait) {
    Console console(device);
    device.type("AB");
    EXPECT_TRUE(console.waitSeconds(5));
    EXPECT_EQ(console.keyBuffer().size(), 1u);
    EXPECT_TRUE(console.waitSeconds(5));  // "B" arrives during this one
    EXPECT_EQ(console.readKey(), characterKey('A'));
    EXPECT_EQ(console.readKey(), characterKey('B'));
    // Each wait ended on a key that was already due, so none of the ten seconds asked for has
    // passed.
    EXPECT_EQ(console.now(), 0s);
}

TEST_F(ScriptedDeviceTest, TypedTextBecomesCp437Keys) {
    device.type("aè\r");
    std::vector<Key> got;
    while (device.waitForInput(keys, std::nullopt) == WaitResult::input) got.push_back(*keys.pop());
    EXPECT_EQ(got, (std::vector<Key>{characterKey('a'), characterKey(0x8A), keys::enter}));
}

TEST_F(ScriptedDeviceTest, AFullBufferDropsTheKey) {
    Console console(device);
    // Sixteen keys, 'a' to 'p', go to a buffer that holds fifteen: 'p' is the one lost, and
    // arrivals() does not count it.
    for (int i = 0; i < 16; ++i) device.type(std::string(1, static_cast<char>('a' + i)));
    device.idleSeconds(1);
    console.pause(1s);
    EXPECT_EQ(console.keyBuffer().size(), KeyBuffer::capacity);
    EXPECT_EQ(console.keyBuffer().arrivals(), KeyBuffer::capacity);
    std::string typed;
    while (auto key = console.readKey()) typed += static_cast<char>(key->code);
    EXPECT_EQ(typed, "abcdefghijklmno");
}

TEST_F(ScriptedDeviceTest, ChecksSeeTheScreenAsPresented) {
    Console console(device);
    std::string seen;
    // The check is queued before anything is written but runs inside pause(), after the screen has
    // been presented.
    device.check([&](const TextScreen& s) { seen = s.rowText(1, 1, 5); }).idleSeconds(1);
    console.writeAt(1, 1, "prima");
    console.pause(1s);
    console.writeAt(1, 1, "dopo ");  // not presented: no wait followed
    EXPECT_EQ(seen, "prima");
    EXPECT_EQ(device.lastScreen().rowText(1, 1, 5), "prima");
    EXPECT_EQ(device.presentCount(), 1u);
}

struct PrinterCase {
    std::size_t limit;
    std::vector<std::string> writes;
    std::vector<bool> results;
    std::string recorded;
    friend std::ostream& operator<<(std::ostream& out, const PrinterCase& c) {
        out << "fault after " << c.limit << " bytes, writes";
        for (const std::string& w : c.writes) out << " \"" << test_support::printable(w) << '"';
        return out;
    }
};

class PrinterFault : public ::testing::TestWithParam<PrinterCase> {};

TEST_P(PrinterFault, LetsExactlyTheGivenBytesThrough) {
    ScriptedDevice device;
    device.failPrinterAfter(GetParam().limit);
    std::vector<bool> results;
    for (const std::string& w : GetParam().writes) {
        // A write that crosses the limit is cut, not refused whole: with limit 3, "ab" leaves room
        // for one byte, "cd" records "c" and returns false, and "e" records nothing.
        results.push_back(device.printerWrite({reinterpret_cast<const std::uint8_t*>(w.data()), w.size()}));
    }
    EXPECT_EQ(results, GetParam().results);
    EXPECT_EQ(device.printerBytes(), GetParam().recorded);
}

// An empty write succeeds even at limit 0, since it needs no byte.
INSTANTIATE_TEST_SUITE_P(Limits, PrinterFault,
                         ::testing::Values(PrinterCase{0, {"a", ""}, {false, true}, ""},
                                           PrinterCase{3, {"abc", "d"}, {true, false}, "abc"},
                                           PrinterCase{3, {"ab", "cd", "e"}, {true, false, false}, "abc"},
                                           PrinterCase{100, {"abc", "\r\n"}, {true, true}, "abc\r\n"}));

}  // namespace
}  // namespace console
