// Pairs from standard input: lines read in blocks, and each line's fields
// checked as a pair of locators with their altitudes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/qthcalc/io.hpp"

namespace qthcalc {

// Lines longer than this are refused without being held in memory.
inline constexpr std::size_t maxBatchLineBytes = 1024;

struct Line {
    std::string text;
    bool overlong = false;
};

// Cuts the input into lines, one read at a time, keeping no more than the
// unfinished last line between reads, and at most maxBatchLineBytes of any
// line.
class LineReader {
public:
    explicit LineReader(Io& io) : io_(io), buffer_(1 << 16) {}

    enum class Status { lines, end, readError };

    // The complete lines of the next read (possibly none).
    Status nextBlock(std::vector<Line>& lines) {
        lines.clear();
        if (atEnd_) return Status::end;
        const long count = io_.readInput(buffer_.data(), buffer_.size());
        if (count < 0) return Status::readError;
        if (count == 0) {
            atEnd_ = true;
            // The last line may lack its line end.
            if (!partial_.text.empty() || partial_.overlong) lines.push_back(std::move(partial_));
            return lines.empty() ? Status::end : Status::lines;
        }
        for (long i = 0; i < count; ++i) {
            const char c = buffer_[static_cast<std::size_t>(i)];
            if (c == '\n') {
                lines.push_back(std::move(partial_));
                partial_ = Line{};
            } else if (partial_.text.size() < maxBatchLineBytes) {
                partial_.text += c;
            } else {
                partial_.overlong = true;
            }
        }
        return Status::lines;
    }

private:
    Io& io_;
    std::vector<char> buffer_;
    Line partial_;
    bool atEnd_ = false;
};

// A locator of a line, checked and in upper case, held in the line's
// record itself: a batch reads millions of them.
struct LocatorText {
    char bytes[10] = {};  // the longest precision
    std::size_t length = 0;
    std::string_view view() const { return {bytes, length}; }
};

// One line of pairs, checked: OWN CORRESPONDENT [OWN_ALT CORR_ALT].
struct PairLine {
    bool skipped = false;  // blank, or a comment starting with #
    std::string error;     // why the line is refused; empty when it is not
    LocatorText own;
    LocatorText correspondent;         // empty for a call
    bool correspondentIsCall = false;  // not a locator: a callsign, as typed in call
    std::string call;
    int ownAltitudeM = 0;
    int correspondentAltitudeM = 0;
};

PairLine parsePairLine(const Line& line);
// The same for a line's bytes (no line end); overlong: it ran past
// maxBatchLineBytes.
PairLine parsePairLine(std::string_view text, bool overlong);

// What standard error is told of a refused line and of input that cannot
// be read, alike for every mode that reads pairs.
inline std::string lineRefusedMessage(long lineNumber, const std::string& why) {
    return "qthcalc: line " + std::to_string(lineNumber) + ": " + why + "\n";
}
inline std::string unreadableInputMessage(long linesRead) {
    return "qthcalc: cannot read standard input after line " + std::to_string(linesRead) + "\n";
}

}  // namespace qthcalc
