/*
 * Drops from the view what each write took, until it is empty or a write fails.
 */
#include "files/stream_write.hpp"

#include <unistd.h>

#include <cerrno>

namespace files {

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // Taking nothing sets no errno, and retrying could loop forever.
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace files
