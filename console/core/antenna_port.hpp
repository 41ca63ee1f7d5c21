// What the terminal device drives while it waits, for an antenna rotator:
// a socket to watch beside the keyboard, a time to wake up, and the window
// title that tells the user what the rotator did (the 80x25 cells never
// do). The rotator client implements it; the console knows no rotator.
#pragma once

#include <optional>
#include <string>

#include "console/core/device.hpp"

namespace console {

class AntennaPort {
public:
    virtual ~AntennaPort() = default;

    // An ordinary result's own azimuth; returns at once.
    virtual void point(double azimuth, Duration now) = 0;
    // The descriptor to poll (-1: none) and for what (POLLIN, POLLOUT).
    virtual int descriptor() const = 0;
    virtual short events() const = 0;
    // When service() is due even without an event.
    virtual std::optional<Duration> wakeTime() const = 0;
    // After a wait: reads, writes and steps on, never blocking.
    virtual void service(Duration now) = 0;
    // A new window title, once: plain printable text made by the port, not
    // by the peer.
    virtual std::optional<std::string> takeTitle() = 0;
};

}  // namespace console
