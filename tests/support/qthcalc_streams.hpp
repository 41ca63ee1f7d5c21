// Stand-ins for the process streams of qthcalc: input given in reads of a
// chosen size, output and messages collected, files kept by name. Used by
// the tests and by the fuzz targets (so it needs no test framework).
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/qthcalc/qthcalc.hpp"

namespace qthcalc_test {

struct FakeStreams {
    std::string input;
    std::size_t readSize = 1 << 16;  // the most one read gives
    std::size_t position = 0;
    int reads = 0;
    bool failReads = false;
    // Standard input as a regular file, whose size is told, off by
    // sizeOffBy bytes (below 0: a file that grows while it is read).
    bool sizeKnown = false;
    long long sizeOffBy = 0;
    bool failWrites = false;
    std::string writeFailure;  // the cause a failed write gives, if any
    std::string output;
    std::string error;
    std::map<std::string, std::string> files;  // written by name
    std::string fileFailure;                   // the reason every file write gives, if any
    std::optional<std::string> countryFile;    // as RBP_CTY would name it; unset: Debian's file

    qthcalc::Io io() {
        qthcalc::Io io;
        io.readInput = [this](char* buffer, std::size_t size) -> long {
            ++reads;
            if (failReads) return -1;
            const std::size_t count = std::min({size, readSize, input.size() - position});
            std::memcpy(buffer, input.data() + position, count);
            position += count;
            return static_cast<long>(count);
        };
        if (sizeKnown) {
            io.inputBytesLeft = [this] { return static_cast<long long>(input.size() - position) + sizeOffBy; };
        }
        io.writeOutput = [this](std::string_view bytes) {
            if (failWrites) return false;
            output += bytes;
            return true;
        };
        io.outputFailure = [this] { return writeFailure; };
        io.writeError = [this](std::string_view bytes) { error += bytes; };
        io.countryFileSetting = countryFile;
        io.writeFile = [this](const std::string& path, std::string_view bytes) {
            if (fileFailure.empty()) files[path] = std::string(bytes);
            return fileFailure;
        };
        return io;
    }

    int run(std::vector<std::string_view> args) {
        qthcalc::Io streams = io();
        return qthcalc::runQthcalc(args, streams);
    }
};

}  // namespace qthcalc_test
