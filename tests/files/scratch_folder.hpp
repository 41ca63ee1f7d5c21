// A folder of its own for each test, removed with all it holds, and small
// file helpers around it.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace files_test {

class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp overwrites the X's in place, so it needs a writable string. path_ is set only on
        // success, and the destructor removes nothing while it is empty.
        std::string pattern = "/tmp/rbp-files-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        if (!path_.empty()) removeAll(path_);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // The names in the folder (one level), sorted.
    std::vector<std::string> names() const { return namesIn(path_); }

    static std::vector<std::string> namesIn(const std::string& folder) {
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            ::closedir(dir);
        }
        // readdir gives no particular order; sorting lets tests compare with a fixed list. A
        // folder that cannot be opened gives an empty list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static void removeAll(const std::string& path) {
        struct stat status {};
        // lstat makes a link count as itself, so it is unlinked and its target is left alone.
        if (::lstat(path.c_str(), &status) != 0) return;
        // A test may have made the folder read-only, so it is made writable before its entries go;
        // rmdir needs it empty.
        if (S_ISDIR(status.st_mode)) {
            ::chmod(path.c_str(), 0700);
            for (const std::string& name : namesIn(path)) removeAll(path + "/" + name);
            ::rmdir(path.c_str());
        } else {
            ::unlink(path.c_str());
        }
    }

    std::string path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void put(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
    // The unnamed stream closes at the end of this statement, so the bytes are written before
    // chmod sets the exact mode, whatever the umask.
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
}

inline struct stat statusOf(const std::string& path, bool followLinks = true) {
    // Stays zeroed when the call fails, so S_ISREG and its like are false for a missing path.
    struct stat status {};
    if (followLinks)
        ::stat(path.c_str(), &status);
    else
        ::lstat(path.c_str(), &status);
    return status;
}

}  // namespace files_test
