/*
 * Passes printer bytes to a Printer held by reference, which must outlive the device;
 * TerminalSession does the rest.
 */
#include "console/devices/terminal_device.hpp"

namespace console {

TerminalDevice::TerminalDevice(TerminalPort& port, const TerminalProfile& profile, Printer& printer)
    : TerminalSession(port, profile), printer_(printer) {}

bool TerminalDevice::printerWrite(std::span<const std::uint8_t> bytes) { return printer_.write(bytes); }

}  // namespace console
