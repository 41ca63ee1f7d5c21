// A terminal port for tests: a virtual clock and a script of what the
// terminal does when (bytes typed, a resize, Ctrl-Z, a stop from outside, a
// hang-up), and a record of everything the session wrote. A wait with no
// time limit and nothing left in the script reports a hang-up, so a test
// can never wait for ever.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "console/core/terminal_port.hpp"

namespace console::testing_port {

using namespace std::chrono_literals;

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

    explicit FakeTerminalPort(TerminalSize size = {}) : size_(size) {}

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
        TerminalEvents events;
        if (!inbox_.empty()) events.readable = true;
        std::optional<Duration> wake = timeout ? std::optional<Duration>(clock_ + *timeout) : std::nullopt;
        if (events.readable) wake = clock_;
        if (!script_.empty() && (!wake || script_.front().at <= *wake)) wake = std::max(clock_, script_.front().at);
        if (!wake) {
            events.hungUp = true;  // nothing will ever come: the script has ended
            return events;
        }
        clock_ = *wake;
        while (!script_.empty() && script_.front().at <= clock_) {
            Step step = script_.front();
            script_.erase(script_.begin());
            inbox_ += step.bytes;
            if (!step.bytes.empty()) events.readable = true;
            if (step.size) {
                size_ = *step.size;
                events.resized = true;
            }
            events.suspend = events.suspend || step.suspend;
            events.continued = events.continued || step.continued;
            if (step.hangUp) hungUp_ = true;
        }
        if (hungUp_) events.hungUp = true;
        return events;
    }

    std::optional<std::size_t> read(char* buffer, std::size_t capacity) override {
        if (inbox_.empty() && hungUp_) return std::nullopt;
        std::size_t n = std::min(capacity, inbox_.size());
        std::memcpy(buffer, inbox_.data(), n);
        inbox_.erase(0, n);
        return n;
    }

    bool write(std::string_view bytes) override {
        if (written_.size() + bytes.size() > writeLimit_) return false;
        written_ += bytes;
        writes_.emplace_back(bytes);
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
    int waits() const { return waits_; }
    int suspends() const { return suspends_; }
    int retakes() const { return retakes_; }
    const std::string& finalBytes() const { return finalBytes_; }

private:
    FakeTerminalPort& add(Step step) {
        auto place = std::upper_bound(script_.begin(), script_.end(), step.at,
                                      [](Duration at, const Step& s) { return at < s.at; });
        script_.insert(place, std::move(step));
        return *this;
    }

    Duration clock_{};
    TerminalSize size_;
    std::vector<Step> script_;
    std::string inbox_;
    bool hungUp_ = false;
    std::size_t writeLimit_ = static_cast<std::size_t>(-1);
    std::string written_;
    std::vector<std::string> writes_;
    std::string finalBytes_;
    int waits_ = 0;
    int suspends_ = 0;
    int retakes_ = 0;
};

}  // namespace console::testing_port
