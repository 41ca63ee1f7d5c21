// What a path given for an output file names, and so how it is written.
#pragma once

#include <string>

#include <sys/stat.h>

namespace files {

enum class TargetKind {
    newFile,      // nothing there yet (or a link to nothing): made
    regularFile,  // replaced by a file written beside it and renamed
    inPlace,      // a device or a FIFO: opened and written as it is
    socket,       // a local socket: connected to and written
    refused,      // a directory, or a path that cannot be looked at
};

struct WriteTarget {
    TargetKind kind = TargetKind::refused;
    // The name to write: for a symbolic link, the file at the end of its
    // chain, so that the link stays and the file it names is written.
    std::string name;
    struct stat status {};  // of the file there, for regularFile
    std::string error;      // for refused
};

// Looks at the path (following links) without changing anything.
WriteTarget writeTargetOf(const std::string& path);

// The folder part of a name ("." for a bare name) and the last part.
std::string folderOf(const std::string& name);
std::string lastPartOf(const std::string& name);

}  // namespace files
