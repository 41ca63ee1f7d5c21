// The console's device on the real terminal: the terminal session's
// decisions over the tty's system calls, and the printer target.
#pragma once

#include "console/core/terminal_session.hpp"
#include "console/devices/printer.hpp"

namespace console {

class TerminalDevice : public TerminalSession {
public:
    TerminalDevice(TerminalPort& port, const TerminalProfile& profile, Printer& printer);

    bool printerWrite(std::span<const std::uint8_t> bytes) override;

private:
    Printer& printer_;
};

}  // namespace console
