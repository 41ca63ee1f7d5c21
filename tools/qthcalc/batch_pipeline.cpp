#include "tools/qthcalc/batch_pipeline.hpp"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tools/qthcalc/worker_thread.hpp"

namespace qthcalc {

namespace {

BatchEnd runOneThread(const BatchStages& stages) {
    BatchBlock block;
    for (long sequence = 0;; ++sequence) {
        block.sequence = sequence;
        bool shortRead = false;
        const BlockReader::Status status = stages.read(block, shortRead);
        if (status == BlockReader::Status::end) return BatchEnd::end;
        if (status == BlockReader::Status::readError) return BatchEnd::readError;
        stages.compute(block);
        if (!stages.write(block)) return BatchEnd::writeError;
    }
}

enum class Slot { free, ready, computing, computed };

// A block in flight on a cache line of its own: each worker appends to its
// block's strings, whose sizes sit in the block.
struct alignas(64) InFlight {
    BatchBlock block;
    Slot slot = Slot::free;
};

// A descriptor the writer makes readable for a reader that waits both for
// the answers and for more input at once. Without one (none to be had) the
// reader waits for the answers alone.
class WakeUp {
public:
    WakeUp() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    WakeUp(const WakeUp&) = delete;
    WakeUp& operator=(const WakeUp&) = delete;
    ~WakeUp() {
        if (fd_ >= 0) close(fd_);
    }

    int fd() const { return fd_; }
    // Neither can fail but by a counter near 2^64 or an empty one.
    void signal() const {
        if (fd_ >= 0) eventfd_write(fd_, 1);
    }
    void drain() const {
        eventfd_t count = 0;
        if (fd_ >= 0) eventfd_read(fd_, &count);
    }

private:
    int fd_;
};

// The writer and the workers: started one after another by the calling
// thread, joined at the end.
class Threads {
public:
    explicit Threads(int most)
        : threads_(std::make_unique<WorkerThread[]>(static_cast<std::size_t>(most))), most_(most) {}

    // Every form, calls and the country file's reading included, runs on
    // stacks of 96 KiB; the rest is room for what the code may come to
    // need (and for the sanitizers' builds).
    static constexpr std::size_t stackBytes = std::size_t{1} << 20;

    int most() const { return most_; }
    bool start(std::function<void()> body) {
        if (started_ == most_ || !threads_[static_cast<std::size_t>(started_)].start(std::move(body), stackBytes)) {
            return false;
        }
        ++started_;
        return true;
    }
    int started() const { return started_; }
    void joinAll() {
        for (int i = 0; i < started_; ++i) threads_[static_cast<std::size_t>(i)].join();
    }

private:
    std::unique_ptr<WorkerThread[]> threads_;
    int most_;
    int started_ = 0;
};

// The blocks in flight and who may touch which: a free slot is the
// reader's, a ready or computing one a worker's, a computed one the
// writer's. Everything here but the blocks' bytes is guarded by the mutex;
// the bytes are worked on outside it by the slot's owner.
struct Pipeline {
    Pipeline(const BatchStages& s, std::size_t slots, Threads& t, int workers, int atOnce)
        : stages(s),
          inFlight(std::make_unique<InFlight[]>(slots)),
          slotCount(slots),
          readAhead(2 * static_cast<long>(workers)),
          threads(t),
          startAtOnce(atOnce) {
        spareInputs.reserve(slots);
        spareOutputs.reserve(slots);
    }

    const BatchStages& stages;
    const std::unique_ptr<InFlight[]> inFlight;
    const std::size_t slotCount;
    // The most blocks read and not yet taken: enough for every worker to
    // find one at once and then some, while the blocks in flight leave room
    // for many more computed ahead of a late one.
    const long readAhead;
    Threads& threads;
    // The workers started one a block read from the first on, whether the
    // others are busy or not (0: none, they are started as the blocks find
    // the others busy). The reader starts them: it runs anyway, where a
    // thread that starts them would first wait for a CPU of its own.
    const int startAtOnce;
    // The most output bytes a byte of input gave so far, in sixteenths,
    // rounded up: a block's output buffer is made at its size and an eighth
    // more at once (a block a little fuller than those before still fits,
    // and a spare buffer is not made again), where growing it
    // would take a dozen copies, each a fresh allocation of the worker's
    // (and the largest ones mappings of their own, made and dropped under
    // the process's one memory-map lock).
    std::size_t outputSixteenthsPerInputByte = 0;
    // Before any block has told it, the first blocks' buffers are made for
    // 32 bytes a byte of input, more than any form gives but the text with
    // the sun and the long path: only the pages written are touched.
    static constexpr std::size_t firstSixteenthsPerInputByte = 32 * 16;
    // The buffers of blocks computed (their input) and written (their
    // output), for the next blocks read and taken, the last one given back
    // first. A block holds an input buffer from its read to the end of its
    // compute and an output buffer from then to its write: about three
    // input and two output buffers a worker are made (more while a late
    // block holds up the writing), not one of each for every block in
    // flight. Each page of a fresh buffer costs a fault, and each buffer is
    // given back at the end, one after another. As no more buffers are
    // made than there are slots, the lists never grow past their room.
    std::vector<std::string> spareInputs;
    std::vector<std::string> spareOutputs;
    long dispatched = 0;        // blocks handed to the workers
    long nextCompute = 0;       // the next block a worker takes
    long nextWrite = 0;         // the next block the writer writes
    int idleWorkers = 0;        // workers waiting for a block
    bool readerWaits = false;   // the reader waits on blockFreed
    bool readerAwaits = false;  // the reader waits for the answers or more input
    WakeUp wakeUp;
    bool inputDone = false;
    bool stopped = false;  // the output failed, or the threads are called back
    // What a worker or the writer threw (out of memory): everything stops
    // and the calling thread throws it again once the threads are joined.
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable workReady;   // the workers wait here
    std::condition_variable blockDone;   // the writer
    std::condition_variable blockFreed;  // the reader

    InFlight& of(long sequence) { return inFlight[static_cast<std::size_t>(sequence) % slotCount]; }

    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            ++idleWorkers;
            workReady.wait(lock, [this] { return stopped || nextCompute < dispatched || inputDone; });
            --idleWorkers;
            if (stopped || nextCompute == dispatched) return;  // input done and all taken
            const long sequence = nextCompute++;
            InFlight& taken = of(sequence);
            taken.slot = Slot::computing;
            // The reader that waits for room reads on once half the blocks
            // read ahead are taken: it reads them in a run, and is not woken
            // once a block.
            if (readerWaits && dispatched - nextCompute == readAhead / 2) blockFreed.notify_one();
            takeSpare(spareOutputs, taken.block.output);
            const std::size_t sixteenths =
                outputSixteenthsPerInputByte > 0 ? outputSixteenthsPerInputByte : firstSixteenthsPerInputByte;
            const std::size_t outputHint = taken.block.input.size() * sixteenths / 16;
            lock.unlock();
            if (!runStage([&] {
                    if (taken.block.output.capacity() < outputHint) taken.block.output.reserve(outputHint / 8 * 9);
                    stages.compute(taken.block);
                })) {
                return;
            }
            lock.lock();
            taken.slot = Slot::computed;
            noteOutputSize(taken.block);
            spareInputs.push_back(std::move(taken.block.input));
            if (sequence == nextWrite) blockDone.notify_one();
        }
    }

    static void takeSpare(std::vector<std::string>& spares, std::string& buffer) {
        if (spares.empty()) return;
        buffer.swap(spares.back());
        spares.pop_back();
    }

    void noteOutputSize(const BatchBlock& block) {
        const std::size_t input = block.input.size();
        if (input == 0) return;
        outputSixteenthsPerInputByte =
            std::max(outputSixteenthsPerInputByte, (16 * block.output.size() + input - 1) / input);
    }

    void writeInOrder() {
        std::unique_lock lock(mutex);
        for (;;) {
            const auto mayGoOn = [this] {
                return stopped || (nextWrite < dispatched && of(nextWrite).slot == Slot::computed) ||
                       (inputDone && nextWrite == dispatched);
            };
            blockDone.wait(lock, mayGoOn);
            if (stopped || nextWrite == dispatched) return;
            InFlight& next = of(nextWrite);
            lock.unlock();
            bool written = false;
            if (!runStage([&] { written = stages.write(next.block); })) return;
            lock.lock();
            if (!written) {
                stopped = true;
                workReady.notify_all();
                blockFreed.notify_all();
                wakeUp.signal();
                return;
            }
            next.slot = Slot::free;
            spareOutputs.push_back(std::move(next.block.output));
            ++nextWrite;
            // The reader waits for this slot, or for the answers to all it read.
            const bool slotAwaited = nextWrite + static_cast<long>(slotCount) == dispatched + 1;
            if (readerWaits && (slotAwaited || nextWrite == dispatched)) blockFreed.notify_one();
            if (readerAwaits && nextWrite == dispatched) wakeUp.signal();
        }
    }

    // Whether another worker is started once a block is read: up to
    // startAtOnce, or else up to all whenever a block finds all of those
    // started busy, so that a short input or a program that sends a line at
    // a time costs no more threads than it keeps busy.
    bool wantsWorker(bool allBusy) const {
        const int workersStarted = threads.started() - 1;  // the writer is the first
        if (startAtOnce > 0) return workersStarted < startAtOnce;
        return allBusy && workersStarted < threads.most() - 1;
    }

    // Reads until the input ends, handing each block to the workers and
    // starting the workers on the way.
    BatchEnd readAll() {
        bool mayStartMore = true;
        for (;;) {
            std::unique_lock lock(mutex);
            InFlight& next = of(dispatched);
            readerWaits = true;
            blockFreed.wait(lock, [&] {
                return stopped || (next.slot == Slot::free && dispatched - nextCompute < readAhead);
            });
            readerWaits = false;
            if (stopped) return BatchEnd::writeError;
            next.block.sequence = dispatched;
            takeSpare(spareInputs, next.block.input);
            lock.unlock();
            bool shortRead = false;
            const BlockReader::Status status = stages.read(next.block, shortRead);
            lock.lock();
            if (status != BlockReader::Status::block) {
                return status == BlockReader::Status::end ? BatchEnd::end : BatchEnd::readError;
            }
            next.slot = Slot::ready;
            ++dispatched;
            // Each idle worker takes one of the blocks not yet taken.
            const bool allBusy = dispatched - nextCompute > idleWorkers;
            workReady.notify_one();
            if (mayStartMore && wantsWorker(allBusy)) {
                lock.unlock();
                // Without another thread the ones started do the work.
                mayStartMore = threads.start([this] { work(); });
                lock.lock();
            }
            if (shortRead) awaitAnswers(lock);
        }
    }

    // Before a read that would wait for its input, every block read is
    // answered: the writer of the input may be waiting for the answers.
    // Input that comes meanwhile ends the wait, since the read no longer
    // waits (a pipe from a fast program is empty for a moment now and
    // then; waiting for every answer each time would leave all but one
    // worker idle).
    void awaitAnswers(std::unique_lock<std::mutex>& lock) {
        const auto answered = [this] { return stopped || nextWrite == dispatched; };
        if (!stages.awaitInput || wakeUp.fd() < 0) {
            readerWaits = true;
            blockFreed.wait(lock, answered);
            readerWaits = false;
            return;
        }
        readerAwaits = true;
        while (!answered()) {
            lock.unlock();
            const bool inputCame = stages.awaitInput(wakeUp.fd());
            wakeUp.drain();
            lock.lock();
            if (inputCame) break;
        }
        readerAwaits = false;
    }

    // Runs a stage outside the lock; false when it threw, which stops
    // every thread.
    template <class Stage>
    bool runStage(Stage stage) {
        try {
            stage();
            return true;
        } catch (...) {
            const std::lock_guard lock(mutex);
            if (!failure) failure = std::current_exception();
            stopped = true;
            workReady.notify_all();
            blockDone.notify_all();
            blockFreed.notify_all();
            wakeUp.signal();
            return false;
        }
    }

    void finishInput() {
        const std::lock_guard lock(mutex);
        inputDone = true;
        workReady.notify_all();
        blockDone.notify_all();
    }

    void callBack() {
        const std::lock_guard lock(mutex);
        stopped = true;
        workReady.notify_all();
        blockDone.notify_all();
    }
};

}  // namespace

// Four blocks a worker and eight more: on 15 CPUs some 2 MiB of input and
// what it gives (about 16 MiB of tsv, 50 of json).
std::size_t blocksInFlight(int workers) { return 4 * (static_cast<std::size_t>(workers) + 2); }

BatchEnd runBatchPipeline(const BatchStages& stages, int workers, int startAtOnce) {
    if (workers <= 1) return runOneThread(stages);
    Threads threads(workers + 1);  // the writer, then the workers
    Pipeline pipeline(stages, blocksInFlight(workers), threads, workers, std::min(startAtOnce, workers));
    if (!threads.start([&pipeline] { pipeline.writeInOrder(); }) || !threads.start([&pipeline] { pipeline.work(); })) {
        // No threads to be had: those started are called back before any
        // block was read, and the work is done here.
        pipeline.callBack();
        threads.joinAll();
        return runOneThread(stages);
    }
    BatchEnd end = BatchEnd::end;
    std::exception_ptr readFailure;
    try {
        end = pipeline.readAll();
    } catch (...) {
        readFailure = std::current_exception();
        pipeline.callBack();
    }
    pipeline.finishInput();
    threads.joinAll();
    if (readFailure) std::rethrow_exception(readFailure);
    if (pipeline.failure) std::rethrow_exception(pipeline.failure);
    if (pipeline.stopped) end = BatchEnd::writeError;
    return end;
}

}  // namespace qthcalc
