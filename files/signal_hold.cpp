#include "files/signal_hold.hpp"

#include <pthread.h>

namespace files {

namespace {

// The signals whose default action ends the program. SIGXFSZ is among them:
// held, a write past the file-size limit fails with EFBIG instead of ending
// the program before the temporary file is removed.
constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ};

bool ignored(int signal) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0) return false;
    return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

SignalHold::SignalHold() {
    sigemptyset(&held_);
    sigemptyset(&previous_);
    // An ignored signal is no way out: holding it would turn a hang-up under
    // nohup into a failed write.
    for (const int signal : endingSignals) {
        if (!ignored(signal)) sigaddset(&held_, signal);
    }
    blocked_ = ::pthread_sigmask(SIG_BLOCK, &held_, &previous_) == 0;
}

SignalHold::~SignalHold() {
    if (blocked_) ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

bool SignalHold::arrived() const {
    sigset_t pending;
    sigemptyset(&pending);
    if (::sigpending(&pending) != 0) return false;
    for (const int signal : endingSignals) {
        if (sigismember(&held_, signal) == 1 && sigismember(&pending, signal) == 1) return true;
    }
    return false;
}

}  // namespace files
