// A thread on a stack of a chosen size.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace qthcalc {

// The default stack of a thread is the process's stack limit (8 MiB as a
// rule), far more than a batch worker needs, and the C library keeps only
// some 40 MiB of ended threads' stacks for reuse: the others are unmapped
// one by one at the join, each unmapping making every CPU the process ran
// on drop its address translations.
class WorkerThread {
public:
    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    ~WorkerThread() { join(); }

    // Runs body on a new thread whose stack has stackBytes; false (and
    // nothing runs) when the system gives no thread.
    bool start(std::function<void()> body, std::size_t stackBytes);
    // Waits for the thread's end; nothing when none was started.
    void join();

private:
    pthread_t thread_{};
    bool started_ = false;
};

}  // namespace qthcalc
