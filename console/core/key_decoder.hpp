// Turns the bytes a terminal sends for key presses into PC keys.
//
// Bytes are fed in as they arrive; complete keys come out. A byte that may
// begin a longer sequence (Esc above all) is held until the rest arrives or
// the caller decides, after a short silence, that nothing more will come
// (timeOut): a lone Esc is then the Esc key. Understands the sequences of
// xterm, the Linux console, rxvt and tmux/screen, with or without modifiers
// (a modified key gives the same PC key as the plain one), plus any key
// strings the caller adds from the terminal's own description.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "console/core/keys.hpp"

namespace console {

// xterm's report of the window's size in characters (CSI 8;rows;columns t,
// the answer to CSI 18 t).
struct WindowSizeReport {
    int rows = 0;
    int columns = 0;
};

// The key for a typed character that has no CP437 form ("€"), or for bytes
// that are no valid UTF-8: a code of 128 or more, which every field refuses.
inline constexpr Key unmappedCharacter = characterKey(0xFF);

// How long a held Esc waits for the rest of a sequence.
inline constexpr std::chrono::milliseconds escapeSilence{25};

// No key sequence is longer; a longer one is not held in full (see
// KeyDecoder::decode).
inline constexpr std::size_t longestKeySequence = 32;

class KeyDecoder {
public:
    KeyDecoder() = default;

    // A key string from the terminal description (e.g. its F1), recognised
    // before the built-in rules. Ignored unless it begins with Esc and is
    // longer than one byte: single bytes have fixed meanings.
    void addSequence(std::string_view bytes, Key key);

    // The terminal types in an 8-bit set: a byte 0x80-0xFF is the
    // character given here (none: a refused key), not part of UTF-8.
    void useEightBitSet(const std::array<std::optional<char32_t>, 128>& highBytes);

    void feed(std::string_view bytes);
    // The next complete key, if any.
    std::optional<Key> next();
    // True while bytes are held that may be the start of a longer sequence
    // (or the tail of an over-long one is being dropped); the caller waits
    // escapeSilence for more and then calls timeOut().
    bool holding() const;
    // How many bytes are held (always fewer than longestKeySequence).
    std::size_t heldBytes() const;
    // No more bytes are coming for the held ones: decide them now.
    void timeOut();
    // Forgets held bytes and decoded keys (the terminal was given away).
    void reset();
    // The last window-size report the terminal sent (it is no key), once.
    std::optional<WindowSizeReport> takeWindowSizeReport();

private:
    void decode(bool final);
    // Length of a complete sequence at the start of pending_, 0 when more
    // bytes are needed; fills key, or leaves it empty for a mouse report.
    std::size_t decodeEscape(bool final, std::optional<Key>& key) const;
    std::size_t decodeUtf8(bool final, Key& key) const;

    std::string pending_;
    // Inside a sequence that grew past longestKeySequence: its key is out,
    // the rest of its bytes are dropped as they come.
    bool droppingSequence_ = false;
    std::optional<std::array<std::optional<char32_t>, 128>> eightBit_;
    std::deque<Key> keys_;
    std::optional<WindowSizeReport> windowSizeReport_;
    std::map<std::string, Key, std::less<>> sequences_;
};

}  // namespace console
