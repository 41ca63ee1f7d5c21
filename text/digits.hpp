// The number a run of decimal digits stands for, for texts already checked
// to be digits only and short enough for an int (an entry field's few).
#pragma once

#include <string_view>

namespace text {

// 0 for an empty text.
constexpr int digitsValue(std::string_view digits) {
    int value = 0;
    for (const char digit : digits) value = value * 10 + (digit - '0');
    return value;
}

static_assert(digitsValue("") == 0 && digitsValue("0420") == 420 && digitsValue("9999") == 9999);

}  // namespace text
