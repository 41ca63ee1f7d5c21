// Ctrl-C during a move: the signals are read from a descriptor while the
// watch lasts, and have their usual effect before and after it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>

#include "tools/qthcalc/interrupt_watch.hpp"

namespace {

bool interruptHeld() {
    sigset_t now;
    sigemptyset(&now);
    sigprocmask(SIG_BLOCK, nullptr, &now);
    return sigismember(&now, SIGINT) == 1;
}

TEST(QthcalcInterruptWatch, CtrlCIsReadDuringTheWatchAndActsAgainAfterIt) {
    ASSERT_FALSE(interruptHeld());
    const qthcalc::InterruptWatch watch = qthcalc::startInterruptWatch();
    ASSERT_GE(watch.fd, 0);
    EXPECT_TRUE(interruptHeld());
    ASSERT_EQ(::raise(SIGINT), 0);  // held, so it waits on the descriptor
    signalfd_siginfo record{};
    EXPECT_EQ(::read(watch.fd, &record, sizeof record), static_cast<ssize_t>(sizeof record));
    EXPECT_EQ(record.ssi_signo, static_cast<unsigned>(SIGINT));
    qthcalc::stopInterruptWatch(watch);
    EXPECT_FALSE(interruptHeld());
    EXPECT_EQ(::fcntl(watch.fd, F_GETFD), -1);  // closed
    EXPECT_EQ(errno, EBADF);
}

TEST(QthcalcInterruptWatch, WithoutADescriptorTheSignalsAreNotHeld) {
    // No descriptor to be had: the limit is the lowest free one.
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    const qthcalc::InterruptWatch watch = qthcalc::startInterruptWatch();
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_EQ(watch.fd, -1);
    // Ctrl-C still ends the program rather than waiting on nobody.
    EXPECT_FALSE(interruptHeld());
    qthcalc::stopInterruptWatch(watch);
}

}  // namespace
