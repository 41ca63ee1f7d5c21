// The shortest decimal text of a real that reads back to exactly the same
// value of its width: the text std::to_chars(first, last, value) writes,
// byte for byte, in a fraction of its time for the values tables hold
// (whole numbers, azimuths, distances): those are worked out here in whole
// numbers, every other value is handed to std::to_chars itself. Unlike
// std::to_chars it may leave scratch bytes after the text, within the
// room given.
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "editions/digit_words.hpp"

namespace editions {

namespace detail {

// The room the text is worked out in: the bytes after the text, up to this
// far from its start, may be scratch. With less room std::to_chars writes
// it.
inline constexpr long shortestTextRoom = 32;

// The text of a value that is not a whole number of magnitude below 10^5,
// written at out: its end, or nullptr for a value std::to_chars is to
// write (magnitudes outside 2^-11 to 2^20, whole numbers and a few
// more).
char* shortestFractionText(char* out, float value);
char* shortestFractionText(char* out, double value);

// A whole number of magnitude below 10^5 (a distance in a table) is
// written here, in the caller's code: its digits, as the exponent form is
// never shorter there. -0 keeps its sign through std::to_chars. Up to 8
// bytes after the sign are written.
template <class R>
[[gnu::always_inline]] inline std::to_chars_result shortestTextOf(char* first, char* last, R value) {
    if (last - first >= shortestTextRoom) {
        if (value > R(-100000) && value < R(100000)) {
            const auto whole = static_cast<std::int32_t>(value);
            if (static_cast<R>(whole) == value && (whole != 0 || !std::signbit(value))) {
                char* out = first;
                std::uint32_t magnitude = static_cast<std::uint32_t>(whole);
                if (whole < 0) {
                    *out++ = '-';
                    magnitude = static_cast<std::uint32_t>(-whole);
                }
                const std::uint64_t digits = eightDigits(magnitude);
                // The leading zeros are the lowest bytes; the last digit is always kept.
                const int leadingZeros = std::countr_zero(digits | (std::uint64_t{1} << 56)) / 8;
                const std::uint64_t text = (digits >> (8 * leadingZeros)) + asciiZeros;
                std::memcpy(out, &text, 8);
                return {out + (8 - leadingZeros), std::errc()};
            }
        }
        if (char* const end = shortestFractionText(first, value)) return {end, std::errc()};
    }
    return std::to_chars(first, last, value);
}

}  // namespace detail

inline std::to_chars_result shortestText(char* first, char* last, float value) {
    return detail::shortestTextOf(first, last, value);
}
inline std::to_chars_result shortestText(char* first, char* last, double value) {
    return detail::shortestTextOf(first, last, value);
}

}  // namespace editions
