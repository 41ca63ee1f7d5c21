// A device for tests: a virtual clock, a script of keys, pauses and checks,
// and a record of bells, tones and printer bytes. A program under test runs
// until the script is exhausted; its next wait then ends the run (the
// console throws InputClosed, which the program entry catches).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/core/device.hpp"

namespace console {

class ScriptedDevice : public Device {
public:
    using Check = std::function<void(const TextScreen&)>;

    // Script building; each step runs when the program next waits.
    ScriptedDevice& type(std::string_view utf8);  // one key per character, CP437 code
    ScriptedDevice& press(Key key);
    // Virtual time passes with no key: a program's timed waits run out.
    ScriptedDevice& idle(Duration length);
    ScriptedDevice& idleSeconds(double seconds);
    // Runs with the screen as presented when the program reaches this step.
    ScriptedDevice& check(Check check);

    // Test set-up.
    void setVideoMode(int mode);
    // Runs with every screen the program presents, from the first on.
    void watchPresents(Check watcher);
    // The printer takes this many bytes, then faults on every later write
    // (0: the first byte fails). Without it the printer never fails.
    void failPrinterAfter(std::size_t bytes);
    void repairPrinter();

    // Records.
    const std::vector<Duration>& bells() const;
    const std::vector<Tone>& tones() const;
    const std::string& printerBytes() const;  // raw bytes, CP437
    const TextScreen& lastScreen() const;     // as last presented
    bool scriptExhausted() const;
    std::size_t presentCount() const;
    struct AntennaRequest {
        double azimuth;
        Duration at;
    };
    const std::vector<AntennaRequest>& antennaRequests() const;

    // Device.
    void present(const TextScreen& screen) override;
    WaitResult waitForInput(KeyBuffer& keys, std::optional<Duration> deadline) override;
    Duration now() override;
    void bell() override;
    void tone(const Tone& tone) override;
    int videoMode() override;
    bool printerWrite(std::span<const std::uint8_t> bytes) override;
    void pointAntenna(double azimuth) override;

private:
    struct Step {
        enum class Kind { key, idle, check } kind;
        Key key{};
        Duration length{};
        Check check;
    };
    std::deque<Step> script_;
    Duration now_{};
    int videoMode_ = colourTextMode;
    std::optional<std::size_t> printerLimit_;
    std::vector<Duration> bells_;
    std::vector<Tone> tones_;
    std::string printer_;
    TextScreen lastScreen_;
    std::size_t presents_ = 0;
    Check presentWatcher_;
    std::vector<AntennaRequest> antenna_;
};

}  // namespace console
