/*
 * Plays a queue of keys, pauses and checks to a program in place of a real terminal. The building
 * calls append to script_ and waitForInput consumes it from the front, so no step happens until
 * the program waits. Time is the counter now_, which moves only inside idle steps; bells and
 * antenna requests are stamped with it.
 */
#include "console/devices/scripted_device.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "console/core/cp437.hpp"

namespace console {

ScriptedDevice& ScriptedDevice::type(std::string_view utf8) {
    // The cast keeps codes above 0x7F positive where char is signed: 0x82 becomes 130, not -126.
    for (char byte : utf8ToCp437(utf8)) press(characterKey(static_cast<std::uint8_t>(byte)));
    return *this;
}

ScriptedDevice& ScriptedDevice::press(Key key) {
    script_.push_back(Step{Step::Kind::key, key, {}, {}});
    return *this;
}

ScriptedDevice& ScriptedDevice::idle(Duration length) {
    // A negative length would turn the clock back, so it adds no step, and neither does zero.
    if (length > Duration::zero()) script_.push_back(Step{Step::Kind::idle, {}, length, {}});
    return *this;
}

ScriptedDevice& ScriptedDevice::idleSeconds(double seconds) {
    // Written as a negation so that NaN is turned away too, before llround sees it.
    if (!(seconds > 0)) return *this;
    return idle(Duration(std::llround(seconds * 1e9)));
}

ScriptedDevice& ScriptedDevice::check(Check check) {
    script_.push_back(Step{Step::Kind::check, {}, {}, std::move(check)});
    return *this;
}

void ScriptedDevice::setVideoMode(int mode) { videoMode_ = mode; }

void ScriptedDevice::failPrinterAfter(std::size_t bytes) { printerLimit_ = bytes; }

void ScriptedDevice::repairPrinter() { printerLimit_.reset(); }

const std::vector<Duration>& ScriptedDevice::bells() const { return bells_; }

const std::vector<Tone>& ScriptedDevice::tones() const { return tones_; }

const std::string& ScriptedDevice::printerBytes() const { return printer_; }

const TextScreen& ScriptedDevice::lastScreen() const { return lastScreen_; }

bool ScriptedDevice::scriptExhausted() const { return script_.empty(); }

std::size_t ScriptedDevice::presentCount() const { return presents_; }

void ScriptedDevice::watchPresents(Check watcher) { presentWatcher_ = std::move(watcher); }

void ScriptedDevice::present(const TextScreen& screen) {
    // The watcher runs before the records change, so lastScreen() still gives the previous screen
    // to compare with.
    if (presentWatcher_) presentWatcher_(screen);
    lastScreen_ = screen;
    ++presents_;
}

WaitResult ScriptedDevice::waitForInput(KeyBuffer& keys, std::optional<Duration> deadline) {
    // A call that may not wait (a key poll) takes only keys that come next:
    // no virtual time passes and no check runs.
    const bool pollOnly = deadline && *deadline <= now_;
    while (!script_.empty()) {
        Step& step = script_.front();
        switch (step.kind) {
            case Step::Kind::key: {
                const Key key = step.key;
                script_.pop_front();
                // One key per call, so a timed wait ends at the first of several.
                // A key dropped by a full buffer ends nothing.
                if (keys.push(key)) return WaitResult::input;
                break;
            }
            case Step::Kind::check: {
                if (pollOnly) return WaitResult::timeout;
                // Moved out and popped before the call, so the check sees a script without itself
                // and may append further steps.
                Check check = std::move(step.check);
                script_.pop_front();
                check(lastScreen_);
                break;
            }
            case Step::Kind::idle: {
                if (pollOnly) return WaitResult::timeout;
                // Strictly less: an idle that ends exactly at the deadline must time out. With 300
                // ms left, an idle of 1000 ms moves the clock 300 and leaves 700 queued.
                if (!deadline || step.length < *deadline - now_) {
                    now_ += step.length;
                    script_.pop_front();
                    break;
                }
                // The wait runs out inside this idle; the rest of it stays for
                // the next wait.
                step.length -= *deadline - now_;
                now_ = *deadline;
                if (step.length == Duration::zero()) script_.pop_front();
                return WaitResult::timeout;
            }
        }
    }
    // An empty script closes the input even for a poll or before the deadline, and the clock stays
    // put.
    return WaitResult::closed;
}

Duration ScriptedDevice::now() { return now_; }

void ScriptedDevice::bell() { bells_.push_back(now_); }

void ScriptedDevice::pointAntenna(double azimuth) { antenna_.push_back({azimuth, now_}); }

const std::vector<ScriptedDevice::AntennaRequest>& ScriptedDevice::antennaRequests() const { return antenna_; }

void ScriptedDevice::tone(const Tone& tone) { tones_.push_back(tone); }

int ScriptedDevice::videoMode() { return videoMode_; }

bool ScriptedDevice::printerWrite(std::span<const std::uint8_t> bytes) {
    std::size_t taken = bytes.size();
    if (printerLimit_) {
        // With 10 bytes left, two writes of 6 record 6 and then 4; the second returns false and
        // leaves the limit at 0.
        taken = std::min(taken, *printerLimit_);
        *printerLimit_ -= taken;
    }
    printer_.append(reinterpret_cast<const char*>(bytes.data()), taken);
    return taken == bytes.size();
}

}  // namespace console
