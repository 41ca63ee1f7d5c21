// Pairs from standard input, one per line, computed as they arrive.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/qthcalc/options.hpp"

namespace qthcalc {

// The program's streams, as functions so that tests can stand in for them.
struct Io {
    // Up to n bytes into the buffer: the count, 0 at the end, below 0 on error.
    std::function<long(char*, std::size_t)> readInput;
    // False when the bytes could not be written.
    std::function<bool(std::string_view)> writeOutput;
    std::function<void(std::string_view)> writeError;
    // For --rotate: the RBP_ROTATOR setting (nothing when unset), whether
    // standard error is a terminal (progress is shown there), and, called
    // when the move begins, a file descriptor that becomes readable on
    // Ctrl-C (-1 or no function: none).
    std::optional<std::string> rotatorSetting;
    bool errorIsTerminal = false;
    std::function<int()> watchInterrupt;
    // Writes the bytes as the whole of the named file, made or replaced; the
    // reason when that failed, empty when it did not.
    std::function<std::string(const std::string& path, std::string_view bytes)> writeFile;
};

// What standard error gets when the results could not be written.
inline constexpr std::string_view cannotWriteMessage = "qthcalc: cannot write the results to standard output\n";

// Lines longer than this are refused without being held in memory.
inline constexpr std::size_t maxBatchLineBytes = 1024;

// Reads standard input to its end; every refused line gets one message on
// standard error naming its number. Gives the exit status: 0, or 1 when a
// line was refused or the input or output failed.
int runBatch(const Options& options, Io& io);

}  // namespace qthcalc
