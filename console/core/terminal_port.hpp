// What the terminal session needs from the operating system, and nothing
// more: a clock, a wait for keys or signals, reading key bytes, writing
// frames, the window's size, and handing the terminal to the shell (Ctrl-Z)
// and taking it back. The tty implements it with system calls; the tests
// with a script on a virtual clock.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "console/core/device.hpp"

namespace console {

struct TerminalSize {
    int rows = 25;
    int columns = 80;
    friend constexpr bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// What a wait on the terminal saw.
struct TerminalEvents {
    bool readable = false;   // key bytes to read
    bool resized = false;    // the window changed size
    bool continued = false;  // the program was stopped and is running again
    bool suspend = false;    // Ctrl-Z: the user wants the shell back
    bool hungUp = false;     // the terminal has gone (or can no longer be waited on)
    bool alsoReady = false;  // the other descriptor of waitAlso() has an event
};

class TerminalPort {
public:
    virtual ~TerminalPort() = default;

    virtual Duration now() = 0;
    // Waits for key bytes or a signal until the timeout (none: no limit).
    virtual TerminalEvents wait(std::optional<Duration> timeout) = 0;
    // The same wait, also ended by the poll events of another descriptor
    // (an antenna rotator's socket). A port that cannot watch one only
    // waits; the caller's own wake-up time still comes.
    virtual TerminalEvents waitAlso(std::optional<Duration> timeout, int descriptor, short events) {
        (void)descriptor;
        (void)events;
        return wait(timeout);
    }
    // Key bytes that are there now (0: none yet); nothing when the terminal
    // has gone.
    virtual std::optional<std::size_t> read(char* buffer, std::size_t capacity) = 0;
    // Every byte written; false when the terminal has gone or stopped
    // taking bytes for good.
    virtual bool write(std::string_view bytes) = 0;
    virtual TerminalSize size() = 0;
    // Gives the terminal back, stops until the shell continues the program,
    // takes it again; returns the signals that came meanwhile.
    virtual TerminalEvents suspend() = 0;
    // Takes the terminal's modes again after someone else stopped and
    // continued the program (the shell may have changed them).
    virtual void retake() = 0;
    // Bytes sent when the terminal is given back for the last time (the
    // end of the run, or a signal that ends it), after everything else;
    // empty: none. Handing the terminal to the shell with Ctrl-Z does not
    // send them.
    virtual void setFinalBytes(std::string_view bytes) { (void)bytes; }
};

}  // namespace console
