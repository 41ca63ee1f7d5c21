/*
 * Starts other programs with fork and execve and collects them when they end. runTool blocks: it
 * reads the child's output through a pipe, then waits for the exit, both against one deadline.
 * BackgroundProcess leaves its child running with its output in a log file; running() and stop()
 * share reaped_, so that a pid already collected is not signalled or waited for again. The
 * argument arrays are built before the fork, which leaves the child only system calls to make
 * before execve.
 */
#include "tests/emulator/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

namespace emulator_test {

namespace {

using Clock = std::chrono::steady_clock;

// The pointers lead into the strings' own buffers, so the vector passed in must outlive the result
// and stay unchanged. execve finds the end of the list by the null.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Never negative, because poll takes a negative timeout as no limit: a deadline passed 20 ms ago
// gives 0.
int millisecondsUntil(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

// Waits for the child to end until the deadline (poll on a pidfd, no
// spinning); true when it has ended and *status is set.
bool waitForChild(pid_t pid, Clock::time_point deadline, int* status) {
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        struct pollfd done {
            pidfd, POLLIN, 0
        };
        // A signal cuts poll short; the time left is worked out anew on each turn, so signals
        // don't stretch the deadline.
        while (poll(&done, 1, millisecondsUntil(deadline)) < 0 && errno == EINTR) {}
        close(pidfd);
    }
    // Does not block: a child still running gives 0 here, hence false, and the caller has to kill
    // and reap it.
    return waitpid(pid, status, WNOHANG) == pid;
}

}  // namespace

std::optional<std::string> findProgram(const std::string& name) {
    for (const char* folder : {"/usr/bin/", "/bin/"}) {
        std::string candidate = folder + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

std::string systemProgram(const std::string& name) { return findProgram(name).value_or(name); }

ToolResult runTool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   milliseconds limit) {
    ToolResult result;
    int out[2];
    // Both ends close at the execve; the copy dup2 puts on standard output stays open, since dup2
    // does not carry the flag over.
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    std::vector<std::string> args = arguments, env = environment;
    std::vector<char*> argv = pointersTo(args), envp = pointersTo(env);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // While the parent holds this end too, the read below would never see the end of the output.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return result;
    }
    const Clock::time_point deadline = Clock::now() + limit;
    char buffer[4096];
    while (true) {
        struct pollfd readable {
            out[0], POLLIN, 0
        };
        int ready = poll(&readable, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    // The output read so far is kept when the child is killed, and the status stays -1.
    if (!waitForChild(pid, deadline, &status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return result;
    }
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& environment, const std::string& logFile,
                                     int handOver) {
    std::vector<std::string> args = arguments, env = environment;
    std::vector<char*> argv = pointersTo(args), envp = pointersTo(env);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        setpgid(0, 0);
        // The request counts only from this call on; a parent that died between the fork and here
        // is noticed by comparing with the pid taken before the fork.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);  // the test has already gone
        if (handOver >= 0) {
            // dup2 onto the same number does nothing and would leave close-on-exec set, so a
            // descriptor that is 3 already has the flag cleared instead.
            if (handOver == 3)
                fcntl(3, F_SETFD, 0);
            else
                dup2(handOver, 3);
        }
        // Opened after the handover: open takes the lowest free number, which could be 3, and dup2
        // would then replace it.
        int null = open("/dev/null", O_RDWR);
        int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(null, STDIN_FILENO);
        dup2(log >= 0 ? log : null, STDOUT_FILENO);
        dup2(log >= 0 ? log : null, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid_ > 0) setpgid(pid_, pid_);  // also here: the child may not have run yet
}

BackgroundProcess::~BackgroundProcess() { stop(); }

bool BackgroundProcess::running() {
    if (pid_ <= 0 || reaped_) return false;
    int status = 0;
    // Once this has collected the child, the system may give its number to another process, so
    // later calls answer from reaped_ alone.
    if (waitpid(pid_, &status, WNOHANG) == pid_) reaped_ = true;
    return !reaped_;
}

void BackgroundProcess::stop() {
    if (!running()) return;
    kill(-pid_, SIGTERM);
    int status = 0;
    if (!waitForChild(pid_, Clock::now() + milliseconds(1000), &status)) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    reaped_ = true;
}

bool pollUntil(const std::function<bool()>& condition, milliseconds limit, milliseconds every) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (true) {
        // Tested before the clock, so a limit of 0 still looks once. A slow condition is not
        // interrupted and can overrun the limit.
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(every);
    }
}

}  // namespace emulator_test
