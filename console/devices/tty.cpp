#include "console/devices/tty.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace console {

namespace {

// A signal handler cannot reach an object, so the way back to the
// terminal's own state and the wake-up pipe live here. This is the only
// state outside a program's record; one Tty at a time sets it.
struct WayBack {
    struct termios saved {};
    char bytes[512]{};
    std::size_t length = 0;
    // Sent after bytes on the last way back only (not for Ctrl-Z).
    char finalBytes[64]{};
    volatile sig_atomic_t finalLength = 0;
    volatile sig_atomic_t taken = 0;
    int pipeRead = -1;
    int pipeWrite = -1;
    bool exitHookInstalled = false;
    // The ending handlers run here, so that a stack overflow still gives
    // the terminal back.
    alignas(16) char handlerStack[64 * 1024]{};
    stack_t previousStack{};
};
WayBack wayBack;

constexpr int inputFd = STDIN_FILENO;
constexpr int outputFd = STDOUT_FILENO;

// Signals that end the program: the terminal is given back, then the signal
// does what it would have done (a core dump included). Every signal whose
// default action ends the program is one, the little-used ones (SIGUSR1,
// SIGALRM, the real-time signals...) too: none may leave a raw terminal.
constexpr int endingSignals[] = {SIGINT,  SIGTERM, SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,
                                 SIGFPE,  SIGSEGV, SIGSYS,    SIGXCPU, SIGXFSZ, SIGUSR1,   SIGUSR2,
                                 SIGALRM, SIGPROF, SIGVTALRM, SIGIO,   SIGPWR,  SIGSTKFLT, SIGPIPE};
// Signals the waits deal with: they only wake the wait. SIGHUP is one: a
// hang-up is the terminal going away, which ends the run as a closed input
// does (status 1, so a script can tell a lost session from a clean end),
// not by the signal.
constexpr int wakingSignals[] = {SIGWINCH, SIGCONT, SIGTSTP, SIGHUP};

template <class Action>
void forEachEndingSignal(Action action) {
    for (int signal : endingSignals) action(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) action(signal);
}

struct SavedAction {
    int signal;
    struct sigaction action;
};
SavedAction savedActions[NSIG];
std::size_t savedCount = 0;

// Async-signal-safe.
void writeRaw(const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t written = ::write(outputFd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Async-signal-safe: used by the handlers as well as by the normal end.
// Unread keys are dropped so that they do not reach the shell as commands.
// TCSANOW rather than TCSAFLUSH: waiting for the output to drain could hang
// a handler on a terminal that has stopped reading; the output modes were
// never changed, so the bytes still queued come out the same.
//
// A program in the background (stopped and continued there, or started
// with "&") gives nothing back: the terminal is the shell's, which has its
// own modes set and its own screen showing, and changing the modes from the
// background would only stop the program again (SIGTTOU) instead of ending it.
void giveBackNow(bool ending) {
    if (!wayBack.taken) return;
    wayBack.taken = 0;
    pid_t foreground = tcgetpgrp(inputFd);
    if (foreground != -1 && foreground != getpgrp()) return;
    writeRaw(wayBack.bytes, wayBack.length);
    if (ending) writeRaw(wayBack.finalBytes, static_cast<std::size_t>(wayBack.finalLength));
    tcsetattr(inputFd, TCSANOW, &wayBack.saved);
    tcflush(inputFd, TCIFLUSH);
}

extern "C" void onEndingSignal(int signal) {
    int savedErrno = errno;
    giveBackNow(true);
    // SA_RESETHAND has put the default action back; the raised signal is
    // delivered as soon as this handler returns.
    raise(signal);
    errno = savedErrno;
}

extern "C" void onWakingSignal(int signal) {
    int savedErrno = errno;
    unsigned char byte = static_cast<unsigned char>(signal);
    if (wayBack.pipeWrite >= 0) {
        ssize_t ignored = ::write(wayBack.pipeWrite, &byte, 1);
        (void)ignored;  // a full pipe already holds a wake-up
    }
    errno = savedErrno;
}

void installHandler(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

sigset_t endingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    forEachEndingSignal([&](int signal) { sigaddset(&set, signal); });
    return set;
}

void saveAction(int signal) {
    savedActions[savedCount].signal = signal;
    sigaction(signal, nullptr, &savedActions[savedCount].action);
    ++savedCount;
}

}  // namespace

bool haveTerminal() { return isatty(inputFd) == 1 && isatty(outputFd) == 1; }

Tty::Tty(std::string enterAlternateScreen, std::string leaveAlternateScreen, std::string showCursor,
         std::string enterModes, std::string leaveModes, std::string saveModes)
    : enterAlternateScreen_(std::move(enterAlternateScreen)),
      saveModes_(std::move(saveModes)),
      enterModes_(std::move(enterModes)) {
    if (tcgetattr(inputFd, &wayBack.saved) != 0)
        throw std::runtime_error(std::string("tcgetattr: ") + std::strerror(errno));
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    wayBack.pipeRead = fds[0];
    wayBack.pipeWrite = fds[1];

    // Default colours, the cursor shown, the shell's screen back (or, with
    // no alternate screen, a clear one).
    std::string back = "\x1b[0m" + leaveModes + showCursor +
                       (leaveAlternateScreen.empty() ? std::string("\x1b[H\x1b[2J") : leaveAlternateScreen);
    wayBack.length = std::min(back.size(), sizeof wayBack.bytes);
    wayBack.finalLength = 0;
    std::memcpy(wayBack.bytes, back.data(), wayBack.length);

    stack_t handlerStack{};
    handlerStack.ss_sp = wayBack.handlerStack;
    handlerStack.ss_size = sizeof wayBack.handlerStack;
    sigaltstack(&handlerStack, &wayBack.previousStack);
    savedCount = 0;
    forEachEndingSignal([](int signal) {
        saveAction(signal);
        // A signal the shell told us to ignore (nohup, a background job)
        // stays ignored.
        if (savedActions[savedCount - 1].action.sa_handler != SIG_IGN)
            installHandler(signal, onEndingSignal, SA_RESETHAND | SA_ONSTACK);
    });
    for (int signal : wakingSignals) {
        saveAction(signal);
        // A shell without job control ignores Ctrl-Z for us: nobody could
        // continue a stopped program. A hang-up ignored (nohup) stays
        // ignored: the input that ends tells the same.
        bool ignored =
            (signal == SIGTSTP || signal == SIGHUP) && savedActions[savedCount - 1].action.sa_handler == SIG_IGN;
        if (!ignored) installHandler(signal, onWakingSignal, SA_RESTART);
    }
    if (!wayBack.exitHookInstalled) {
        // A program that calls exit() directly still gives the terminal back.
        std::atexit([] { giveBackNow(true); });
        wayBack.exitHookInstalled = true;
    }
    take();
}

Tty::~Tty() {
    giveBack(true);
    for (std::size_t i = 0; i < savedCount; ++i) sigaction(savedActions[i].signal, &savedActions[i].action, nullptr);
    savedCount = 0;
    sigaltstack(&wayBack.previousStack, nullptr);
    close(wayBack.pipeRead);
    close(wayBack.pipeWrite);
    wayBack.pipeRead = wayBack.pipeWrite = -1;
}

void Tty::take() {
    struct termios raw = wayBack.saved;
    // Keys one at a time, no echo; ISIG stays so Ctrl-C and Ctrl-Z are
    // signals. Ctrl-S, Ctrl-Q, Ctrl-V and CR come through as keys.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
    raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Marked taken first, so that a signal from here on gives back whatever
    // part of the taking has happened. No signal is blocked meanwhile: in
    // the background tcsetattr stops the program until "fg", and a SIGTERM
    // ("kill %1") must still end it there.
    wayBack.taken = 1;
    tcsetattr(inputFd, TCSANOW, &raw);
    // The terminal's own modes are saved once: taken again after a stop,
    // the program's own would be saved over them.
    write(enterAlternateScreen_ + saveModes_ + enterModes_);
    saveModes_.clear();
}

void Tty::giveBack(bool ending) {
    sigset_t endingSet = endingSignalSet(), previous;
    sigprocmask(SIG_BLOCK, &endingSet, &previous);
    giveBackNow(ending);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void Tty::setFinalBytes(std::string_view bytes) {
    // Changed with the ending signals held, so that a handler never sends
    // half of the old bytes and half of the new.
    sigset_t endingSet = endingSignalSet(), previous;
    sigprocmask(SIG_BLOCK, &endingSet, &previous);
    const std::size_t length = std::min(bytes.size(), sizeof wayBack.finalBytes);
    std::memcpy(wayBack.finalBytes, bytes.data(), length);
    wayBack.finalLength = static_cast<sig_atomic_t>(length);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

TerminalEvents Tty::suspend() {
    giveBack(false);
    installHandler(SIGTSTP, SIG_DFL, 0);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    // Stops here until the shell continues the program. (A program without
    // a shell above it, in an orphaned process group, is not stopped: the
    // terminal is then simply taken again.)
    raise(SIGTSTP);
    installHandler(SIGTSTP, onWakingSignal, SA_RESTART);
    take();
    TerminalEvents events = takeSignals();
    events.continued = false;
    events.suspend = false;
    return events;
}

void Tty::retake() { take(); }

Duration Tty::now() {
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

TerminalSize Tty::size() {
    struct winsize window {};
    if ((ioctl(outputFd, TIOCGWINSZ, &window) == 0 || ioctl(inputFd, TIOCGWINSZ, &window) == 0) && window.ws_row > 0 &&
        window.ws_col > 0)
        return TerminalSize{window.ws_row, window.ws_col};
    return TerminalSize{};  // a terminal that does not say: take it as 80x25
}

bool Tty::write(std::string_view bytes) {
    // The stall is measured from the last byte the terminal took.
    Duration stalledSince = now();
    while (!bytes.empty()) {
        ssize_t written = ::write(outputFd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN) return false;
            // Someone made the terminal non-blocking: wait for room, but
            // not for ever.
            Duration left = std::chrono::duration_cast<Duration>(writeStallLimit) - (now() - stalledSince);
            if (left <= Duration(0)) return false;
            struct pollfd out {
                outputFd, POLLOUT, 0
            };
            int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
            if (poll(&out, 1, ms) < 0 && errno != EINTR) return false;
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        stalledSince = now();
    }
    return true;
}

TerminalEvents Tty::takeSignals() {
    TerminalEvents events;
    unsigned char buffer[64];
    ssize_t got;
    while ((got = ::read(wayBack.pipeRead, buffer, sizeof buffer)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == SIGWINCH) events.resized = true;
            if (buffer[i] == SIGCONT) events.continued = true;
            if (buffer[i] == SIGTSTP) events.suspend = true;
            if (buffer[i] == SIGHUP) events.hungUp = true;
        }
    }
    return events;
}

TerminalEvents Tty::wait(std::optional<Duration> timeout) { return waitAlso(timeout, -1, 0); }

TerminalEvents Tty::waitAlso(std::optional<Duration> timeout, int descriptor, short alsoEvents) {
    struct pollfd fds[3] = {{inputFd, POLLIN, 0}, {wayBack.pipeRead, POLLIN, 0}, {descriptor, alsoEvents, 0}};
    struct timespec limit {};
    if (timeout) {
        auto ns = std::max<long long>(timeout->count(), 0);
        limit.tv_sec = static_cast<time_t>(ns / 1000000000);
        limit.tv_nsec = static_cast<long>(ns % 1000000000);
    }
    int ready = ppoll(fds, descriptor >= 0 ? 3 : 2, timeout ? &limit : nullptr, nullptr);
    if (ready < 0) {
        if (errno == EINTR) return takeSignals();  // a signal's byte is in the pipe
        // Nothing can be waited for any more: the terminal is as good as
        // gone, and saying "no events" would make the caller spin.
        TerminalEvents gone = takeSignals();
        gone.hungUp = true;
        return gone;
    }
    TerminalEvents events;
    if (fds[1].revents & POLLIN) events = takeSignals();
    events.alsoReady = descriptor >= 0 && fds[2].revents != 0;
    if (fds[0].revents & POLLIN)
        events.readable = true;
    else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
        events.hungUp = true;
    return events;
}

std::optional<std::size_t> Tty::read(char* buffer, std::size_t capacity) {
    while (true) {
        ssize_t got = ::read(inputFd, buffer, capacity);
        if (got > 0) return static_cast<std::size_t>(got);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return 0;
        return std::nullopt;  // end of input or EIO: the terminal has hung up
    }
}

}  // namespace console
