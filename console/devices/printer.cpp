#include "console/devices/printer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

extern char** environ;

namespace console {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds faultGrace{300};

int millisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Writing to a pipe whose reader has gone raises SIGPIPE, which would end
// the program. It is blocked around the write and a pending one discarded:
// the write's EPIPE is the fault we report.
class SigpipeGuard {
public:
    SigpipeGuard() {
        sigemptyset(&pipeSet_);
        sigaddset(&pipeSet_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        alreadyPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeSet_, &previous_);
    }
    ~SigpipeGuard() {
        if (!alreadyPending_) {
            struct timespec zero {};
            while (sigtimedwait(&pipeSet_, nullptr, &zero) == SIGPIPE) {}
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;

private:
    sigset_t pipeSet_{};
    sigset_t previous_{};
    bool alreadyPending_ = false;
};

bool underDev(const std::string& path) { return path.rfind("/dev/", 0) == 0; }

// Enough to tell what went wrong; a long run that keeps failing the same
// way adds nothing.
constexpr std::size_t maximumCauses = 8;

}  // namespace

std::string printerTargetFromEnvironment() {
    const char* value = std::getenv(printerVariable);
    if (value == nullptr || *value == '\0') return defaultPrinter;
    return value;
}

std::string printerTargetDescription() {
    const char* value = std::getenv(printerVariable);
    if (value == nullptr || *value == '\0') return std::string(defaultPrinter) + " (" + printerVariable + " not set)";
    return std::string(printerVariable) + "=" + value;
}

const std::vector<std::string>& Printer::faultCauses() const { return causes_; }

bool Printer::fault(std::string cause) {
    if (causes_.size() < maximumCauses && std::find(causes_.begin(), causes_.end(), cause) == causes_.end())
        causes_.push_back(std::move(cause));
    return false;
}

Printer::Printer(std::string target, std::chrono::milliseconds timeout)
    : target_(std::move(target)), timeout_(timeout) {}

Printer::~Printer() {
    closeTarget(timeout_);
    reapEnded();
}

void Printer::reapEnded() {
    std::erase_if(unreaped_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;  // ended and collected, or not ours any more
    });
}

bool Printer::open() {
    if (fd_ >= 0) return true;
    if (!target_.empty() && target_[0] == '|') return startCommand();
    // Non-blocking, so that a FIFO without a reader or a device that is not
    // ready refuses at once instead of holding the program.
    int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    // A missing device is a printer that is off, not a file to create in /dev.
    if (!underDev(target_)) flags |= O_CREAT;
    fd_ = ::open(target_.c_str(), flags, 0666);
    if (fd_ < 0) return fault(std::strerror(errno));
    return true;
}

bool Printer::startCommand() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return fault(std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // What the command says must not land on the program's screen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group: Ctrl-Z and Ctrl-C at the program's terminal
    // are not meant for it, and the default signal actions are its own.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGHUP);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // The command is the user's own setting: it runs as written.
    std::string command = target_.substr(1);
    char shell[] = "/bin/sh";
    char dashC[] = "-c";
    char* argv[] = {shell, dashC, command.data(), nullptr};
    pid_t pid = -1;
    int error = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(fds[0]);
    if (error != 0) {
        close(fds[1]);
        return fault(std::strerror(error));
    }
    fcntl(fds[1], F_SETFL, O_NONBLOCK);
    fd_ = fds[1];
    command_ = pid;
    return true;
}

bool Printer::commandEnded() {
    if (command_ < 0) return false;
    int status = 0;
    if (waitpid(command_, &status, WNOHANG) != command_) return false;
    command_ = -1;
    return true;
}

bool Printer::write(std::span<const std::uint8_t> bytes) {
    reapEnded();
    if (!open()) return false;
    SigpipeGuard guard;
    Clock::time_point deadline = Clock::now() + timeout_;
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    std::string cause;
    const std::string timedOut = "does not take the data within " + std::to_string(timeout_.count()) + " ms";
    const std::string commandGone = "the command has ended";
    while (left > 0) {
        if (commandEnded()) {
            cause = commandGone;
            break;
        }
        ssize_t written = ::write(fd_, data, left);
        if (written > 0) {
            data += written;
            left -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN) {  // EPIPE, ENOSPC, EIO...
            cause = std::strerror(errno);
            break;
        }
        // The target is busy: wait for room, but only until the deadline.
        struct pollfd out {
            fd_, POLLOUT, 0
        };
        int wait = millisecondsLeft(deadline);
        if (wait == 0) {
            cause = timedOut;
            break;
        }
        int ready = poll(&out, 1, wait);
        // A signal (a resize of the terminal) wakes poll early even with
        // SA_RESTART: that is no fault, the wait goes on to the deadline.
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0)
            cause = std::strerror(errno);
        else if (ready == 0)
            cause = timedOut;
        else if (out.revents & (POLLERR | POLLHUP))
            cause = "the receiving end has closed";
        if (ready <= 0 || (out.revents & (POLLERR | POLLHUP))) break;
    }
    if (left == 0 && !commandEnded()) return true;
    if (cause.empty()) cause = commandGone;  // all written, but nobody read it
    fault(cause);
    // The fault is reported at once; a command that is still busy gets only
    // a moment to end, so a fault never costs the program two timeouts.
    closeTarget(std::min(timeout_, faultGrace));
    return false;
}

void Printer::closeTarget(std::chrono::milliseconds wait) {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (command_ < 0) return;
    // Its input has ended; a command that does not finish in time is left
    // to finish on its own.
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, command_, 0));
    if (pidfd >= 0) {
        struct pollfd done {
            pidfd, POLLIN, 0
        };
        Clock::time_point deadline = Clock::now() + wait;
        while (poll(&done, 1, millisecondsLeft(deadline)) < 0 && errno == EINTR) {}
        close(pidfd);
    }
    int status = 0;
    if (waitpid(command_, &status, WNOHANG) == 0) unreaped_.push_back(command_);
    command_ = -1;
}

}  // namespace console
