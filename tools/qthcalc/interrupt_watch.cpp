#include "tools/qthcalc/interrupt_watch.hpp"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace qthcalc {

namespace {

sigset_t watchedSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    return signals;
}

}  // namespace

InterruptWatch startInterruptWatch() {
    InterruptWatch watch;
    const sigset_t signals = watchedSignals();
    if (sigprocmask(SIG_BLOCK, &signals, &watch.previous) != 0) return watch;
    watch.fd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    // Without the descriptor nobody would read the blocked signals: Ctrl-C
    // would neither stop the rotator nor end the program.
    if (watch.fd < 0) sigprocmask(SIG_SETMASK, &watch.previous, nullptr);
    return watch;
}

void stopInterruptWatch(const InterruptWatch& watch) {
    if (watch.fd < 0) return;
    ::close(watch.fd);
    sigprocmask(SIG_SETMASK, &watch.previous, nullptr);
}

bool interruptCame(int fd, short revents) {
    if (fd < 0 || !(revents & (POLLIN | POLLHUP))) return false;
    char buffer[256];  // room for one signalfd record
    (void)::read(fd, buffer, sizeof buffer);
    return true;
}

}  // namespace qthcalc
