// One fuzzed journey through a whole program: the fuzzer's bytes become what
// a person and a terminal do over virtual time (keys and extended keys as
// the terminal sends them, silences, resizes, Ctrl-Z, a hang-up, a printer
// that fails after some bytes), the program runs on the terminal session
// over a scripted port, and every wait checks that the run keeps its
// promises: it waits for input instead of spinning, its stack stays shallow,
// and nothing it draws leaves the 80x25 screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/core/console.hpp"
#include "console/core/text_screen.hpp"

namespace fuzz {

using ProgramEntry = int (*)(console::Console&);

// What one journey saw, for the figures of a long run.
struct JourneyRecord {
    std::size_t deepestStackBytes = 0;
    std::size_t waits = 0;
    std::size_t bytesWritten = 0;
    console::TextScreen lastScreen;  // as last presented
};

JourneyRecord runJourney(const std::uint8_t* data, std::size_t size, ProgramEntry program);

// The most stack a program may use between its entry and a device call.
inline constexpr std::size_t stackBudgetBytes = 256 * 1024;
// Device calls in a row without time passing or a key arriving: a program
// that makes this many is spinning instead of waiting.
inline constexpr std::size_t spinLimit = 100000;

}  // namespace fuzz
