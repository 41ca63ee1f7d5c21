/*
 * Gives out the bytes of a log, from a named path or from standard input, through one read() that
 * hides which of the two it is. Errors are kept as text in error_, so a caller checks ok() after
 * construction and before the first read. readWhole loops on read() until it gives 0 and uses
 * sizeHint() just to reserve memory.
 */
#include "tools/qthcalc/log_input.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/qthcalc/output_text.hpp"

namespace qthcalc {

LogInput::LogInput(const std::string& path, Io& io) : io_(io) {
    if (path == "-") return;
    // The path is opened as it is given, read-only: no shell, no search.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    // A failed open leaves fd_ below 0, which read() takes for standard input; hence ok() has to
    // be asked first.
    if (fd_ < 0) {
        error_ = "cannot open " + quotedPath(path) + ": " + std::strerror(errno);
        return;
    }
    struct stat status {};
    // Opening a directory read-only succeeds, so it is caught here; the descriptor stays open
    // until the destructor closes it.
    if (::fstat(fd_, &status) == 0 && S_ISDIR(status.st_mode)) {
        error_ = "cannot read " + quotedPath(path) + ": it is a directory";
    }
}

LogInput::~LogInput() {
    if (fd_ >= 0) ::close(fd_);
}

long LogInput::read(char* buffer, std::size_t size) {
    if (fd_ < 0) {
        const long count = io_.readInput(buffer, size);
        if (count < 0) error_ = "cannot read standard input";
        return count;
    }
    for (;;) {
        const ssize_t count = ::read(fd_, buffer, size);
        // A signal that arrives before the first byte is no error: the read is tried again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) error_ = std::string("cannot read the log: ") + std::strerror(errno);
        return static_cast<long>(count);
    }
}

std::size_t LogInput::sizeHint() const {
    if (fd_ < 0) return 0;  // standard input comes through io: a stream
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return 0;
    return static_cast<std::size_t>(status.st_size);
}

bool readWhole(LogInput& input, std::size_t maxBytes, std::string& bytes, std::string& error) {
    // One more than the file, so that its end is seen without growing.
    if (const std::size_t size = input.sizeHint(); size > 0 && size <= maxBytes) bytes.reserve(size + 1);
    char buffer[1 << 16];
    for (;;) {
        const long count = input.read(buffer, sizeof buffer);
        if (count == 0) return true;
        if (count < 0) {
            error = input.error();
            return false;
        }
        // Tested before the append, so an input of exactly maxBytes is accepted and a larger one
        // is never stored past the limit.
        if (bytes.size() + static_cast<std::size_t>(count) > maxBytes) {
            error = "the log is larger than " + std::to_string(maxBytes >> 20) + " MiB";
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace qthcalc
