// The controlling terminal, taken for the program's run: keys one at a
// time without echo (Ctrl-C and Ctrl-Z stay signals), the alternate screen,
// and a way back to the state it was found in on every way out, signals
// included.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/core/terminal_port.hpp"

namespace console {

// Standard input and standard output are both terminals.
bool haveTerminal();

// How long a write waits for a terminal that has stopped taking bytes
// (only a descriptor someone made non-blocking can say so) before the
// terminal counts as gone.
inline constexpr std::chrono::milliseconds writeStallLimit{3000};

class Tty : public TerminalPort {
public:
    // enter/leave: the alternate screen strings (empty: none); the way back
    // also resets the colours and shows the cursor. enterModes are sent
    // each time the terminal is taken, leaveModes on every way back;
    // saveModes once, before the first enterModes, so that leaveModes can
    // put back the terminal's own setting.
    Tty(std::string enterAlternateScreen, std::string leaveAlternateScreen, std::string showCursor,
        std::string enterModes = "", std::string leaveModes = "", std::string saveModes = "");
    ~Tty() override;  // gives the terminal back
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    // Raw keys and the alternate screen; again after a stop.
    void take();
    // ending: the last time, with the final bytes.
    void giveBack(bool ending);
    // Ctrl-Z: gives the terminal back, stops the program the way the shell
    // expects, and takes the terminal again once the program runs again.
    // Returns the signals that came meanwhile (the resumption itself is
    // already dealt with).
    TerminalEvents suspend() override;
    void retake() override;
    void setFinalBytes(std::string_view bytes) override;

    Duration now() override;
    TerminalSize size() override;
    // Everything written, in as few write() calls as the terminal allows
    // (one, normally). False when the terminal has gone, or has taken no
    // byte for writeStallLimit.
    bool write(std::string_view bytes) override;
    // A failed wait (other than a signal) reports the terminal as gone, so
    // that a loop around it cannot spin.
    TerminalEvents wait(std::optional<Duration> timeout) override;
    TerminalEvents waitAlso(std::optional<Duration> timeout, int descriptor, short events) override;
    std::optional<std::size_t> read(char* buffer, std::size_t capacity) override;

private:
    TerminalEvents takeSignals();
    std::string enterAlternateScreen_;
    std::string saveModes_;  // sent with the first take only
    std::string enterModes_;
};

}  // namespace console
