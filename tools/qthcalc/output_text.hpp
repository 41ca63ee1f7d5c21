// Small text helpers shared by the output formats.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qthcalc {

// The shortest decimal that reads back to exactly this value of its width.
std::string shortestText(float value);
std::string shortestText(double value);

// Outside input as it may appear in a message: printable ASCII as it is,
// every other byte as \xHH, cut after a few dozen characters.
std::string quoted(std::string_view text);

// A file's name in a message, escaped as quoted() but never cut: two logs
// of one folder must be told apart.
std::string quotedPath(std::string_view path);

// The text followed by blanks up to a width counted in characters (UTF-8).
std::string padded(std::string text, std::size_t width);

// Leading blanks removed (the number rules keep a sign position).
std::string withoutLeadingBlanks(std::string text);

// "1 record", "2 records": the count and the words that go with it.
std::string counted(std::size_t count, std::string_view one, std::string_view many);

// The line told at the end of a log's report when some of its bytes were
// shown as U+FFFD (nothing when none were): "qthcalc: WHERE: N byte
// sequences that are not UTF-8 shown as U+FFFD".
std::string replacedNote(std::string_view where, std::size_t replaced);

}  // namespace qthcalc
