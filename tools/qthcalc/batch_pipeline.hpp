// Blocks read, computed and written at once: the calling thread reads, a
// fixed pool of workers computes, one writer writes the blocks in input
// order. At most a few blocks are in flight, whatever the input's size.
#pragma once

#include <functional>

#include "tools/qthcalc/batch_blocks.hpp"

namespace qthcalc {

struct BatchStages {
    std::function<BlockReader::Status(BatchBlock&, bool& shortRead)> read;
    std::function<void(BatchBlock&)> compute;
    // False when the output could not be written: everything stops.
    std::function<bool(const BatchBlock&)> write;
};

enum class BatchEnd { end, readError, writeError };

// workers: the threads that compute; 1 computes on the calling thread
// between its reads and writes, with no thread at all. A read that gave
// less than asked, or all with nothing more at hand, is answered (every block before it written) before the
// next read, so a program that writes a line and waits gets its answer.
BatchEnd runBatchPipeline(const BatchStages& stages, int workers);

}  // namespace qthcalc
