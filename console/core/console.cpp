/*
 * Joins a screen model and a key buffer, both held here, to a device held by reference, which must
 * outlive the console. Writes change only the model; waitKey, waitSeconds and pause present it
 * before they wait, so a change shows no earlier than that. Keys pass from the device into the
 * buffer and are popped from there.
 */
#include "console/core/console.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/core/cp437.hpp"

namespace console {

namespace {

Duration secondsToDuration(double seconds) {
    // The negated test also catches NaN, which "seconds <= 0" would let through to llround.
    if (!(seconds > 0)) return Duration::zero();
    return Duration(std::llround(seconds * 1e9));
}

// BIOS mode 2 is the 80x25 text mode with the colour burst off: what the
// menu edition's set-up makes of a colour text screen.
constexpr int colourBurstOffMode = 2;

}  // namespace

Console::Console(Device& device) : device_(device) {}

void Console::setColors(int foreground, int background) { screen_.setColors(foreground, background); }

void Console::setForeground(int foreground) { screen_.setForeground(foreground); }

void Console::clearScreen() { screen_.clear(); }

void Console::locate(int row, int column) { screen_.locate(row, column); }

void Console::showCursor(bool visible) { screen_.setCursorVisible(visible); }

void Console::write(std::string_view utf8) { screen_.write(utf8ToCp437(utf8)); }

void Console::writeLine(std::string_view utf8) {
    write(utf8);
    screen_.lineEnd();
}

void Console::lineEnd() { screen_.lineEnd(); }

void Console::writeAt(int row, int column, std::string_view utf8) {
    screen_.locate(row, column);
    write(utf8);
}

int Console::cursorRow() const { return screen_.cursorRow(); }

int Console::cursorColumn() const { return screen_.cursorColumn(); }

void Console::selectTextMode() {
    // Setting a video mode blanks the screen and homes the cursor.
    textModeSelected_ = true;
    screen_.clear();
}

int Console::videoMode() {
    int mode = device_.videoMode();
    if (textModeSelected_ && mode == colourTextMode) return colourBurstOffMode;
    return mode;
}

void Console::pokeVideo(std::uint16_t /*segment*/, std::size_t offset, std::uint8_t byte) {
    screen_.pokeVideo(offset, byte);
}

// The deadline is now, so the device collects what has arrived without blocking; the screen is not
// presented here.
std::optional<Key> Console::readKey() {
    // Only an empty buffer asks the device: keys already queued come first
    // anyway. A closed input is not an error here; the next wait reports it.
    if (keys_.empty()) device_.waitForInput(keys_, device_.now());
    return keys_.pop();
}

Key Console::waitKey() {
    device_.present(screen_);
    while (true) {
        // Popping before waiting returns a key already buffered at once, even when the input has
        // closed.
        if (auto key = keys_.pop()) return *key;
        if (device_.waitForInput(keys_, std::nullopt) == WaitResult::closed) throw InputClosed{};
    }
}

void Console::flushKeyboard() {
    // Keys still at the device are brought in first, else they would turn up after the flush.
    device_.collectPendingInput(keys_);
    keys_.flush();
}

bool Console::waitSeconds(double seconds) {
    device_.present(screen_);
    // The arrival count, not an empty buffer, is the test, so keys queued before the call do not
    // end the wait.
    const std::uint64_t arrivalsAtStart = keys_.arrivals();
    const Duration deadline = device_.now() + secondsToDuration(seconds);
    while (device_.now() < deadline) {
        if (device_.waitForInput(keys_, deadline) == WaitResult::closed) throw InputClosed{};
        if (keys_.arrivals() != arrivalsAtStart) return true;
    }
    return false;
}

void Console::pause(Duration length) {
    device_.present(screen_);
    const Duration deadline = device_.now() + std::max(length, Duration::zero());
    // A key makes waitForInput return early, so the loop waits again until the deadline itself has
    // passed.
    while (device_.now() < deadline) {
        if (device_.waitForInput(keys_, deadline) == WaitResult::closed) throw InputClosed{};
    }
}

void Console::beep() { device_.bell(); }

void Console::tone(int hz, double ticks) {
    // A tone of 9.1 ticks (0.5 s) asked for at 1.0 s, with the queue running to 1.5 s, starts at
    // 1.5 s and moves the queue's end to 2.0 s; once the queue has run out, a tone starts now.
    const Duration start = std::max(device_.now(), toneQueueEnd_);
    const Duration length = secondsToDuration(ticks / ticksPerSecond);
    toneQueueEnd_ = start + length;
    device_.tone(Tone{hz, start, length});
}

bool Console::print(std::string_view utf8) {
    const std::string bytes = utf8ToCp437(utf8);
    return printBytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

bool Console::printBytes(std::span<const std::uint8_t> bytes) { return device_.printerWrite(bytes); }

bool Console::printLineEnd() {
    static constexpr std::uint8_t crLf[] = {13, 10};
    return printBytes(crLf);
}

void Console::pointAntenna(double azimuth) { device_.pointAntenna(azimuth); }

Duration Console::now() { return device_.now(); }

const TextScreen& Console::screen() const { return screen_; }

TextScreen& Console::screen() { return screen_; }

KeyBuffer& Console::keyBuffer() { return keys_; }

}  // namespace console
