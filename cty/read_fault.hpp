// Where a reader of a file of lines stopped, and why: the first fault is the
// one told, and after it the rest of the file changes nothing.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace cty {

struct ReadFault {
    bool failed = false;
    std::size_t line = 0;  // 1-based; 0 for the file as a whole
    std::string error;     // "line 12: ...", or why the file as a whole is refused

    void atLine(std::size_t lineNumber, const std::string& why) {
        if (failed) return;
        failed = true;
        line = lineNumber;
        error = "line " + std::to_string(lineNumber) + ": " + why;
    }
    void wholeFile(std::string why) {
        if (failed) return;
        failed = true;
        error = std::move(why);
    }
    // A file grown past its bound, counted over everything fed so far.
    void checkSize(std::size_t bytesSoFar, std::size_t maxBytes) {
        if (bytesSoFar > maxBytes) wholeFile("the file is larger than " + std::to_string(maxBytes >> 20) + " MiB");
    }
};

}  // namespace cty
