// Reading rotctld's answers in the extended response protocol: a command
// sent with a leading '+' is answered by labelled lines ("Azimuth: 12.30")
// and a last line "RPRT n". Everything here reads outside input: lines are
// bounded, an answer has a bounded number of lines, numbers are checked.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rotator {

inline constexpr std::size_t maxLineLength = 256;
inline constexpr std::size_t maxAnswerLines = 64;

struct AnswerLine {
    std::string label;  // before the first ':' or '=' ("Azimuth", "min_az"); may be empty
    std::string value;  // after it, blanks trimmed
};

struct Answer {
    std::vector<AnswerLine> lines;  // without the RPRT line
    int code = 0;                   // the RPRT code: 0 done, negative a Hamlib error
};

enum class ReadStatus {
    incomplete,  // more bytes are needed
    complete,    // answer holds one whole answer; consumed says how many bytes it took
    unreadable,  // the bytes cannot be an answer; problem says why
};

struct ReadResult {
    ReadStatus status = ReadStatus::incomplete;
    Answer answer;
    std::size_t consumed = 0;
    std::string problem;
};

// Reads one answer from the start of bytes. The clean entry point for
// anything the daemon may send.
ReadResult readAnswer(std::string_view bytes);

// A number the daemon sent: a finite decimal of at most a million in size,
// nothing else on the line.
std::optional<double> checkedNumber(std::string_view text);

// The number of the first line with this label (case as sent).
std::optional<double> labelledNumber(const Answer& answer, std::string_view label);

// What a Hamlib error code means, in a few words ("invalid parameter").
std::string errorMeaning(int code);

}  // namespace rotator
