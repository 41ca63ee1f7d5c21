// The interactive programs' command line: --help, -h and --version are
// answered as qthcalc answers them; anything else is refused with status 2.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "console/devices/command_line.hpp"

namespace {

// Both tests pass this one record, and the expected texts repeat its fields: the name, the
// edition, its screen text, the version and the licence.
constexpr console::ProgramInfo info{"prog", "A program.", "menu", "(v1.0)", "Keys: none.\n", "9.9", "License X\n"};

// Help wins over the version in whichever order the two come, and repeating an option changes
// nothing.
TEST(CommandLine, HelpAndVersionInAnyNumberAndOrder) {
    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        bool help;  // the help; otherwise the version
    };
    const Case cases[] = {
        {"help", {"--help"}, true},
        {"short_help", {"-h"}, true},
        {"version", {"--version"}, false},
        {"version_then_help", {"--version", "--help"}, true},
        {"help_then_version", {"--help", "--version"}, true},
        {"version_twice", {"--version", "--version"}, false},
    };
    for (const Case& c : cases) {
        const std::optional<console::CommandLineAnswer> answer = console::answerCommandLine(c.args, info);
        // The assertion leaves the test before an empty optional could be dereferenced below.
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, 0) << c.name;
        EXPECT_EQ(answer->error, "") << c.name;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the help need only begin with its usage line, while the version's text is compared
        // in full.
        EXPECT_EQ(answer->output.rfind(c.help ? "Usage: prog"
                                              : "prog 9.9\n9.9 is the toolkit's version; \"(v1.0)\" is the menu "
                                                "edition's screen text.\nLicense X\n",
                                       0),
                  0u)
            << c.name << ": " << answer->output;
    }
    EXPECT_FALSE(console::answerCommandLine({}, info));  // no arguments: the program starts
}

// An unknown argument overrides --help and --version on either side of it. In the third line "x"
// is unknown as well, yet the error names just '--colour'.
TEST(CommandLine, TheFirstUnknownArgumentIsNamed) {
    const std::vector<std::vector<std::string_view>> lines = {
        {"--colour"}, {"--help", "--colour"}, {"--version", "--colour", "x"}, {"--colour", "--help"}};
    for (const std::vector<std::string_view>& args : lines) {
        const std::optional<console::CommandLineAnswer> answer = console::answerCommandLine(args, info);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 2);
        EXPECT_EQ(answer->output, "");
        EXPECT_EQ(answer->error, "prog: unrecognised argument '--colour'\nTry 'prog --help'.\n");
    }
}

}  // namespace
