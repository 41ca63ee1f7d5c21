// qthcalc: the geometry of both programs on the command line.
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "files/safe_write.hpp"
#include "files/stream_write.hpp"
#include "tools/qthcalc/interrupt_watch.hpp"
#include "tools/qthcalc/qthcalc.hpp"

namespace {

long readSome(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, size);
        if (count < 0 && errno == EINTR) continue;
        return static_cast<long>(count);
    }
}

// A poll that fails says yes: the read that follows reports the error.
bool inputWaiting() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return ::poll(&input, 1, 0) != 0;
}

// Standard input readable, or wakeFd: a poll that fails says input, as
// inputWaiting does.
bool awaitInput(int wakeFd) {
    pollfd both[] = {{STDIN_FILENO, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(both, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        return ready < 0 || both[0].revents != 0;
    }
}

// A regular file's bytes from the read position on; -1 for anything else.
long long inputBytesLeft() {
    struct stat status {};
    if (::fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    const off_t position = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
    if (position < 0 || position > status.st_size) return -1;
    return static_cast<long long>(status.st_size - position);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    qthcalc::Io io;
    io.readInput = readSome;
    io.inputWaiting = inputWaiting;
    io.awaitInput = awaitInput;
    io.inputBytesLeft = inputBytesLeft;
    // Why standard output failed, for the message that says so.
    int outputErrno = 0;
    io.writeOutput = [&outputErrno](std::string_view bytes) {
        outputErrno = files::writeAll(STDOUT_FILENO, bytes);
        return outputErrno == 0;
    };
    io.outputFailure = [&outputErrno] { return outputErrno == 0 ? std::string() : std::strerror(outputErrno); };
    io.writeError = [](std::string_view bytes) { files::writeAll(STDERR_FILENO, bytes); };
    if (const char* setting = std::getenv("RBP_ROTATOR")) io.rotatorSetting = setting;
    // A path to read, never written or run.
    if (const char* setting = std::getenv("RBP_CTY")) io.countryFileSetting = setting;
    io.errorIsTerminal = isatty(STDERR_FILENO) == 1;
    // While the rotator turns, Ctrl-C (and a polite kill) must first stop it.
    qthcalc::InterruptWatch watch;
    io.watchInterrupt = [&watch] {
        watch = qthcalc::startInterruptWatch();
        return watch.fd;
    };
    io.stopWatching = [&watch](int) { qthcalc::stopInterruptWatch(watch); };
    io.writeFile = [](const std::string& path, std::string_view bytes) {
        const files::WriteResult result = files::writeWholeFile(path, bytes);
        return result.ok ? std::string() : result.error;
    };
    return qthcalc::runQthcalc(args, io);
}
