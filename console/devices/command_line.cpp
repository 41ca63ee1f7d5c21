#include "console/devices/command_line.hpp"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <unistd.h>

#include "files/stream_write.hpp"

namespace console {

namespace {

constexpr int exitUsage = 2;

// What the terminal session does for every program: the window's size and
// the exit status it ends with.
constexpr std::string_view terminalNotes =
    "A smaller window is asked to grow to 80x25 (and put back at the end); one\n"
    "smaller than 80x24 shows a notice, and the program waits until it is larger.\n"
    "Exit status: 0 at the end, 1 without a terminal or when it goes away (a\n"
    "hang-up included), 2 for a bad argument.\n";

std::string usageText(const ProgramInfo& info) {
    std::string text;
    text.append("Usage: ").append(info.name).append(" [--help | --version]\n\n");
    text.append(info.summary).append("\n");
    text.append("It runs in the terminal on an 80x25 text screen; its screens are in Italian.\n\n");
    text.append(info.usageNotes);
    text.append(terminalNotes);
    text.append("\n  --help, -h  show this help and exit\n");
    text.append("  --version   show the version and the licence and exit\n\n");
    text.append("See ").append(info.name).append("(1).\n");
    return text;
}

std::string versionText(const ProgramInfo& info) {
    std::string text;
    // Two version numbers meet here: the toolkit's, and the one the edition's
    // screen has always shown; the second line tells which is which.
    text.append(info.name).append(" ").append(info.version).append("\n");
    text.append(info.version).append(" is the toolkit's version; \"").append(info.editionVersion);
    text.append("\" is the ").append(info.editionName).append(" edition's screen text.\n");
    text.append(info.licence);
    return text;
}

constexpr int exitFailed = 1;

}  // namespace

std::optional<CommandLineAnswer> answerCommandLine(std::span<const std::string_view> args, const ProgramInfo& info) {
    if (args.empty()) return std::nullopt;
    CommandLineAnswer answer;
    // As qthcalc takes them: --help and --version in any number and order,
    // the help when it is asked for at all.
    const auto isHelp = [](std::string_view arg) { return arg == "--help" || arg == "-h"; };
    const auto unknown = std::find_if(args.begin(), args.end(),
                                      [&isHelp](std::string_view arg) { return !isHelp(arg) && arg != "--version"; });
    if (unknown == args.end()) {
        answer.output = std::any_of(args.begin(), args.end(), isHelp) ? usageText(info) : versionText(info);
    } else {
        answer.status = exitUsage;
        answer.error.append(info.name).append(": unrecognised argument '").append(*unknown).append("'\n");
        answer.error.append("Try '").append(info.name).append(" --help'.\n");
    }
    return answer;
}

int runFromCommandLine(int argc, char** argv, const ProgramInfo& info, ProgramEntry program, TerminalRunner run) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const std::optional<CommandLineAnswer> answer = answerCommandLine(args, info);
    if (!answer) return run ? run(program, info.name) : runInTerminal(program, info.name);
    // Help or version that could not be written is a failure, as for qthcalc.
    if (files::writeAll(STDOUT_FILENO, answer->output) != 0) {
        files::writeAll(STDERR_FILENO, std::string(info.name) + ": cannot write to standard output\n");
        return exitFailed;
    }
    files::writeAll(STDERR_FILENO, answer->error);
    return answer->status;
}

}  // namespace console
