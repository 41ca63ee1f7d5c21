// The safe writer where writing fails: no inodes left, a folder that takes
// no new file, a read-only file, a file-size limit, and the ending signals
// arriving during the write. Each time the old file keeps its bytes and no
// temporary file is left. The cases run in a child process, which may drop
// its privileges, mount a filesystem of its own or be ended by a signal.
#include "files/safe_write.hpp"

#include <gtest/gtest.h>

#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scratch_folder.hpp"

namespace {

using files::WriteResult;
using files::writeWholeFile;
using files_test::contentOf;
using files_test::put;
using files_test::ScratchFolder;
using files_test::statusOf;

constexpr uid_t nobody = 65534;
const std::string oldBytes = "<svg>the old map</svg>\n";

struct ChildEnd {
    int status = 0;      // as waitpid gives it
    std::string report;  // what the child wrote to its pipe
};

// Runs the work in a child; its text comes back through a pipe.
ChildEnd inChild(const std::function<std::string()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string report = work();
        if (::write(pipeEnds[1], report.data(), report.size()) < 0) ::_exit(3);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    ChildEnd end;
    char buffer[4096];
    for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) break;
        end.report.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipeEnds[0]);
    ::waitpid(child, &end.status, 0);
    return end;
}

std::string reportOf(const WriteResult& result) { return result.ok ? "written" : "refused: " + result.error; }

// As root the permission bits bind nobody: the child becomes user nobody,
// who owns the folder.
bool dropPrivileges() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
}

void giveToNobody(const ScratchFolder& folder) {
    if (::geteuid() != 0) return;
    ASSERT_EQ(::chown(folder.path().c_str(), nobody, nobody), 0);
    for (const std::string& name : folder.names()) ASSERT_EQ(::lchown((folder / name).c_str(), nobody, nobody), 0);
}

TEST(SafeWriteFaults, NoFileBesideItMeansTheOldFileIsLeftAsItWas) {
    struct Case {
        const char* what;
        mode_t folderMode, fileMode;
        const char* cause;
    };
    const Case cases[] = {
        {"a read-only folder with a writable file", 0555, 0644, "no new file can be made beside it"},
        {"a read-only file in a writable folder", 0755, 0444, "it is not writable"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        put(folder / "map.svg", oldBytes, c.fileMode);
        giveToNobody(folder);
        ::chmod(folder.path().c_str(), c.folderMode);
        const ChildEnd end = inChild([&] {
            if (!dropPrivileges()) return std::string("cannot become nobody");
            return reportOf(writeWholeFile(folder / "map.svg", std::string(100000, 'n')));
        });
        EXPECT_NE(end.report.find(std::string("refused: ") + c.cause), std::string::npos)
            << c.what << ": " << end.report;
        EXPECT_NE(end.report.find("Permission denied"), std::string::npos) << c.what << ": " << end.report;
        EXPECT_NE(end.report.find("the file is left as it was"), std::string::npos) << c.what;
        EXPECT_EQ(contentOf(folder / "map.svg"), oldBytes) << c.what;
        EXPECT_EQ(statusOf(folder / "map.svg").st_mode & 07777, c.fileMode) << c.what;
        EXPECT_EQ(folder.names(), std::vector<std::string>{"map.svg"}) << c.what;
    }
}

TEST(SafeWriteFaults, RootReplacesAFileOfAnotherUserAndKeepsItsOwnerAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    ScratchFolder folder;
    put(folder / "map.svg", oldBytes, 0444);
    ASSERT_EQ(::chown((folder / "map.svg").c_str(), nobody, nobody), 0);
    const WriteResult result = writeWholeFile(folder / "map.svg", "new");
    ASSERT_TRUE(result.ok) << result.error;
    const struct stat after = statusOf(folder / "map.svg");
    EXPECT_EQ(contentOf(folder / "map.svg"), "new");
    EXPECT_EQ(after.st_uid, nobody);
    EXPECT_EQ(after.st_gid, nobody);
    EXPECT_EQ(after.st_mode & 07777, 0444u);
}

TEST(SafeWriteFaults, AFileSystemWithNoInodesLeftKeepsTheOldFile) {
    ScratchFolder folder;
    ::mkdir((folder / "mnt").c_str(), 0755);
    const std::string mount = folder / "mnt";
    // A tmpfs of two inodes, its root and the old file, mounted in a mount
    // namespace of the child's own: it goes with the child.
    const ChildEnd end = inChild([&] {
        if (::unshare(CLONE_NEWNS) != 0) return "skip: no mount namespace (" + std::string(std::strerror(errno)) + ")";
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("rbp-test", mount.c_str(), "tmpfs", 0, "nr_inodes=2,size=1m") != 0) {
            return "skip: cannot mount a tmpfs (" + std::string(std::strerror(errno)) + ")";
        }
        put(mount + "/map.svg", oldBytes);
        const std::string report = reportOf(writeWholeFile(mount + "/map.svg", std::string(50000, 'n')));
        return report + "|" + contentOf(mount + "/map.svg") + "|" +
               std::to_string(ScratchFolder::namesIn(mount).size());
    });
    if (end.report.rfind("skip: ", 0) == 0) GTEST_SKIP() << end.report.substr(6) << "; needs root";
    EXPECT_EQ(end.report,
              "refused: no new file can be made beside it in its folder (No space left on device), "
              "and the old one is never truncated; the file is left as it was|" +
                  oldBytes + "|1");
}

// A child that writes a large map over an old one; something ends or limits
// it while it writes. The old bytes stay and no temporary file is left.
struct Interruption {
    const char* what;
    int signal;          // sent when the temporary file appears (0: none)
    bool sizeLimit;      // a file-size limit below the map's size
    bool ignoreXfsz;     // SIGXFSZ ignored, so the write fails instead
    bool ignoreSignal;   // the signal ignored (nohup): no way out, the write goes on
    int endingSignal;    // what the child then dies of (0: it exits)
    const char* report;  // what it says when it exits
};

TEST(SafeWriteFaults, AWriteEndedBySignalOrLimitLeavesTheOldFileAndNoTemporary) {
    const Interruption cases[] = {
        {"SIGINT", SIGINT, false, false, false, SIGINT, ""},
        {"SIGTERM", SIGTERM, false, false, false, SIGTERM, ""},
        {"SIGHUP", SIGHUP, false, false, false, SIGHUP, ""},
        {"SIGHUP ignored", SIGHUP, false, false, true, 0, "written"},
        {"the file-size limit", 0, true, false, false, SIGXFSZ, ""},
        {"the file-size limit, SIGXFSZ ignored", 0, true, true, false, 0,
         "refused: File too large; the file is left as it was"},
    };
    const std::string map(64 << 20, 'n');  // long enough to be caught mid-write
    for (const Interruption& c : cases) {
        ScratchFolder folder;
        put(folder / "map.svg", oldBytes);
        const ChildEnd end = inChild([&] {
            if (c.sizeLimit) {
                const rlimit limit{1 << 20, 1 << 20};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, c.ignoreXfsz ? SIG_IGN : SIG_DFL);
            }
            if (c.ignoreSignal) ::signal(c.signal, SIG_IGN);
            std::thread sender;
            if (c.signal != 0) {
                // The sender keeps the signal blocked, so that it reaches
                // the writing thread as it would in a program of one thread.
                const int watch = ::inotify_init1(IN_CLOEXEC);
                ::inotify_add_watch(watch, folder.path().c_str(), IN_CREATE);
                sigset_t only;
                sigemptyset(&only);
                sigaddset(&only, c.signal);
                ::pthread_sigmask(SIG_BLOCK, &only, nullptr);
                sender = std::thread([watch, &c] {
                    char event[4096];
                    if (::read(watch, event, sizeof event) > 0) ::kill(::getpid(), c.signal);
                });
                ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
            }
            const std::string report = reportOf(writeWholeFile(folder / "map.svg", map));
            if (sender.joinable()) sender.join();
            return report;
        });
        if (c.endingSignal != 0) {
            EXPECT_TRUE(WIFSIGNALED(end.status)) << c.what << ": " << end.report;
            if (WIFSIGNALED(end.status)) {
                EXPECT_EQ(WTERMSIG(end.status), c.endingSignal) << c.what;
            }
        } else {
            EXPECT_TRUE(WIFEXITED(end.status)) << c.what;
            EXPECT_EQ(end.report, c.report) << c.what;
        }
        const std::string now = contentOf(folder / "map.svg");
        EXPECT_TRUE(now == (c.ignoreSignal ? map : oldBytes)) << c.what << ": " << now.size() << " bytes";
        EXPECT_EQ(folder.names(), std::vector<std::string>{"map.svg"}) << c.what;
    }
}

}  // namespace
