// Runs of decimal digits: whether a text is one, and the whole number it
// stands for. Every reader of digits (entry fields, logs, the command line)
// takes them by these rules, the digits 0-9 alone: no sign, no blank.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace text {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// False for an empty text.
constexpr bool isDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (!isDigit(c)) return false;
    }
    return true;
}

// The value of a text already checked to be digits only and short enough
// for an int (an entry field's few); 0 for an empty text.
constexpr int digitsValue(std::string_view digits) {
    int value = 0;
    for (const char digit : digits) value = value * 10 + (digit - '0');
    return value;
}

// The whole number a text of digits stands for, if it is no more than
// `most`. A greater one is refused before the sum could overflow, however
// many digits it has (leading zeros are taken).
constexpr std::optional<std::uint64_t> wholeNumber(std::string_view text, std::uint64_t most) {
    if (!isDigits(text)) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (digit > most || value > (most - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

static_assert(digitsValue("") == 0 && digitsValue("0420") == 420 && digitsValue("9999") == 9999);
static_assert(isDigits("0123456789") && !isDigits("") && !isDigits("1 2") && !isDigits("+4") && !isDigits("/:"));
static_assert(wholeNumber("1048576", 1048576) == 1048576 && !wholeNumber("1048577", 1048576) &&
              wholeNumber("0000000000000000000000007", 7) == 7 && !wholeNumber("", 7) && !wholeNumber("-1", 7) &&
              !wholeNumber("99999999999999999999999", UINT64_MAX) &&
              wholeNumber("18446744073709551615", UINT64_MAX) == UINT64_MAX);

}  // namespace text
