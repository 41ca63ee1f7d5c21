// The console's device on a real terminal: frames go out as one write of
// the cells that changed, keys come in through the key decoder, waits
// block in poll() until a key, a signal or the deadline.
#pragma once

#include <optional>

#include "console/core/device.hpp"
#include "console/core/frame_writer.hpp"
#include "console/core/key_decoder.hpp"
#include "console/core/text_screen.hpp"
#include "console/devices/printer.hpp"
#include "console/devices/terminal_info.hpp"
#include "console/devices/tty.hpp"

namespace console {

class TerminalDevice : public Device {
public:
    TerminalDevice(Tty& tty, const TerminalInfo& info, Printer& printer);

    void present(const TextScreen& screen) override;
    WaitResult waitForInput(KeyBuffer& keys, std::optional<Duration> deadline) override;
    Duration now() override;
    void collectPendingInput(KeyBuffer& keys) override;
    void bell() override;
    void tone(const Tone& tone) override;
    int videoMode() override;
    bool printerWrite(std::span<const std::uint8_t> bytes) override;

    // Sends what is still owed to the terminal (a bell rung just before the end).
    void finish();

private:
    void handle(const TtyEvents& events);
    void checkSize();
    void redraw();
    void send(std::string bytes);
    bool readKeys();  // false when the terminal has gone
    bool collect(KeyBuffer& keys);

    Tty& tty_;
    TerminalInfo info_;
    Printer& printer_;
    FrameWriter writer_;
    KeyDecoder decoder_;
    TextScreen latest_;
    bool havePresented_ = false;
    bool tooSmall_ = false;
    bool closed_ = false;
    bool bellOwed_ = false;
    Duration lastByte_{};
    std::optional<Duration> toneEnd_;
};

}  // namespace console
