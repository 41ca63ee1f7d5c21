// The shortest decimal text of a real that reads back to exactly the same
// value of its width: the text std::to_chars(first, last, value) writes,
// byte for byte, in a fraction of its time for the values tables hold
// (whole numbers, azimuths, distances): those are worked out here in whole
// numbers, every other value is handed to std::to_chars itself. Unlike
// std::to_chars it may leave scratch bytes after the text, within the
// room given.
#pragma once

#include <charconv>

namespace editions {

std::to_chars_result shortestText(char* first, char* last, float value);
std::to_chars_result shortestText(char* first, char* last, double value);

}  // namespace editions
