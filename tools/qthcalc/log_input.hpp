// The log file of --edi and --adif: a path opened read-only, or standard
// input for "-".
#pragma once

#include <cstddef>
#include <string>

#include "tools/qthcalc/io.hpp"

namespace qthcalc {

class LogInput {
public:
    LogInput(const std::string& path, Io& io);
    ~LogInput();
    LogInput(const LogInput&) = delete;
    LogInput& operator=(const LogInput&) = delete;

    // False, with the reason in error(), when the file cannot be opened.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Up to size bytes: the count, 0 at the end, below 0 on a read error
    // (the reason then in error()).
    long read(char* buffer, std::size_t size);

    // The size of a regular file, 0 when it cannot be known (a pipe).
    std::size_t sizeHint() const;

private:
    Io& io_;
    int fd_ = -1;  // -1: standard input through io
    std::string error_;
};

// The whole input, up to maxBytes; false with the reason when it cannot be
// read or is larger. A regular file is read into a buffer of its own size,
// so that a large log is held once, not in a buffer grown to twice it.
bool readWhole(LogInput& input, std::size_t maxBytes, std::string& bytes, std::string& error);

}  // namespace qthcalc
