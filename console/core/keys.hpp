// A key as the PC keyboard gives it: one character, or NUL and a scan code.
#pragma once

#include <cstdint>

namespace console {

struct Key {
    std::uint8_t code = 0;  // the character (CP437), or 0 for an extended key
    std::uint8_t scan = 0;  // the scan code of an extended key, 0 otherwise

    constexpr bool isExtended() const { return code == 0; }
    friend constexpr bool operator==(const Key&, const Key&) = default;
};

constexpr Key characterKey(std::uint8_t code) { return Key{code, 0}; }
constexpr Key extendedKey(std::uint8_t scan) { return Key{0, scan}; }

namespace keys {
inline constexpr Key backspace = characterKey(8);
inline constexpr Key tab = characterKey(9);
inline constexpr Key enter = characterKey(13);
inline constexpr Key escape = characterKey(27);
inline constexpr Key space = characterKey(32);
inline constexpr Key f1 = extendedKey(59);
inline constexpr Key f2 = extendedKey(60);
inline constexpr Key f3 = extendedKey(61);
inline constexpr Key f4 = extendedKey(62);
inline constexpr Key f5 = extendedKey(63);
inline constexpr Key f6 = extendedKey(64);
inline constexpr Key f7 = extendedKey(65);
inline constexpr Key f8 = extendedKey(66);
inline constexpr Key f9 = extendedKey(67);
inline constexpr Key f10 = extendedKey(68);
inline constexpr Key f11 = extendedKey(133);
inline constexpr Key f12 = extendedKey(134);
inline constexpr Key home = extendedKey(71);
inline constexpr Key up = extendedKey(72);
inline constexpr Key pageUp = extendedKey(73);
inline constexpr Key left = extendedKey(75);
inline constexpr Key right = extendedKey(77);
inline constexpr Key end = extendedKey(79);
inline constexpr Key down = extendedKey(80);
inline constexpr Key pageDown = extendedKey(81);
inline constexpr Key insert = extendedKey(82);
inline constexpr Key del = extendedKey(83);
// What a terminal sequence that no PC key matches becomes: an extended key
// that no program acts on.
inline constexpr Key unknown = extendedKey(255);
}  // namespace keys

}  // namespace console
