// The number-to-text rules of both programs. P is the count of significant
// digits, an edition fact (editions/edition.hpp: 7 in the menu edition,
// 16 in the panel edition).
// Every rounding is decided on the exact binary value passed in (a float
// widens to double exactly).
#pragma once

#include <string>
#include <string_view>

namespace editions {

// Plain number as text: sign position (blank or "-"), at most P significant
// digits rounded half up, trailing zeros dropped, no 0 before the point
// (0.5 -> " .5"), exponent form when fixed does not fit ("E" for P = 7,
// "D" for P = 16). No trailing blank.
std::string plainNumberText(double value, int precision);
// The same as it goes on screen: one blank follows.
std::string plainNumber(double value, int precision);

// Whole number as text: rounded half to even, sign position, digits.
std::string wholeNumberText(double value);
// The same as it goes on screen: one blank follows.
std::string wholeNumber(double value);

// A formatted field such as "###.#", "#####" or "[###.#°]" (UTF-8): "#" a
// digit position, "." the point, other characters as they stand. Too wide:
// "%" and the number. No blank added.
std::string fieldText(double value, std::string_view pattern, int precision);

// The same texts appended to a caller's buffer, allocating nothing of their
// own: a buffer reserved once takes every number of a block.
void appendPlainNumberText(std::string& out, double value, int precision);
void appendWholeNumberText(std::string& out, double value);
void appendFieldText(std::string& out, double value, std::string_view pattern, int precision);

}  // namespace editions
