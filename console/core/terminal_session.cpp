#include "console/core/terminal_session.hpp"

#include <algorithm>
#include <chrono>

#include "console/core/console.hpp"
#include "console/core/row_view.hpp"

namespace console {

namespace {

// Tones closer than this to the end of the previous one ring no new bell:
// a tune is one bell, not a rattle.
constexpr Duration toneJoin = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(2.0 / ticksPerSecond));

}  // namespace

std::string smallWindowNotice(TerminalSize size) {
    return "Terminale " + std::to_string(size.columns) + "x" + std::to_string(size.rows) + ": servono almeno " +
           std::to_string(screenColumns) + "x" + std::to_string(smallestRows) + " — ingrandisci la finestra";
}

TerminalSession::TerminalSession(TerminalPort& port, const TerminalProfile& profile)
    : port_(port), profile_(profile), writer_(profile.style) {
    for (const auto& [sequence, key] : profile_.keys) decoder_.addSequence(sequence, key);
    if (!profile_.style.charset.isUtf8()) {
        std::array<std::optional<char32_t>, 128> highBytes{};
        for (int byte = 0x80; byte < 0x100; ++byte)
            highBytes[static_cast<std::size_t>(byte - 0x80)] =
                profile_.style.charset.decodeByte(static_cast<std::uint8_t>(byte));
        decoder_.useEightBitSet(highBytes);
    }
    checkSize();
    if (tooSmall_ || rowShort_) askToGrow();
    if (tooSmall_) send(writer_.notice(smallWindowNotice(port_.size()), port_.size().columns, port_.size().rows));
}

std::string resizeRequest(TerminalSize size) {
    return "\x1b[8;" + std::to_string(std::max(size.rows, screenRows)) + ";" +
           std::to_string(std::max(size.columns, screenColumns)) + "t";
}

void TerminalSession::askToGrow() {
    const TerminalSize start = port_.size();
    askedFor_ = TerminalSize{std::max(start.rows, screenRows), std::max(start.columns, screenColumns)};
    // The question first: a terminal answers in order, so the size it
    // reports is the one from before the request.
    send(std::string(windowSizeQuestion) + resizeRequest(start));
    Duration end = now() + std::chrono::duration_cast<Duration>(resizeAnswerWait);
    bool resized = false;
    while (!closed_) {
        Duration current = now();
        if (current >= end) break;
        // Once grown, only what the terminal has already sent is read.
        TerminalEvents events = port_.wait(resized ? Duration(0) : end - current);
        if (events.readable && !readKeys()) closed_ = true;
        if (events.hungUp) closed_ = true;
        // Ctrl-Z, or a stop from outside, are dealt with now: their signal
        // has been taken and would not come again.
        if (events.suspend || events.continued) handle(events);
        if (resized) break;
        resized = events.resized;  // a terminal that grows says so at once
    }
    checkSize();
    const std::optional<WindowSizeReport> before = decoder_.takeWindowSizeReport();
    if (before && port_.size() == askedFor_ && !(askedFor_ == TerminalSize{before->rows, before->columns})) {
        port_.setFinalBytes("\x1b[8;" + std::to_string(before->rows) + ";" + std::to_string(before->columns) + "t");
        restoreArmed_ = true;
    }
}

// A window the user resized after the program grew it is theirs: it is
// not put back.
void TerminalSession::keepOrForgetRestore() {
    if (!restoreArmed_ || port_.size() == askedFor_) return;
    port_.setFinalBytes("");
    restoreArmed_ = false;
}

std::optional<int> TerminalSession::hiddenRow() const { return hiddenRow_; }

void TerminalSession::chooseView(const TextScreen& screen) {
    hiddenRow_ = rowShort_ ? std::optional<int>(rowToHide(screen, hiddenRow_)) : std::nullopt;
    writer_.setHiddenRow(hiddenRow_);
}

Duration TerminalSession::now() { return port_.now(); }

bool TerminalSession::inputClosed() const { return closedReported_; }

void TerminalSession::send(std::string bytes) {
    if (bellOwed_) {
        bytes += profile_.bellSequence;
        bellOwed_ = false;
    }
    if (bytes.empty() || closed_) return;
    if (!port_.write(bytes)) closed_ = true;
}

void TerminalSession::checkSize() {
    TerminalSize size = port_.size();
    tooSmall_ = size.rows < smallestRows || size.columns < screenColumns;
    rowShort_ = !tooSmall_ && size.rows < screenRows;
}

void TerminalSession::redraw() {
    checkSize();
    keepOrForgetRestore();
    if (tooSmall_) {
        send(writer_.notice(smallWindowNotice(port_.size()), port_.size().columns, port_.size().rows));
        return;
    }
    writer_.invalidate();
    if (!havePresented_) return;
    chooseView(latest_);
    send(writer_.frame(latest_));
}

void TerminalSession::handle(const TerminalEvents& events) {
    TerminalEvents more = events;
    if (more.suspend) {
        TerminalEvents meanwhile = port_.suspend();
        more.resized = more.resized || meanwhile.resized;
        more.hungUp = more.hungUp || meanwhile.hungUp;
        more.continued = true;  // the terminal's content is not ours any more
    }
    if (more.continued) {
        // Stopped by someone else: the shell may have changed the modes.
        if (!more.suspend) port_.retake();
        redraw();
    } else if (more.resized) {
        redraw();
    }
    if (more.hungUp) closed_ = true;
}

void TerminalSession::present(const TextScreen& screen) {
    latest_ = screen;
    havePresented_ = true;
    // A resize or a resumption not seen yet redraws this screen whole.
    handle(port_.wait(Duration(0)));
    if (tooSmall_) {
        send("");  // only an owed bell
        return;
    }
    chooseView(screen);
    send(writer_.frame(screen));
}

bool TerminalSession::readKeys() {
    char buffer[4096];
    std::optional<std::size_t> got = port_.read(buffer, sizeof buffer);
    if (!got) return false;
    if (*got > 0) {
        decoder_.feed(std::string_view(buffer, *got));
        lastByte_ = now();
    }
    return true;
}

bool TerminalSession::collect(KeyBuffer& keys) {
    bool added = false;
    bool overflow = false;
    while (std::optional<Key> key = decoder_.next()) {
        // Keys typed at a terminal too small to show the screen are not
        // taken: the user cannot see what they would answer.
        if (tooSmall_) continue;
        if (keys.push(*key))
            added = true;
        else
            overflow = true;
    }
    if (overflow) bell();  // the PC beeps at a full type-ahead buffer
    return added;
}

WaitResult TerminalSession::waitForInput(KeyBuffer& keys, std::optional<Duration> deadline) {
    while (true) {
        if (collect(keys)) {
            send("");
            return WaitResult::input;
        }
        if (closed_) return reportClosed();
        send("");  // an owed bell goes out before the wait
        Duration current = now();
        std::optional<Duration> wake = deadline;
        if (decoder_.holding()) {
            // A held Esc is the Esc key once the terminal has been silent
            // for a moment.
            Duration silenceEnd = lastByte_ + std::chrono::duration_cast<Duration>(escapeSilence);
            if (current >= silenceEnd) {
                decoder_.timeOut();
                continue;
            }
            wake = wake ? std::min(*wake, silenceEnd) : silenceEnd;
        }
        bool pastDeadline = deadline && current >= *deadline;
        std::optional<Duration> timeout;
        if (pastDeadline)
            timeout = Duration(0);
        else if (wake)
            timeout = *wake - current;
        if (antenna_) {
            if (const std::optional<Duration> antennaWake = antenna_->wakeTime()) {
                Duration left = std::max(*antennaWake - current, Duration(0));
                timeout = timeout ? std::min(*timeout, left) : left;
            }
        }
        TerminalEvents events = waitOnPort(timeout);
        handle(events);
        if (events.readable && !readKeys()) closed_ = true;
        if (pastDeadline) {
            if (collect(keys)) return WaitResult::input;
            return closed_ ? reportClosed() : WaitResult::timeout;
        }
    }
}

// Whatever the terminal has already sent; a closed input is reported by the
// next wait.
void TerminalSession::collectPendingInput(KeyBuffer& keys) { waitForInput(keys, now()); }

WaitResult TerminalSession::reportClosed() {
    closedReported_ = true;
    return WaitResult::closed;
}

void TerminalSession::bell() { bellOwed_ = true; }

void TerminalSession::tone(const Tone& tone) {
    if (tone.hz <= 0 || tone.length <= Duration(0)) return;
    bool joins = toneEnd_ && tone.start <= *toneEnd_ + toneJoin;
    if (!joins) bell();
    Duration end = tone.start + tone.length;
    toneEnd_ = toneEnd_ ? std::max(*toneEnd_, end) : end;
}

int TerminalSession::videoMode() {
    handle(port_.wait(Duration(0)));
    // A window that is still too small is not a display that cannot show
    // the screen: the notice asks for a larger one, and the answer is
    // waited for without a time limit (Ctrl-C and a hang-up end it).
    while (tooSmall_ && !closed_) awaitLargerWindow();
    if (tooSmall_ || closed_) return unusableMode;
    return writer_.monochrome() ? monoTextMode : colourTextMode;
}

void TerminalSession::awaitLargerWindow() {
    std::optional<Duration> timeout;  // none: until something happens
    if (antenna_)
        if (const std::optional<Duration> antennaWake = antenna_->wakeTime())
            timeout = std::max(*antennaWake - now(), Duration(0));
    TerminalEvents events = waitOnPort(timeout);
    handle(events);
    if (events.readable && !readKeys()) closed_ = true;
    // Keys typed meanwhile answered nothing anybody could see.
    while (decoder_.next()) {}
}

bool TerminalSession::printerWrite(std::span<const std::uint8_t>) { return false; }

TerminalEvents TerminalSession::waitOnPort(std::optional<Duration> timeout) {
    if (!antenna_) return port_.wait(timeout);
    TerminalEvents events = antenna_->descriptor() >= 0
                                ? port_.waitAlso(timeout, antenna_->descriptor(), antenna_->events())
                                : port_.wait(timeout);
    antenna_->service(now());
    showAntennaTitle();
    return events;
}

void TerminalSession::attachAntenna(AntennaPort& antenna) { antenna_ = &antenna; }

void TerminalSession::pointAntenna(double azimuth) {
    if (!antenna_) return;
    antenna_->point(azimuth, now());
    showAntennaTitle();
}

// The window title (OSC 2) is outside the 80x25 cells: the screen stays
// exactly as defined. The first title saves the user's own on the
// terminal's title stack; finish() puts it back.
void TerminalSession::showAntennaTitle() {
    std::optional<std::string> title = antenna_->takeTitle();
    if (!title) return;
    std::string text;
    for (char c : profile_.style.charset.text(*title)) {  // in the terminal's set, as the cells are
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) text += c;  // no control byte can end the sequence early
    }
    std::string bytes = titleShown_ ? "" : "\x1b[22;2t";
    bytes += "\x1b]2;" + text + "\x1b\\";
    titleShown_ = true;
    send(std::move(bytes));
}

void TerminalSession::finish() { send(titleShown_ ? "\x1b[23;2t" : ""); }

}  // namespace console
