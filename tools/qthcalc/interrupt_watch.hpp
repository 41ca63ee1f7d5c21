// Ctrl-C while the rotator turns: SIGINT, SIGTERM and SIGHUP are taken as a
// readable descriptor (signalfd) rather than ending the program, so that the
// rotator is stopped first.
#pragma once

#include <signal.h>

namespace qthcalc {

struct InterruptWatch {
    int fd = -1;          // readable once one of the signals came; -1: none
    sigset_t previous{};  // the signal mask before the watch
};

// Blocks the three signals and gives the descriptor that reports them. When
// no descriptor can be had, the mask is left as it was (fd is -1): the
// signals end the program as they always do.
InterruptWatch startInterruptWatch();

// Closes the descriptor and gives the signals back their usual effect.
void stopInterruptWatch(const InterruptWatch& watch);

// Whether a poll of the watch's descriptor (or of a pipe standing in for
// it; -1: no watch) saw a signal, which is then taken so that it does not
// fire twice.
bool interruptCame(int fd, short revents);

}  // namespace qthcalc
