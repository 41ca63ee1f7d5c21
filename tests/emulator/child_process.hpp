// Programs the emulator tests start: X tools run to their end within a
// time limit (their standard output kept), and servers that run in the
// background until the test stops them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace emulator_test {

using std::chrono::milliseconds;

// The whole path of a program as Debian installs it (in /usr/bin or /bin,
// not a stand-in elsewhere on PATH), or nothing.
std::optional<std::string> findProgram(const std::string& name);
// The same, or the bare name when it is missing (then running it fails).
std::string systemProgram(const std::string& name);

struct ToolResult {
    int status = -1;     // exit status; -1 when it was killed or did not end in time
    std::string output;  // its standard output
};

// Runs the program with the environment given (and nothing else), waits at
// most the limit, and kills it if it is still running then. Its error
// output is dropped: the result tells what matters.
ToolResult runTool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   milliseconds limit = milliseconds(10000));

// A program running in the background, in a process group of its own so
// that stopping it also stops what it started; it also gets SIGTERM when the
// test process dies first (a test killed at its time limit leaves no
// server behind).
class BackgroundProcess {
public:
    // handOver: a descriptor the program gets as its descriptor 3 (-1: none).
    BackgroundProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                      const std::string& logFile, int handOver = -1);
    ~BackgroundProcess();  // stop()
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    bool running();
    // SIGTERM to its group, then SIGKILL if it has not ended within a second.
    void stop();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

// Polls the condition every few milliseconds until it holds or the limit
// passes; true when it held.
bool pollUntil(const std::function<bool()>& condition, milliseconds limit, milliseconds every = milliseconds(25));

}  // namespace emulator_test
