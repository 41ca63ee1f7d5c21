// The safe writer on every kind of thing a path can name: a new file, an
// old one, links, a FIFO, a socket, a device, a directory.
#include "files/safe_write.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "scratch_folder.hpp"

namespace {

using files::WriteResult;
using files::WriteWay;
using files::writeWholeFile;
using files_test::contentOf;
using files_test::put;
using files_test::ScratchFolder;
using files_test::statusOf;

// Collects bytes until read reports end of file, which for a pipe or a socket comes only when the
// writing side has closed. A read broken off by a signal is tried again; another error ends the
// loop like end of file, so the caller gets what came before it.
std::string readAllFrom(int fd) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

TEST(SafeWrite, ANewFileIsMadeWithTheModeOfANewFile) {
    ScratchFolder folder;
    // With this umask a file created with 0666 ends up as 0640, the mode checked below. The umask
    // belongs to the whole process, so it is put back before an ASSERT can leave the test early.
    const mode_t before = ::umask(027);
    const WriteResult result = writeWholeFile(folder / "map.svg", "<svg/>");
    ::umask(before);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.way, WriteWay::created);
    EXPECT_EQ(contentOf(folder / "map.svg"), "<svg/>");
    EXPECT_EQ(statusOf(folder / "map.svg").st_mode & 07777, 0640u);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"map.svg"});
}

TEST(SafeWrite, AnOldFileIsReplacedWholeAndKeepsItsMode) {
    ScratchFolder folder;
    // The old content is far longer than the new, so bytes left over from it would show in the
    // comparison. Mode 0604 differs from the 0644 that put gives by default, so a match means the
    // mode was carried over.
    put(folder / "map.svg", std::string(10000, 'o'), 0604);
    const ino_t oldInode = statusOf(folder / "map.svg").st_ino;
    const WriteResult result = writeWholeFile(folder / "map.svg", "new");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.way, WriteWay::replaced);
    EXPECT_EQ(contentOf(folder / "map.svg"), "new");
    EXPECT_EQ(statusOf(folder / "map.svg").st_mode & 07777, 0604u);
    EXPECT_NE(statusOf(folder / "map.svg").st_ino, oldInode);  // a new file took its place
    EXPECT_EQ(folder.names(), std::vector<std::string>{"map.svg"});
}

TEST(SafeWrite, ALinkStaysALinkAndTheFileItNamesIsWritten) {
    struct Case {
        const char* what;
        // The text is stored in the link as given and is resolved from the folder that holds the
        // link: "real.svg" inside sub/hop.svg means sub/real.svg.
        std::vector<std::pair<std::string, std::string>> links;  // name, text
        bool targetExists;
        std::string target;  // relative to the folder
    };
    const Case cases[] = {
        {"a link to a file beside it", {{"map.svg", "real.svg"}}, true, "real.svg"},
        {"a link into a subfolder", {{"map.svg", "sub/real.svg"}}, true, "sub/real.svg"},
        {"a chain of two links", {{"map.svg", "hop.svg"}, {"hop.svg", "sub/real.svg"}}, true, "sub/real.svg"},
        {"a link relative to its own folder",
         {{"map.svg", "sub/hop.svg"}, {"sub/hop.svg", "real.svg"}},
         true,
         "sub/real.svg"},
        {"a dangling link", {{"map.svg", "sub/new.svg"}}, false, "sub/new.svg"},
        {"a dangling chain", {{"map.svg", "hop.svg"}, {"hop.svg", "new.svg"}}, false, "new.svg"},
    };
    // Each case gets a fresh folder, which the count at the end relies on. For the chain of two
    // links the folder holds hop.svg, map.svg and sub, and sub holds real.svg: four names, that is
    // two links plus 2.
    for (const Case& c : cases) {
        ScratchFolder folder;
        ::mkdir((folder / "sub").c_str(), 0755);
        if (c.targetExists) put(folder / c.target, "old", 0640);
        for (const auto& [name, text] : c.links) ASSERT_EQ(::symlink(text.c_str(), (folder / name).c_str()), 0);
        const WriteResult result = writeWholeFile(folder / "map.svg", "new");
        ASSERT_TRUE(result.ok) << c.what << ": " << result.error;
        EXPECT_EQ(result.way, c.targetExists ? WriteWay::replaced : WriteWay::created) << c.what;
        for (const auto& [name, text] : c.links) {
            // Passing false looks at the link itself; following it would report the regular file
            // behind it and the check would fail.
            EXPECT_TRUE(S_ISLNK(statusOf(folder / name, false).st_mode)) << c.what << ": " << name;
            // readlink adds no terminating zero. The zeroed buffer with its last byte held back
            // supplies one.
            char back[256] = {};
            ASSERT_GT(::readlink((folder / name).c_str(), back, sizeof back - 1), 0);
            EXPECT_EQ(std::string(back), text) << c.what;
        }
        EXPECT_EQ(contentOf(folder / c.target), "new") << c.what;
        if (c.targetExists) {
            EXPECT_EQ(statusOf(folder / c.target).st_mode & 07777, 0640u) << c.what;
        }
        // The folder, the links and the file: no temporary file is left.
        EXPECT_EQ(ScratchFolder::namesIn(folder / "sub").size() + folder.names().size(), c.links.size() + 2) << c.what;
    }
}

TEST(SafeWrite, WhatCannotBeWrittenIsRefusedWithTheCause) {
    ScratchFolder folder;
    ::mkdir((folder / "dir").c_str(), 0755);
    ::symlink("loop", (folder / "loop").c_str());
    struct Case {
        std::string path;
        const char* cause;
    };
    // "new/" does not exist beforehand, so the trailing slash alone has to bring the refusal.
    // "loop" is a link to itself, which path resolution gives up on with ELOOP.
    const Case cases[] = {
        {folder / "dir", "it is a directory"},
        {folder / "new/", "it names a directory"},
        {folder / "no-such-folder/map.svg", "No such file or directory"},
        {folder / "loop", "Too many levels of symbolic links"},
        {"", "No such file or directory"},
    };
    for (const Case& c : cases) {
        const WriteResult result = writeWholeFile(c.path, "bytes");
        EXPECT_FALSE(result.ok) << c.path;
        // The cause is looked for anywhere in the message, so the wording around it may change
        // without breaking the test.
        EXPECT_NE(result.error.find(c.cause), std::string::npos) << c.path << ": " << result.error;
    }
    // Only the two entries made above remain: a refused write has created neither its target nor a
    // temporary file.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"dir", "loop"}));
    EXPECT_TRUE(ScratchFolder::namesIn(folder / "dir").empty());
}

TEST(SafeWrite, AFifoIsWrittenInPlace) {
    ScratchFolder folder;
    const std::string fifo = folder / "map.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // The reader needs its own thread: opening a FIFO for reading waits for a writer, and a write
    // larger than the pipe's buffer waits for someone to drain it.
    std::thread reader([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        received = readAllFrom(fd);
        ::close(fd);
    });
    const std::string bytes(300000, 'x');  // more than a pipe holds
    const WriteResult result = writeWholeFile(fifo, bytes);
    // Joined before the first ASSERT, because returning with a joinable thread would terminate the
    // process, and before received is read, because the thread fills it.
    reader.join();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.way, WriteWay::inPlace);
    EXPECT_EQ(received, bytes);
    EXPECT_TRUE(S_ISFIFO(statusOf(fifo).st_mode));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"map.fifo"});
}

TEST(SafeWrite, ADeviceBehindALinkIsWrittenInPlace) {
    ScratchFolder folder;
    ASSERT_EQ(::symlink("/dev/null", (folder / "out.svg").c_str()), 0);
    const WriteResult result = writeWholeFile(folder / "out.svg", "<svg/>");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.way, WriteWay::inPlace);
    // A writer that renamed a new file over the resolved path would leave a regular file where the
    // character device was.
    EXPECT_TRUE(S_ISCHR(statusOf("/dev/null").st_mode));
    EXPECT_TRUE(S_ISLNK(statusOf(folder / "out.svg", false).st_mode));
}

TEST(SafeWrite, ASocketIsConnectedToAndWritten) {
    ScratchFolder folder;
    const std::string path = folder / "map.sock";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and at most size - 1 bytes are copied, so the path stays
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Listening starts before the write, so a connection made before the thread reaches accept
    // waits in the queue instead of being refused.
    ASSERT_EQ(::listen(listener, 1), 0);
    std::string received;
    std::thread server([&] {
        // Not for ever: a writer that never connects fails the test, not hangs it.
        pollfd ready{listener, POLLIN, 0};
        // The limit is in milliseconds, ten seconds here. On a timeout the thread returns with
        // received still empty, so the join below ends and the checks report the failure.
        if (::poll(&ready, 1, 10000) != 1) return;
        const int fd = ::accept(listener, nullptr, nullptr);
        received = readAllFrom(fd);
        ::close(fd);
    });
    const WriteResult result = writeWholeFile(path, "<svg/>");
    // The thread polls and accepts on the listener, so it has to end before that descriptor is
    // closed.
    server.join();
    ::close(listener);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.way, WriteWay::inPlace);
    EXPECT_EQ(received, "<svg/>");
    EXPECT_TRUE(S_ISSOCK(statusOf(path).st_mode));

    // Nobody listening any more: refused, and the socket stays as it is.
    const WriteResult refused = writeWholeFile(path, "<svg/>");
    // Closing the listener does not remove the name that bind made, so the path still leads to a
    // socket, but connecting to it gives ECONNREFUSED.
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("Connection refused"), std::string::npos) << refused.error;
    EXPECT_TRUE(S_ISSOCK(statusOf(path).st_mode));
}

TEST(SafeWrite, ANameAtTheLengthLimitStillGetsAFileBesideIt) {
    ScratchFolder folder;
    // 255 bytes is the usual limit for one name on Linux, so a temporary name made by adding a
    // suffix to this one would fail with ENAMETOOLONG.
    const std::string name = folder / std::string(255, 'm');
    put(name, "old");
    const WriteResult result = writeWholeFile(name, "new");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(contentOf(name), "new");
    EXPECT_EQ(folder.names().size(), 1u);
}

}  // namespace
