#include "files/safe_write.hpp"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "files/signal_hold.hpp"
#include "files/write_target.hpp"

namespace files {

namespace {

// A write is checked for a held signal after every piece of this size.
constexpr std::size_t pieceBytes = 1 << 20;

std::string reason(int error) { return std::strerror(error != 0 ? error : EIO); }

WriteResult failed(std::string why) {
    WriteResult result;
    result.error = std::move(why);
    return result;
}

WriteResult succeeded(WriteWay way) {
    WriteResult result;
    result.ok = true;
    result.way = way;
    return result;
}

// Every byte, in pieces; the errno of a failed write, -1 when a held signal
// arrived, 0 when all went.
int writeAll(int fd, std::string_view bytes, const SignalHold* hold) {
    while (!bytes.empty()) {
        const std::size_t piece = bytes.size() < pieceBytes ? bytes.size() : pieceBytes;
        const ssize_t written = ::write(fd, bytes.data(), piece);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        if (hold != nullptr && hold->arrived()) return -1;
    }
    return 0;
}

int closeChecked(int fd) {
    // close() is not retried after EINTR on Linux: the descriptor is gone.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

WriteResult writeInPlace(const WriteTarget& target, std::string_view bytes) {
    // No O_CREAT: a device that went away is not replaced by a regular file.
    const int fd = ::open(target.name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed(reason(errno));
    int error = writeAll(fd, bytes, nullptr);
    const int closing = closeChecked(fd);
    if (error == 0) error = closing;
    if (error != 0) return failed(reason(error));
    return succeeded(WriteWay::inPlace);
}

WriteResult writeToSocket(const WriteTarget& target, std::string_view bytes) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (target.name.size() >= sizeof address.sun_path) return failed(reason(ENAMETOOLONG));
    std::memcpy(address.sun_path, target.name.c_str(), target.name.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return failed(reason(errno));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        return failed("a socket that takes no connection (" + reason(error) + ")");
    }
    int error = 0;
    for (std::string_view rest = bytes; !rest.empty() && error == 0;) {
        const ssize_t sent = ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0)
            error = sent < 0 ? errno : EIO;
        else
            rest.remove_prefix(static_cast<std::size_t>(sent));
    }
    const int closing = closeChecked(fd);
    if (error == 0) error = closing;
    if (error != 0) return failed(reason(error));
    return succeeded(WriteWay::inPlace);
}

// Six letters or digits that no other writer is likely to pick.
std::string randomSuffix() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        // No entropy yet at early boot: the clock and the process differ enough,
        // and O_EXCL settles any clash.
        const unsigned long long mix = static_cast<unsigned long long>(::getpid()) * 2654435761ULL ^
                                       static_cast<unsigned long long>(::time(nullptr)) ^
                                       reinterpret_cast<std::uintptr_t>(&random);
        for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(mix >> (8 * i));
    }
    std::string suffix;
    for (const unsigned char r : random) suffix += letters[r % (sizeof letters - 1)];
    return suffix;
}

struct Temporary {
    int fd = -1;
    std::string name;
    int error = 0;
};

// A new file beside the target: "<name>.XXXXXX", the name cut so that the
// whole stays within the longest name a folder takes. A new file gets the
// mode a new file gets (0666 less the umask, default ACLs); one that
// replaces another is made private, and given the old one's mode later.
Temporary makeTemporary(const std::string& target, bool replacing) {
    const std::string folder = folderOf(target);
    std::string base = lastPartOf(target);
    constexpr std::size_t suffixBytes = 7;
    if (base.size() + suffixBytes > NAME_MAX) base.resize(NAME_MAX - suffixBytes);
    Temporary temporary;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary.name = (folder == "/" ? "/" : folder + "/") + base + "." + randomSuffix();
        temporary.fd =
            ::open(temporary.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, replacing ? 0600 : 0666);
        if (temporary.fd >= 0 || errno != EEXIST) break;
    }
    temporary.error = temporary.fd < 0 ? errno : 0;
    return temporary;
}

// The old file's owner, group and mode for its replacement, as far as the
// process may give them. A set-id bit is kept only with the owner (or
// group) it belongs to.
void keepOwnerAndMode(int fd, const struct stat& old) {
    bool ownerKept = old.st_uid == ::geteuid();
    bool groupKept = old.st_gid == ::getegid();
    if (!ownerKept || !groupKept) {
        if (::fchown(fd, old.st_uid, old.st_gid) == 0) {
            ownerKept = groupKept = true;
        } else if (!groupKept && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) {
            groupKept = true;
        }
    }
    mode_t mode = old.st_mode & 07777;
    if (!ownerKept) mode &= static_cast<mode_t>(~S_ISUID);
    if (!groupKept) mode &= static_cast<mode_t>(~S_ISGID);
    ::fchmod(fd, mode);
}

WriteResult writeBeside(const WriteTarget& target, std::string_view bytes) {
    const bool replacing = target.kind == TargetKind::regularFile;
    const std::string kept = replacing ? "; the file is left as it was" : "; nothing was written";
    // The file is replaced only where it could have been written: a file
    // made read-only stays so (as root, as the kernel lets root write it).
    if (replacing && ::faccessat(AT_FDCWD, target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        return failed("it is not writable (" + reason(errno) + ")" + kept);
    }
    const SignalHold hold;
    Temporary temporary = makeTemporary(target.name, replacing);
    if (temporary.fd < 0) {
        if (!replacing) return failed(reason(temporary.error));
        return failed("no new file can be made beside it in its folder (" + reason(temporary.error) +
                      "), and the old one is never truncated" + kept);
    }
    if (replacing) keepOwnerAndMode(temporary.fd, target.status);
    int error = writeAll(temporary.fd, bytes, &hold);
    // On disk before it takes the old file's place, or a crash could leave
    // an empty file under the old name.
    if (error == 0 && ::fsync(temporary.fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
    const int closing = closeChecked(temporary.fd);
    if (error == 0) error = closing;
    if (error == 0 && hold.arrived()) error = -1;
    if (error == 0 && ::rename(temporary.name.c_str(), target.name.c_str()) != 0) error = errno;
    if (error == 0) return succeeded(replacing ? WriteWay::replaced : WriteWay::created);
    ::unlink(temporary.name.c_str());
    if (error < 0) return failed("interrupted by a signal" + kept);
    return failed(reason(error) + kept);
}

}  // namespace

WriteResult writeWholeFile(const std::string& path, std::string_view bytes) {
    const WriteTarget target = writeTargetOf(path);
    switch (target.kind) {
        case TargetKind::refused: return failed(target.error);
        case TargetKind::inPlace: return writeInPlace(target, bytes);
        case TargetKind::socket: return writeToSocket(target, bytes);
        case TargetKind::newFile:
        case TargetKind::regularFile: break;
    }
    return writeBeside(target, bytes);
}

}  // namespace files
