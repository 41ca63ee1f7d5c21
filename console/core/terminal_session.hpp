// The console's device on a terminal, over a port that does the system
// calls: frames go out as one write of the cells that changed, only when the
// program is about to wait; keys come in through the key decoder; and the
// decisions a terminal needs are taken here:
//   - a held Esc is the Esc key after escapeSilence without another byte;
//   - tones that follow each other ring one bell, not a rattle;
//   - a window smaller than the screen is asked once, at the start, to grow
//     to 80x25; where the terminal said its size first (CSI 18 t) and did
//     grow, the window is put back to that size at the end, unless the user
//     has resized it meanwhile; one row short (80x24, the size many terminals open at) it
//     shows a 24-row view that leaves out a row with nothing to read;
//     smaller still, a notice is shown and keys typed meanwhile are dropped
//     (nobody can see what they answer); asking for the video mode then
//     waits, without a time limit, until the window is large enough;
//   - a resize, Ctrl-Z and resuming, or a stop and continue from outside
//     draw the whole screen again;
//   - a full type-ahead buffer rings the bell, as on the PC;
//   - a terminal that hangs up or stops taking bytes closes the input.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/core/antenna_port.hpp"
#include "console/core/device.hpp"
#include "console/core/frame_writer.hpp"
#include "console/core/key_decoder.hpp"
#include "console/core/terminal_port.hpp"
#include "console/core/terminal_profile.hpp"
#include "console/core/text_screen.hpp"

namespace console {

// The request to grow to at least 80x25 (xterm's window operation,
// CSI 8;rows;columns t; terminals that do not take it ignore it): a side
// that is already large enough is asked as it is, so a wide window that is
// only short is not narrowed to 80 columns. And how long the start waits for
// the answer.
std::string resizeRequest(TerminalSize size);
// The question sent just before it: "how large is the window?".
inline constexpr std::string_view windowSizeQuestion = "\x1b[18t";
inline constexpr std::chrono::milliseconds resizeAnswerWait{250};

// The smallest window the programs run in (then in the 24-row view).
inline constexpr int smallestRows = screenRows - 1;

// The line shown on a window too small even for the 24-row view.
std::string smallWindowNotice(TerminalSize size);

class TerminalSession : public Device {
public:
    TerminalSession(TerminalPort& port, const TerminalProfile& profile);

    void present(const TextScreen& screen) override;
    WaitResult waitForInput(KeyBuffer& keys, std::optional<Duration> deadline) override;
    Duration now() override;
    void collectPendingInput(KeyBuffer& keys) override;
    void bell() override;
    void tone(const Tone& tone) override;
    int videoMode() override;
    // A session alone has no printer; the terminal device adds one.
    bool printerWrite(std::span<const std::uint8_t> bytes) override;
    // With an antenna attached, pointAntenna() hands it the azimuth, every
    // wait also serves it, and what it reports becomes the window title.
    void attachAntenna(AntennaPort& antenna);
    void pointAntenna(double azimuth) override;

    // The screen row left out of the 24-row view (none: all are shown).
    std::optional<int> hiddenRow() const;

    // Sends what is still owed to the terminal (a bell rung just before the end).
    void finish();
    // A wait has told the program that no key will come any more (the
    // terminal hung up, or stopped taking bytes).
    bool inputClosed() const;

private:
    void handle(const TerminalEvents& events);
    void checkSize();
    void redraw();
    void send(std::string bytes);
    bool readKeys();  // false when the terminal has gone
    bool collect(KeyBuffer& keys);
    WaitResult reportClosed();
    TerminalEvents waitOnPort(std::optional<Duration> timeout);
    void showAntennaTitle();

    TerminalPort& port_;
    TerminalProfile profile_;
    FrameWriter writer_;
    KeyDecoder decoder_;
    TextScreen latest_;
    bool havePresented_ = false;
    void askToGrow();
    void awaitLargerWindow();
    void chooseView(const TextScreen& screen);
    void keepOrForgetRestore();
    // The size the request to grow asked for, and whether the window is
    // to be put back at the end (setFinalBytes).
    TerminalSize askedFor_{};
    bool restoreArmed_ = false;
    bool tooSmall_ = false;
    bool rowShort_ = false;
    std::optional<int> hiddenRow_;
    bool closed_ = false;
    bool closedReported_ = false;
    bool bellOwed_ = false;
    Duration lastByte_{};
    std::optional<Duration> toneEnd_;
    AntennaPort* antenna_ = nullptr;
    bool titleShown_ = false;
};

}  // namespace console
