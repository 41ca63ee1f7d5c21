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
    // in line order. The strings keep their capacity from block to block.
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

    explicit BlockReader(Io& io) : io_(io) {}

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

    Io& io_;
    std::string carry_;          // the unfinished last line of the previous block
    bool dropping_ = false;      // inside an overlong line: bytes up to its end go
    std::size_t lineStart_ = 0;  // where the unfinished line starts in the block's input
    long linesRead_ = 0;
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
