// quadri, the whole program, through a fuzzed journey (see program_journey.hpp).
#include <cstddef>
#include <cstdint>

#include "quadri/quadri.hpp"
#include "tests/fuzz/program_journey.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::runJourney(data, size, runQuadri);
    return 0;
}
