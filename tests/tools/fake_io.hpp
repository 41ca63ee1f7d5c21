// The process streams of qthcalc for the tests, and the check of a refused
// command line.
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

}  // namespace qthcalc_test
