// Decimal digits eight at a time in the bytes of one 64-bit word, for the
// number texts that are written without a character loop.
#pragma once

#include <bit>
#include <cstdint>

namespace editions {

static_assert(std::endian::native == std::endian::little, "the digit words are laid out for a little-endian machine");

// Added to a word of digit values, the digits' characters.
inline constexpr std::uint64_t asciiZeros = 0x3030303030303030ULL;

// The eight decimal digits of u below 10^8, leading zeros included, one a
// byte with the first digit in the lowest byte (the order they have in
// memory), as values 0 to 9. Each step splits every lane of the word at
// once, into halves of four digits, then pairs, then single digits: the
// quotient q by a multiply and a shift, and the lanes (q, v - q b) from
// (v << width) - q ((b << width) - 1).
constexpr std::uint64_t eightDigits(std::uint32_t u) {
    const std::uint64_t high = u / 10000;
    const std::uint64_t halves = (std::uint64_t{u} << 32) - high * ((10000ULL << 32) - 1);
    // v / 100 as (v * 10486) >> 20 holds for every v below 10^4.
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007FULL;
    const std::uint64_t pairs = (halves << 16) - hundreds * ((100ULL << 16) - 1);
    // v / 10 as (v * 103) >> 10 holds for every v below 100.
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000FULL;
    return (pairs << 8) - tens * ((10ULL << 8) - 1);
}

static_assert(eightDigits(12345678) == 0x0807060504030201ULL);
static_assert(eightDigits(90000009) == 0x0900000000000009ULL);
static_assert(eightDigits(99999999) == 0x0909090909090909ULL);

}  // namespace editions
