#include "cty/country_file_load.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cty/cty_reader.hpp"
#include "cty/dxcc_numbers.hpp"

namespace cty {

namespace {

std::string quoted(std::string_view path) { return "'" + std::string(path) + "'"; }

// Feeds the bytes of path to reader; false with the reason when the file
// cannot be opened or read. O_NONBLOCK keeps a FIFO from holding the open;
// anything but a regular file is then refused. Reading stops at the first
// damage (the size bound among them): a file of terabytes is refused as
// soon as its first 64 MiB are read.
template <class Reader>
bool feedFile(const std::string& path, Reader& reader, int& openErrno, std::string& error) {
    openErrno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        openErrno = errno;
        error = "cannot open " + quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = "cannot read " + quoted(path) + ": not a regular file";
        return false;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = "cannot read " + quoted(path) + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (count == 0) break;
        reader.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
        if (reader.failed()) break;
    }
    ::close(fd);
    return true;
}

std::string besideIt(const std::string& path, std::string_view name) {
    const std::size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + std::string(name);
}

std::string otherWays(const CountryFileChoice& choice) {
    const std::string debian(debianCountryFile);
    const std::string variable(countryFileVariable);
    if (choice.origin == "the default") {
        return " (the default file, from Debian's hamradio-files package; or name one with --cty=FILE or " + variable +
               "=FILE)";
    }
    if (choice.origin == variable) return " (named by " + variable + "; unset, the file is " + debian + ")";
    return " (named by " + choice.origin + "; without it the file is " + variable + "'s, else " + debian + ")";
}

}  // namespace

CountryFileChoice chooseCountryFile(std::string_view commandLinePath, const char* environmentPath) {
    if (!commandLinePath.empty()) return {std::string(commandLinePath), "--cty"};
    if (environmentPath != nullptr && *environmentPath != '\0') {
        return {environmentPath, std::string(countryFileVariable)};
    }
    return {std::string(debianCountryFile), "the default"};
}

LoadedCountryFile loadCountryFile(const CountryFileChoice& choice) {
    LoadedCountryFile loaded;
    loaded.path = choice.path;
    CountryFileReader reader;
    int openErrno = 0;
    if (!feedFile(choice.path, reader, openErrno, loaded.error)) {
        if (openErrno == ENOENT) loaded.error += otherWays(choice);
        return loaded;
    }
    CountryFileRead read = reader.finish();
    if (!read.ok) {
        loaded.error = "the country file " + quoted(choice.path) + " is damaged: " + read.error;
        return loaded;
    }
    loaded.file = std::move(read.file);

    // The numbers are a help, not a need: a folder without cty.csv gives
    // entities without numbers; a cty.csv that is there must be sound.
    const std::string csv = besideIt(choice.path, "cty.csv");
    DxccNumberReader numbers;
    std::string csvError;
    if (!feedFile(csv, numbers, openErrno, csvError)) {
        if (openErrno == ENOENT) {
            loaded.ok = true;
            return loaded;
        }
        loaded.error = csvError;
        return loaded;
    }
    const DxccNumbersRead numbered = numbers.finish();
    if (!numbered.ok) {
        loaded.error = "the DXCC numbers " + quoted(csv) + " are damaged: " + numbered.error;
        return loaded;
    }
    applyDxccNumbers(loaded.file, numbered.numbers);
    loaded.numbered = true;
    loaded.ok = true;
    return loaded;
}

}  // namespace cty
