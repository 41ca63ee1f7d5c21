// The program's streams and files, as functions so that tests can stand in
// for them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cty/country_file_load.hpp"

namespace qthcalc {

struct Io {
    // Up to n bytes into the buffer: the count, 0 at the end, below 0 on error.
    std::function<long(char*, std::size_t)> readInput;
    // Whether a read would give something at once, without waiting (unset:
    // it would). A writer that sent exactly a full read's bytes may be
    // waiting for their answers.
    std::function<bool()> inputWaiting;
    // Waits until a read would give something at once (true) or wakeFd
    // becomes readable (false). Unset: the batch waits for its answers
    // alone where its next read would wait.
    std::function<bool(int wakeFd)> awaitInput;
    // The bytes left to read when standard input is a regular file, below
    // 0 when that cannot be told (a pipe, a terminal; unset: the same). The
    // batch then cuts its last blocks smaller, so that the threads that
    // compute them end together.
    std::function<long long()> inputBytesLeft;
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
    // Called with that descriptor when the move is over: it is closed and
    // the signals have their usual effect again.
    std::function<void(int)> stopWatching;
    // Writes the bytes as the whole of the named file, made or replaced; the
    // reason when that failed, empty when it did not.
    std::function<std::string(const std::string& path, std::string_view bytes)> writeFile;
    // For callsigns: the RBP_CTY setting (nothing when unset), a path that
    // is only read, and the reader of the chosen country file (no
    // function: cty::loadCountryFile, from disk).
    std::optional<std::string> countryFileSetting;
    std::function<cty::LoadedCountryFile(const cty::CountryFileChoice&)> loadCountryFile;
    // Why the last writeOutput failed ("No space left on device"); empty, or
    // no function, when that is not known.
    std::function<std::string()> outputFailure;
};

// What standard error gets when the results (or the map) could not be
// written, with the cause when it is known.
std::string outputFailedMessage(const Io& io, std::string_view what = "the results");

// The same without the cause, for a caller that has no Io at hand.
inline constexpr std::string_view cannotWriteMessage = "qthcalc: cannot write the results to standard output\n";

}  // namespace qthcalc
