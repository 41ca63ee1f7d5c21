// Blocks read, computed and written at once: the calling thread reads, a
// pool of workers computes, one writer writes the blocks in input order.
// At most a few blocks a worker are in flight, whatever the input's size.
#pragma once

#include <cstddef>
#include <functional>

#include "tools/qthcalc/batch_blocks.hpp"

namespace qthcalc {

struct BatchStages {
    std::function<BlockReader::Status(BatchBlock&, bool& shortRead)> read;
    std::function<void(BatchBlock&)> compute;
    // False when the output could not be written: everything stops.
    std::function<bool(const BatchBlock&)> write;
    // Optional: waits until the input has something at hand (true) or the
    // descriptor becomes readable (false).
    std::function<bool(int wakeFd)> awaitInput;
};

enum class BatchEnd { end, readError, writeError };

// workers: the most threads that compute, started as the blocks find the
// others busy; 1 computes on the calling thread between its reads and
// writes, with no thread at all. startAtOnce: that many of them (an input
// whose size tells that it keeps them busy) are started instead, one a
// block read from the first on, busy or not. A block whose read said shortRead is
// answered (every block up to it written) before the next read, so a
// program that writes a line and waits gets its answer; with awaitInput,
// input that comes first ends that wait.
BatchEnd runBatchPipeline(const BatchStages& stages, int workers, int startAtOnce = 0);

// How many blocks are read ahead of the writer at most. Several a worker:
// a block that takes long (its worker was preempted) holds up the writing
// of those after it, and the other workers go on with the next ones
// meanwhile.
std::size_t blocksInFlight(int workers);

}  // namespace qthcalc
