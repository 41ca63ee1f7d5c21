// The process streams of qthcalc for the tests, the check of a refused
// command line, and the lines and fields of what qthcalc wrote.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/qthcalc_streams.hpp"

namespace qthcalc_test {

// A command line qthcalc must refuse.
struct RefusedCase {
    std::vector<std::string> args;
    const char* message;  // a part of what standard error says
};

// Status 2, the message on standard error, nothing on standard output.
inline void expectRefused(const RefusedCase& c) {
    FakeStreams s;
    const std::vector<std::string_view> args(c.args.begin(), c.args.end());
    EXPECT_EQ(s.run(args), 2) << c.message;
    EXPECT_NE(s.error.find(c.message), std::string::npos) << s.error;
    EXPECT_EQ(s.output, "");
}

// The parts of text between separators: n separators give n + 1 parts, so
// a last line's end gives an empty last part.
inline std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t first = 0;
    for (std::size_t next; (next = text.find(separator, first)) != std::string::npos; first = next + 1)
        parts.push_back(text.substr(first, next - first));
    parts.push_back(text.substr(first));
    return parts;
}

}  // namespace qthcalc_test
