// The batch input cut into blocks of whole lines, each computed and
// formatted as one piece of work.
#pragma once

#include <cstddef>
#include <string>

#include "tools/qthcalc/input_lines.hpp"
#include "tools/qthcalc/io.hpp"

namespace qthcalc {

struct BatchBlock {
    long sequence = 0;   // its place in the input, from 0
    std::string input;   // whole lines, each ended by '\n' but perhaps the last of the input
    long firstLine = 0;  // the number of its first line
    long lineCount = 0;
    // What the block gives: its output and its messages for standard error,
    // in line order. The strings come with the capacity of an earlier block
    // (the pipeline passes buffers on from block to block), and perhaps
    // its bytes: each stage clears what it fills.
    std::string output;
    std::string errors;
    bool refused = false;    // a line was refused
    bool namesCall = false;  // a line's correspondent is a call
};

// Reads standard input into blocks. A line longer than maxBatchLineBytes is
// kept as its first maxBatchLineBytes + 1 bytes, so that it is refused
// without being held whole, however long it is.
class BlockReader {
public:
    // Every read asks for readBytes; a block ends after at most blockBytes
    // of input, so that one read may give two blocks. Small blocks keep
    // every worker busy to the end of the input (the last blocks are short
    // work), and the reads stay large.
    static constexpr std::size_t readBytes = std::size_t{1} << 16;
    static constexpr std::size_t blockBytes = std::size_t{1} << 15;

    // The least a block is cut to near the end: some 300 pairs, a few
    // tenths of a millisecond of work.
    static constexpr std::size_t shortBlockBytes = std::size_t{1} << 12;

    explicit BlockReader(Io& io) : io_(io) {}

    // Cuts the blocks for that many workers: where the input's size is
    // known (bytesLeft from 0 on), each block takes at most a 2 x
    // workers'th share of what is left, down to shortBlockBytes, so that
    // the blocks grow shorter towards the end and the workers end within a
    // short block of each other, not one full block after the others.
    // Where it is not known, on one worker, or without this call, every
    // block is full.
    void planFor(long long bytesLeft, int workers);
    // How many blocks the known rest of the input gives as it is cut (about,
    // lines do not end on the cut), up to most; 0 when it is not known.
    long blocksAhead(long most) const;

    enum class Status { block, end, readError };

    // The next block (perhaps of no lines). shortRead tells that the block
    // ends where the next read would wait for its input: the writer of the
    // input may be waiting for the answers before it writes more. Without
    // Io::inputWaiting that is after every read that gave less than asked.
    Status next(BatchBlock& block, bool& shortRead);

    long linesRead() const { return linesRead_; }

private:
    // Appends one read's bytes, dropping the part of an overlong line past
    // what is kept of it.
    void take(BatchBlock& block, const char* bytes, std::size_t count);
    // The bytes the next block is cut after.
    std::size_t blockLimit() const;
    std::size_t limitAt(long long left) const;

    Io& io_;
    std::string carry_;          // the unfinished last line of the previous block
    bool dropping_ = false;      // inside an overlong line: bytes up to its end go
    std::size_t lineStart_ = 0;  // where the unfinished line starts in the block's input
    long linesRead_ = 0;
    int workers_ = 1;
    long long bytesLeft_ = -1;  // at the start, when known
    long long bytesTaken_ = 0;  // into blocks so far
    bool atEnd_ = false;
    bool readError_ = false;
    // What the last read gave beyond the block it filled, and whether the
    // read after it would wait.
    std::size_t pendingFrom_ = 0;
    std::size_t pendingTo_ = 0;
    bool waitsAfterPending_ = false;
    char chunk_[readBytes];
};

}  // namespace qthcalc
