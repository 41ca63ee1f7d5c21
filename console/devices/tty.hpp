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

namespace console {

// Standard input and standard output are both terminals.
bool haveTerminal();

struct TerminalSize {
    int rows = 25;
    int columns = 80;
};

// What a wait on the terminal saw.
struct TtyEvents {
    bool readable = false;  // key bytes to read
    bool resized = false;   // the window changed size
    bool continued = false; // the program was stopped and is running again
    bool suspend = false;   // Ctrl-Z: the user wants the shell back
    bool hungUp = false;    // the terminal has gone
};

class Tty {
public:
    // enter/leave: the alternate screen strings (empty: none); the way back
    // also resets the colours and shows the cursor.
    Tty(std::string enterAlternateScreen, std::string leaveAlternateScreen, std::string showCursor);
    ~Tty();  // gives the terminal back
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    // Raw keys and the alternate screen; again after a stop.
    void take();
    void giveBack();
    // Ctrl-Z: gives the terminal back, stops the program the way the shell
    // expects, and takes the terminal again once the program runs again.
    // Returns the signals that came meanwhile (the resumption itself is
    // already dealt with).
    TtyEvents suspend();

    TerminalSize size() const;
    // Everything written, in as few write() calls as the terminal allows
    // (one, normally). False when the terminal has gone.
    bool writeAll(std::string_view bytes);
    // Waits for key bytes or a signal until the timeout (none: no limit).
    TtyEvents wait(std::optional<std::chrono::nanoseconds> timeout);
    // Key bytes that are there now (0: none yet); nothing when the
    // terminal has gone.
    std::optional<std::size_t> read(char* buffer, std::size_t capacity);

private:
    TtyEvents takeSignals();
    std::string enter_;
};

}  // namespace console
