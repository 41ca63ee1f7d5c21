#include "tools/qthcalc/batch_pipeline.hpp"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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

// The blocks in flight and who may touch which: a free slot is the
// reader's, a ready or computing one a worker's, a computed one the
// writer's. Everything here is guarded by the mutex; the blocks' bytes are
// worked on outside it by the slot's owner.
struct Pipeline {
    explicit Pipeline(const BatchStages& s, std::size_t slotCount)
        : stages(s), blocks(slotCount), slots(slotCount, Slot::free) {}

    const BatchStages& stages;
    std::vector<BatchBlock> blocks;
    std::vector<Slot> slots;
    long dispatched = 0;   // blocks handed to the workers
    long nextCompute = 0;  // the next block a worker takes
    long nextWrite = 0;    // the next block the writer writes
    bool inputDone = false;
    bool stopped = false;  // the output failed, or the threads are called back
    // What a worker or the writer threw (out of memory): everything stops
    // and the calling thread throws it again once the threads are joined.
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable workReady;   // the workers wait here
    std::condition_variable blockDone;   // the writer
    std::condition_variable blockFreed;  // the reader

    std::size_t slotOf(long sequence) const { return static_cast<std::size_t>(sequence) % blocks.size(); }

    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            workReady.wait(lock, [this] { return stopped || nextCompute < dispatched || inputDone; });
            if (stopped || nextCompute == dispatched) return;  // input done and all taken
            const long sequence = nextCompute++;
            const std::size_t slot = slotOf(sequence);
            slots[slot] = Slot::computing;
            lock.unlock();
            if (!runStage([&] { stages.compute(blocks[slot]); })) return;
            lock.lock();
            slots[slot] = Slot::computed;
            if (sequence == nextWrite) blockDone.notify_one();
        }
    }

    void writeInOrder() {
        std::unique_lock lock(mutex);
        for (;;) {
            blockDone.wait(lock, [this] {
                return stopped || (nextWrite < dispatched && slots[slotOf(nextWrite)] == Slot::computed) ||
                       (inputDone && nextWrite == dispatched);
            });
            if (stopped || nextWrite == dispatched) return;
            const std::size_t slot = slotOf(nextWrite);
            lock.unlock();
            bool written = false;
            if (!runStage([&] { written = stages.write(blocks[slot]); })) return;
            lock.lock();
            if (!written) {
                stopped = true;
                workReady.notify_all();
                blockFreed.notify_all();
                return;
            }
            slots[slot] = Slot::free;
            ++nextWrite;
            blockFreed.notify_one();
        }
    }

    BatchEnd readAll() {
        for (;;) {
            std::unique_lock lock(mutex);
            const std::size_t slot = slotOf(dispatched);
            blockFreed.wait(lock, [&] { return stopped || slots[slot] == Slot::free; });
            if (stopped) return BatchEnd::writeError;
            blocks[slot].sequence = dispatched;
            lock.unlock();
            bool shortRead = false;
            const BlockReader::Status status = stages.read(blocks[slot], shortRead);
            lock.lock();
            if (status != BlockReader::Status::block) {
                return status == BlockReader::Status::end ? BatchEnd::end : BatchEnd::readError;
            }
            slots[slot] = Slot::ready;
            ++dispatched;
            workReady.notify_one();
            if (shortRead) {
                blockFreed.wait(lock, [this] { return stopped || nextWrite == dispatched; });
            }
        }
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

BatchEnd runBatchPipeline(const BatchStages& stages, int workers) {
    if (workers <= 1) return runOneThread(stages);
    // Two blocks beyond one a worker: the one being read and the one being
    // written.
    Pipeline pipeline(stages, static_cast<std::size_t>(workers) + 2);
    std::vector<std::thread> threads;
    try {
        threads.emplace_back([&pipeline] { pipeline.writeInOrder(); });
        for (int i = 0; i < workers; ++i) threads.emplace_back([&pipeline] { pipeline.work(); });
    } catch (const std::system_error&) {
        // No threads to be had: those started are called back before any
        // block was read, and the work is done here.
        pipeline.callBack();
        for (std::thread& thread : threads) thread.join();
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
    for (std::thread& thread : threads) thread.join();
    if (readFailure) std::rethrow_exception(readFailure);
    if (pipeline.failure) std::rethrow_exception(pipeline.failure);
    if (pipeline.stopped) end = BatchEnd::writeError;
    return end;
}

}  // namespace qthcalc
