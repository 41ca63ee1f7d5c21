/*
 * Runs a callable on a pthread by way of a heap object that the new thread deletes. One
 * WorkerThread holds one unjoined thread at a time. After join() it can start another.
 */
#include "tools/qthcalc/worker_thread.hpp"

#include <memory>
#include <utility>

namespace qthcalc {

namespace {

void* runBody(void* body) {
    const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(body));
    (*owned)();
    return nullptr;
}

}  // namespace

bool WorkerThread::start(std::function<void()> body, std::size_t stackBytes) {
    if (started_) return false;
    auto owned = std::make_unique<std::function<void()>>(std::move(body));
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    // A size the system refuses (below its least) leaves the default.
    pthread_attr_setstacksize(&attributes, stackBytes);
    const int error = pthread_create(&thread_, &attributes, runBody, owned.get());
    pthread_attr_destroy(&attributes);
    if (error != 0) return false;
    // Released only after success: on the failure return above, owned still frees the body.
    owned.release();  // the thread's now
    started_ = true;
    return true;
}

void WorkerThread::join() {
    // The destructor joins again after an explicit join(), and joining a pthread twice is
    // undefined.
    if (!started_) return;
    pthread_join(thread_, nullptr);
    started_ = false;
}

}  // namespace qthcalc
