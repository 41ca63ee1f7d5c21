// What a console needs from the world: a place to show the screen, keys, a
// clock, a bell and a speaker, and a printer. The terminal device and the
// scripted test device implement it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "console/core/key_buffer.hpp"
#include "console/core/text_screen.hpp"

namespace console {

// Time on the device's own clock, from an arbitrary start.
using Duration = std::chrono::nanoseconds;

// Video-mode bytes a device reports.
inline constexpr int colourTextMode = 3;   // a colour screen of at least 80x25
inline constexpr int monoTextMode = 7;     // a monochrome screen of at least 80x25
inline constexpr int unusableMode = 0xFF;  // cannot show 80x25

enum class WaitResult {
    input,    // at least one key was added to the buffer
    timeout,  // the deadline passed
    closed,   // input has ended for good (hang-up, end of a script)
};

struct Tone {
    int hz = 0;
    Duration start{};
    Duration length{};
};

class Device {
public:
    virtual ~Device() = default;

    // Shows the screen model. Called before every wait and pause.
    virtual void present(const TextScreen& screen) = 0;
    // Moves every key that has arrived into the buffer; blocks until at least
    // one arrived or the deadline (on now()'s clock) passed. No deadline: no
    // time limit. A deadline not after now() only collects what is there.
    virtual WaitResult waitForInput(KeyBuffer& keys, std::optional<Duration> deadline) = 0;
    virtual Duration now() = 0;
    // Moves into the buffer, without waiting, the keys that were typed but
    // not yet taken in, so that a flush discards them as the PC's did. A
    // scripted device types its keys at the next wait, so it has none.
    virtual void collectPendingInput(KeyBuffer& keys) { (void)keys; }

    virtual void bell() = 0;
    // A tone already placed in time by the console: it starts when the
    // previous one ends, and the caller goes on.
    virtual void tone(const Tone& tone) = 0;

    // colourTextMode, monoTextMode or another value when 80x25 cannot be shown.
    virtual int videoMode() = 0;

    // Sends bytes to the printer; false on a fault (off, offline, no paper, a
    // write that fails or does not finish in time). Bytes that went out before
    // the fault stay printed.
    virtual bool printerWrite(std::span<const std::uint8_t> bytes) = 0;

    // An ordinary result's own azimuth (compass degrees), for an antenna
    // rotator when one is attached. Returns at once: whatever the rotator
    // does happens during later waits and never touches the screen.
    virtual void pointAntenna(double azimuth) { (void)azimuth; }
};

}  // namespace console
