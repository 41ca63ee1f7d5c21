/*
 * Turns numbers, outside text and counts into the strings that reports and messages show, each
 * function working on its arguments alone and returning a new string.
 */
#include "tools/qthcalc/output_text.hpp"

#include <charconv>
#include <cmath>

#include "logs/log_text.hpp"
#include "text/utf8.hpp"

namespace qthcalc {

namespace {

template <class R>
std::string shortestOf(R value) {
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// Each width has its own overload because the digits depend on it: 0.1f gives "0.1", but widened
// to double it would give "0.10000000149011612".
std::string shortestText(float value) { return shortestOf(value); }
std::string shortestText(double value) { return shortestOf(value); }

// The same escaping as the log readers' messages, so that every message
// of qthcalc shows outside bytes alike.
std::string quoted(std::string_view text) { return logs::shown(text); }

std::string quotedPath(std::string_view path) { return logs::shown(path, std::string_view::npos); }

std::string padded(std::string text, std::size_t width) {
    const std::size_t characters = text::utf8::characterCount(text);
    // A text at or past the width comes back uncut, and the test keeps the unsigned subtraction
    // from wrapping round.
    if (characters < width) text.append(width - characters, ' ');
    return text;
}

std::string withoutLeadingBlanks(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    // A text of blanks alone finds npos, on which substr would throw.
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string replacedNote(std::string_view where, std::size_t replaced) {
    if (replaced == 0) return std::string();
    return "qthcalc: " + std::string(where) + ": " +
           counted(replaced, "byte sequence that is not UTF-8", "byte sequences that are not UTF-8") +
           " shown as U+FFFD\n";
}

}  // namespace qthcalc
