// qthcalc: the geometry of both programs on the command line.
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdlib>

#include "tools/qthcalc/qthcalc.hpp"

namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

long readSome(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, size);
        if (count < 0 && errno == EINTR) continue;
        return static_cast<long>(count);
    }
}

// While the rotator turns, Ctrl-C (and a polite kill) must first stop it:
// the signals are taken as readable bytes rather than ending the program.
int watchInterrupt() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0) return -1;
    return signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
}

// The path is the user's own choice of file; it goes to open() as it is,
// never through a shell.
std::string writeInPlace(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return std::strerror(errno);
    errno = 0;
    const bool written = writeAll(fd, bytes);
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written) return std::strerror(writeErrno != 0 ? writeErrno : EIO);
    if (!closed) return std::strerror(errno);
    return {};
}

// A regular file is written beside itself and renamed over the old one, so a
// write that fails half-way (a full disk) leaves the old file as it was.
// Devices and pipes are written in place.
std::string writeWholeFile(const std::string& path, std::string_view bytes) {
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return writeInPlace(path, bytes);
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return writeInPlace(path, bytes);  // a folder we may not add to
    const mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    ::fchmod(fd, exists ? existing.st_mode & 07777 : 0666 & ~umaskNow);
    errno = 0;
    const bool written = writeAll(fd, bytes);
    int failure = written ? 0 : (errno != 0 ? errno : EIO);
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (failure == 0) return {};
    ::unlink(temporary.c_str());
    return std::strerror(failure);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    qthcalc::Io io;
    io.readInput = readSome;
    io.writeOutput = [](std::string_view bytes) { return writeAll(STDOUT_FILENO, bytes); };
    io.writeError = [](std::string_view bytes) { writeAll(STDERR_FILENO, bytes); };
    if (const char* setting = std::getenv("RBP_ROTATOR")) io.rotatorSetting = setting;
    io.errorIsTerminal = isatty(STDERR_FILENO) == 1;
    io.watchInterrupt = watchInterrupt;
    io.writeFile = writeWholeFile;
    return qthcalc::runQthcalc(args, io);
}
