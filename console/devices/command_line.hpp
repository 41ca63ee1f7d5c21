// The command line of the interactive programs: --help and --version are
// answered on standard output without taking the terminal, anything else is
// refused, and no argument at all starts the screen.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/devices/terminal.hpp"

namespace console {

struct ProgramInfo {
    const char* name;                 // "qthmenu"
    std::string_view summary;         // one line: what the program is
    std::string_view editionName;     // "menu"
    std::string_view editionVersion;  // the edition's own version text, "(v1.44)"
    std::string_view usageNotes;      // keys and environment, a few lines (the window and exit notes follow)
    std::string_view version;         // the toolkit's version, "1.44"
    std::string_view licence;         // the copyright and licence lines of --version
};

struct CommandLineAnswer {
    int status = 0;
    std::string output;  // for standard output
    std::string error;   // for standard error
};

// nullopt: no arguments, start the program. Otherwise what to print and the
// exit status: 0 for --help (-h) and --version, alone or together (the
// help then), 2 for anything else.
std::optional<CommandLineAnswer> answerCommandLine(std::span<const std::string_view> args, const ProgramInfo& info);

// How the program is run on the terminal (runInTerminal, or a runner that
// adds to it, such as the antenna rotator's).
using TerminalRunner = int (*)(ProgramEntry program, const char* programName);

// Writes the answer to the process's streams and gives its status, or runs
// the program on the terminal when there is nothing to answer.
int runFromCommandLine(int argc, char** argv, const ProgramInfo& info, ProgramEntry program,
                       TerminalRunner run = nullptr);

}  // namespace console
