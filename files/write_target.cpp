#include "files/write_target.hpp"

#include <cerrno>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace files {

namespace {

// As the kernel's own limit on a chain of links.
constexpr int maxLinkHops = 40;

WriteTarget refusedWith(const std::string& why) {
    WriteTarget target;
    target.kind = TargetKind::refused;
    target.error = why;
    return target;
}

// The name at the end of a chain of symbolic links, the last part only
// (links among the folders are left to the kernel: a rename through them
// is a rename in the folder they name). Empty with errno set on a loop or a
// link that cannot be read.
std::string endOfLinks(std::string name) {
    for (int hop = 0; hop <= maxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(name.c_str(), &status) != 0) {
            // Nothing there: a dangling link ends here, and the file is made.
            return errno == ENOENT ? name : std::string();
        }
        if (!S_ISLNK(status.st_mode)) return name;
        std::vector<char> text(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 2);
        const ssize_t length = ::readlink(name.c_str(), text.data(), text.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) >= text.size()) {  // grew while read
            errno = ENAMETOOLONG;
            return {};
        }
        const std::string link(text.data(), static_cast<std::size_t>(length));
        if (link.empty()) {
            errno = ENOENT;
            return {};
        }
        name = link.front() == '/' ? link : folderOf(name) + "/" + link;
    }
    errno = ELOOP;
    return {};
}

}  // namespace

std::string folderOf(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return name.substr(0, slash);
}

std::string lastPartOf(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

WriteTarget writeTargetOf(const std::string& path) {
    if (path.empty()) return refusedWith(std::strerror(ENOENT));
    if (path.back() == '/') return refusedWith("it names a directory");
    struct stat status {};
    // The kernel follows every link here, the magic ones of /proc and
    // /dev/stdout too, so a pipe or a terminal behind a link is found as one.
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return refusedWith("it is a directory");
        WriteTarget target;
        if (S_ISSOCK(status.st_mode)) {
            target.kind = TargetKind::socket;
            target.name = path;
            return target;
        }
        if (!S_ISREG(status.st_mode)) {
            target.kind = TargetKind::inPlace;
            target.name = path;
            return target;
        }
        target.name = endOfLinks(path);
        if (target.name.empty()) return refusedWith(std::strerror(errno));
        target.kind = TargetKind::regularFile;
        target.status = status;
        return target;
    }
    if (errno != ENOENT) return refusedWith(std::strerror(errno));
    WriteTarget target;
    target.name = endOfLinks(path);
    if (target.name.empty()) return refusedWith(std::strerror(errno));
    target.kind = TargetKind::newFile;
    return target;
}

}  // namespace files
