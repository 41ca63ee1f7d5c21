// A terminal port for tests and fuzz journeys: a virtual clock and a script
// of what the terminal does when (bytes typed, a resize, Ctrl-Z, a stop from
// outside, a hang-up), and a record of what the session wrote. A wait with
// no time limit and nothing left in the script reports a hang-up, so a run
// can never wait for ever. Rules choose what a caller needs beyond that: a
// journey that ends once its script is used up, checks of every cursor
// placement, and a byte count in place of every write kept.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/core/terminal_port.hpp"
#include "console/core/text_screen.hpp"

namespace console::testing_port {

using namespace std::chrono_literals;

// A broken promise of the session: the run stops with its reason.
[[noreturn]] inline void abortOnFault(const std::string& what) {
    std::fprintf(stderr, "fake terminal port: %s\n", what.c_str());
    std::abort();
}

struct FakePortRules {
    // Once the script is used up, a wait that would let time pass finds the
    // terminal gone, so every journey ends; a mere poll still finds
    // nothing, as on a real tty. Without it the clock runs on to the
    // wait's timeout.
    bool hangUpWhenScriptEnds = false;
    // Every cursor placement written must lie on the 80x25 screen.
    bool checkCursorPlacements = false;
    // Every write kept (written(), writes(), lastWrite()); without it only
    // their bytes are counted, for journeys of many frames.
    bool keepWrites = true;
    // Told of a broken promise (a negative timeout, a placement off the
    // screen); it must not return.
    void (*fault)(const std::string& what) = abortOnFault;
};

class FakeTerminalPort : public TerminalPort {
public:
    struct Step {
        Duration at{};
        std::string bytes;
        std::optional<TerminalSize> size;
        bool suspend = false;
        bool continued = false;
        bool hangUp = false;
    };

    explicit FakeTerminalPort(TerminalSize size = {}, FakePortRules rules = {}) : size_(size), rules_(rules) {}
    // A whole script at once; steps at the same time keep their order.
    FakeTerminalPort(std::vector<Step> script, TerminalSize size, FakePortRules rules)
        : script_(std::move(script)), size_(size), rules_(rules) {
        std::ranges::stable_sort(script_, {}, &Step::at);
    }

    FakeTerminalPort& typeAt(Duration at, std::string bytes) { return add({at, std::move(bytes), std::nullopt}); }
    FakeTerminalPort& resizeAt(Duration at, TerminalSize size) { return add({at, "", size}); }
    FakeTerminalPort& suspendAt(Duration at) { return add({at, "", std::nullopt, true}); }
    FakeTerminalPort& continueAt(Duration at) { return add({at, "", std::nullopt, false, true}); }
    FakeTerminalPort& hangUpAt(Duration at) { return add({at, "", std::nullopt, false, false, true}); }
    // Every write from this many bytes on fails, as on a terminal that has gone.
    void failWritesAfter(std::size_t bytes) { writeLimit_ = bytes; }

    Duration now() override { return clock_; }

    TerminalEvents wait(std::optional<Duration> timeout) override {
        ++waits_;
        if (timeout && *timeout < Duration(0)) rules_.fault("a wait with a negative timeout");
        TerminalEvents events;
        if (!inbox_.empty()) events.readable = true;
        std::optional<Duration> wake = timeout ? std::optional<Duration>(clock_ + *timeout) : std::nullopt;
        if (events.readable) wake = clock_;
        const bool scriptLeft = next_ < script_.size();
        if (scriptLeft && (!wake || script_[next_].at <= *wake)) wake = std::max(clock_, script_[next_].at);
        if (!wake || (rules_.hangUpWhenScriptEnds && !scriptLeft && *wake > clock_)) {
            hungUp_ = true;  // nothing will ever come: the script has ended
            events.hungUp = true;
            return events;
        }
        clock_ = *wake;
        while (next_ < script_.size() && script_[next_].at <= clock_) {
            const Step& step = script_[next_++];
            inbox_ += step.bytes;
            if (!step.bytes.empty()) events.readable = true;
            if (step.size) {
                size_ = *step.size;
                events.resized = true;
            }
            events.suspend = events.suspend || step.suspend;
            events.continued = events.continued || step.continued;
            hungUp_ = hungUp_ || step.hangUp;
        }
        events.hungUp = hungUp_;
        return events;
    }

    std::optional<std::size_t> read(char* buffer, std::size_t capacity) override {
        if (inbox_.empty() && hungUp_) return std::nullopt;
        const std::size_t n = std::min(capacity, inbox_.size());
        std::memcpy(buffer, inbox_.data(), n);
        inbox_.erase(0, n);
        return n;
    }

    bool write(std::string_view bytes) override {
        if (bytesWritten_ + bytes.size() > writeLimit_) return false;
        if (rules_.checkCursorPlacements) checkPlacements(bytes);
        bytesWritten_ += bytes.size();
        if (rules_.keepWrites) {
            written_ += bytes;
            writes_.emplace_back(bytes);
        }
        return true;
    }

    TerminalSize size() override { return size_; }
    TerminalEvents suspend() override {
        ++suspends_;
        return {};
    }
    void retake() override { ++retakes_; }
    void setFinalBytes(std::string_view bytes) override { finalBytes_ = bytes; }

    // Records.
    const std::string& written() const { return written_; }
    const std::vector<std::string>& writes() const { return writes_; }
    std::string lastWrite() const { return writes_.empty() ? std::string() : writes_.back(); }
    std::size_t bytesWritten() const { return bytesWritten_; }
    int waits() const { return waits_; }
    int suspends() const { return suspends_; }
    int retakes() const { return retakes_; }
    const std::string& finalBytes() const { return finalBytes_; }

private:
    FakeTerminalPort& add(Step step) {
        auto place = std::upper_bound(script_.begin() + static_cast<std::ptrdiff_t>(next_), script_.end(), step.at,
                                      [](Duration at, const Step& s) { return at < s.at; });
        script_.insert(place, std::move(step));
        return *this;
    }

    // Each ESC [ row ; column H in these bytes lies on the 80x25 screen.
    void checkPlacements(std::string_view bytes) const {
        for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
            if (bytes[i] != '\x1b' || bytes[i + 1] != '[') continue;
            std::size_t end = i + 2;
            long numbers[2] = {0, 0};
            int index = 0;
            while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) {
                if (bytes[end] == ';')
                    index = std::min(index + 1, 1);
                else
                    numbers[index] = std::min(numbers[index] * 10 + (bytes[end] - '0'), 100000L);
                ++end;
            }
            if (end < bytes.size() && bytes[end] == 'H' && (numbers[0] > screenRows || numbers[1] > screenColumns))
                rules_.fault("a cursor placement outside the 80x25 screen");
        }
    }

    std::vector<Step> script_;
    std::size_t next_ = 0;  // the first step still to come
    TerminalSize size_;
    FakePortRules rules_;
    Duration clock_{};
    std::string inbox_;
    bool hungUp_ = false;
    std::size_t writeLimit_ = static_cast<std::size_t>(-1);
    std::size_t bytesWritten_ = 0;
    std::string written_;
    std::vector<std::string> writes_;
    std::string finalBytes_;
    int waits_ = 0;
    int suspends_ = 0;
    int retakes_ = 0;
};

}  // namespace console::testing_port
