#include "tools/qthcalc/batch_blocks.hpp"

#include <algorithm>
#include <cstring>

namespace qthcalc {

namespace {

constexpr std::size_t keptOfOverlong = maxBatchLineBytes + 1;

long countLines(const std::string& input) {
    long count = 0;
    const char* p = input.data();
    const char* const end = p + input.size();
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr) {
        ++count;
        ++p;
    }
    return count;
}

}  // namespace

void BlockReader::take(BatchBlock& block, const char* bytes, std::size_t count) {
    std::string& input = block.input;
    if (dropping_) {
        const void* const newline = std::memchr(bytes, '\n', count);
        if (newline == nullptr) return;
        const auto skipped = static_cast<std::size_t>(static_cast<const char*>(newline) - bytes);
        bytes += skipped;
        count -= skipped;
        dropping_ = false;
    }
    const std::size_t from = input.size();
    input.append(bytes, count);
    for (std::size_t i = input.size(); i > from; --i) {
        if (input[i - 1] == '\n') {
            lineStart_ = i;
            break;
        }
    }
    if (input.size() - lineStart_ > keptOfOverlong) {
        input.resize(lineStart_ + keptOfOverlong);
        dropping_ = true;
    }
}

void BlockReader::planFor(long long bytesLeft, int workers) {
    bytesLeft_ = bytesLeft;
    workers_ = workers;
}

// The cut of a block, given the bytes the input has left (0 or below once
// it has grown past its known size).
std::size_t BlockReader::limitAt(long long left) const {
    if (workers_ <= 1 || bytesLeft_ < 0 || left <= 0) return blockBytes;
    const auto share = static_cast<unsigned long long>(left / (2LL * workers_));
    return static_cast<std::size_t>(std::clamp<unsigned long long>(share, shortBlockBytes, blockBytes));
}

std::size_t BlockReader::blockLimit() const { return limitAt(bytesLeft_ - bytesTaken_); }

long BlockReader::blocksAhead(long most) const {
    if (workers_ <= 1 || bytesLeft_ < 0) return 0;
    long count = 0;
    for (long long left = bytesLeft_ - bytesTaken_; left > 0 && count < most; ++count) {
        left -= static_cast<long long>(limitAt(left));
    }
    return count;
}

BlockReader::Status BlockReader::next(BatchBlock& block, bool& shortRead) {
    shortRead = false;
    block.input.clear();
    block.input.reserve(blockBytes);  // made once for the block's slot, then kept
    block.input.append(carry_);
    carry_.clear();
    lineStart_ = 0;
    if (readError_) return Status::readError;
    if (atEnd_) return Status::end;
    bool readError = false;
    const std::size_t limit = blockLimit();
    while (block.input.size() < limit) {
        if (pendingFrom_ == pendingTo_) {
            const long count = io_.readInput(chunk_, readBytes);
            if (count < 0) {
                readError = true;
                break;
            }
            if (count == 0) {
                atEnd_ = true;
                break;
            }
            pendingFrom_ = 0;
            pendingTo_ = static_cast<std::size_t>(count);
            // Whether the writer of the input may now wait for the answers:
            // nothing more at hand, or, when that cannot be told, a read
            // that gave less than asked.
            waitsAfterPending_ = io_.inputWaiting ? !io_.inputWaiting() : static_cast<std::size_t>(count) < readBytes;
        }
        const std::size_t count = std::min(pendingTo_ - pendingFrom_, limit - block.input.size());
        take(block, chunk_ + pendingFrom_, count);
        pendingFrom_ += count;
        bytesTaken_ += static_cast<long long>(count);
        if (pendingFrom_ == pendingTo_ && waitsAfterPending_) {
            shortRead = true;
            break;
        }
    }
    // The unfinished last line waits for the next block; at the end of the
    // input it is a line of its own, without its line end. After a read
    // error it is not a line that was read.
    if (!atEnd_ || readError) {
        carry_.assign(block.input, lineStart_);
        block.input.resize(lineStart_);
    }
    if (readError) {
        // The lines of the reads before it still count; the error is told
        // after them.
        readError_ = true;
        carry_.clear();
    }
    block.lineCount = countLines(block.input);
    if (!block.input.empty() && block.input.back() != '\n') ++block.lineCount;
    block.firstLine = linesRead_ + 1;
    linesRead_ += block.lineCount;
    if (block.lineCount == 0) {
        if (readError_) return Status::readError;
        if (atEnd_) return Status::end;
    }
    return Status::block;
}

}  // namespace qthcalc
