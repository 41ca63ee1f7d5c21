// The printer target: the first parallel printer of the PC, as the user
// names it in QTHMENU_PRINTER.
//
//   a path     a device or a file; bytes are appended (a file that does not
//              exist is created, except under /dev)
//   |command   the command is run by /bin/sh with the bytes on its standard
//              input (its own output is discarded, so it never lands on the
//              screen); it is started by the first byte and runs until the
//              program ends, so a print job is complete at the end; a command
//              that ends before that (one that fails, one that stops reading)
//              is a fault, and the next write starts it afresh
//   not set    /dev/lp0
//
// No operation blocks the program for longer than the timeout: a target
// that is missing, refuses to open, fails a write or does not take the
// bytes in time is a fault, reported as false.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace console {

inline constexpr const char* printerVariable = "QTHMENU_PRINTER";
inline constexpr const char* defaultPrinter = "/dev/lp0";
inline constexpr std::chrono::milliseconds printerTimeout{3000};

// The target named by QTHMENU_PRINTER, or the default.
std::string printerTargetFromEnvironment();

class Printer {
public:
    explicit Printer(std::string target, std::chrono::milliseconds timeout = printerTimeout);
    ~Printer();  // ends a command's input and waits (up to the timeout) for it
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // True when every byte went out. After a fault the next write tries the
    // target afresh (the user may have switched the printer on).
    bool write(std::span<const std::uint8_t> bytes);

    // Why the faults so far happened ("No such file or directory"), each
    // cause once, oldest first: the screen only says "check the printer",
    // these are for the user after the program ends.
    const std::vector<std::string>& faultCauses() const;

private:
    bool fault(std::string cause);  // records the cause; false
    bool open();
    bool startCommand();
    // A command that has ended while we still send to it: a fault.
    bool commandEnded();
    // Ends a command's input and waits up to the given time for it to end.
    void closeTarget(std::chrono::milliseconds wait);
    // Collects the commands that outlived their wait once they have ended,
    // so that a long run with many faults leaves no zombies behind.
    void reapEnded();

    std::string target_;
    std::chrono::milliseconds timeout_;
    int fd_ = -1;
    pid_t command_ = -1;
    std::vector<pid_t> unreaped_;
    std::vector<std::string> causes_;
};

// "QTHMENU_PRINTER=/dev/usb/lp9" when the variable names the target, else
// the default target and a word that the variable is not set.
std::string printerTargetDescription();

}  // namespace console
