// One whole output file (a map, a report), written so that a failure never
// costs the old one: a regular file is written beside itself and renamed
// over the old file only once every byte is on disk.
#pragma once

#include <string>
#include <string_view>

namespace files {

enum class WriteWay {
    created,   // there was no file: it was made
    replaced,  // an old regular file was replaced whole
    inPlace,   // a device, FIFO or socket took the bytes as it is
};

struct WriteResult {
    bool ok = false;
    WriteWay way = WriteWay::created;
    // Why not, when !ok, and what became of the old file. Nothing was
    // truncated, and no temporary file is left.
    std::string error;
};

// Writes the bytes as the whole of the file at path (opened as it is given:
// no shell, no search).
// - A regular file is written to a new file in its folder, which then takes
//   its place; the new file keeps the old one's mode and, where the process
//   may set it, its owner and group. When no file can be made in the folder
//   (no space, no inodes, no write permission) or the file itself is not
//   writable, nothing is written and the old file stays as it was.
// - A symbolic link (a dangling one too) stays: the file it names is
//   written, as above.
// - A device or FIFO is opened and written in place (no rename, nothing
//   created); a local socket is connected to and written.
// - While the new file is being written, the ending signals are held back
//   (see SignalHold): one that arrives stops the write, the new file is
//   removed, and the signal then takes its course.
WriteResult writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace files
