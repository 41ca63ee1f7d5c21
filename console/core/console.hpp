// The one object the programs use for screen, keyboard, timer, sound and
// printer. Texts are UTF-8 here and become CP437 on the way in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "console/core/device.hpp"
#include "console/core/key_buffer.hpp"
#include "console/core/keys.hpp"
#include "console/core/text_screen.hpp"

namespace console {

// Thrown by the waiting operations when the device's input has ended for
// good (the terminal hung up, a test script ran out). The program entry
// catches it and ends; nothing else does.
struct InputClosed {};

inline constexpr double ticksPerSecond = 18.2;

class Console {
public:
    explicit Console(Device& device);

    // Screen.
    void setColors(int foreground, int background);
    void setForeground(int foreground);
    void clearScreen();
    void locate(int row, int column);
    void showCursor(bool visible);
    void write(std::string_view utf8);      // no line end
    void writeLine(std::string_view utf8);  // text, then a line end
    void lineEnd();
    void writeAt(int row, int column, std::string_view utf8);  // locate, then write
    int cursorRow() const;
    int cursorColumn() const;

    // The menu edition's set-up of the 80x25 text mode: afterwards videoMode()
    // gives 2 on a colour screen, 7 on a monochrome one, and the device's
    // value when it cannot show 80x25.
    void selectTextMode();
    // The BIOS video-mode byte as it reads now.
    int videoMode();
    // A byte written straight into text video memory (segment B800 or B000;
    // both are the one screen here) at the given offset.
    void pokeVideo(std::uint16_t segment, std::size_t offset, std::uint8_t byte);

    // Keyboard.
    std::optional<Key> readKey();  // never waits
    Key waitKey();                 // waits as long as it takes
    void flushKeyboard();
    // Waits up to the given seconds; a key that arrives meanwhile ends the
    // wait and stays buffered; keys already waiting do not end it. True when
    // a key ended it.
    bool waitSeconds(double seconds);
    // A pause that keys do not end (keys typed meanwhile are buffered).
    void pause(Duration length);

    // Sound.
    void beep();
    void tone(int hz, double ticks);  // follows the previous tone; returns at once

    // Printer: true when every byte went out.
    bool print(std::string_view utf8);
    bool printBytes(std::span<const std::uint8_t> bytes);
    bool printLineEnd();  // CR LF

    // Hands the own azimuth of an ordinary result to the antenna rotator,
    // if the device has one; never waits, changes no cell.
    void pointAntenna(double azimuth);

    Duration now();
    const TextScreen& screen() const;
    TextScreen& screen();
    KeyBuffer& keyBuffer();

private:
    Device& device_;
    TextScreen screen_;
    KeyBuffer keys_;
    bool textModeSelected_ = false;
    Duration toneQueueEnd_{};
};

}  // namespace console
