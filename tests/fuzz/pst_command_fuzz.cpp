// The PstRotator command reader over any bytes: a turn it takes has an
// azimuth of 0..360, a command it drops names why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rotator/pst_packet.hpp"
#include "tests/fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const rotator::PstRead read = rotator::readPstCommand(bytes);
    if (!read.ok) {
        fuzz::expect(!read.problem.empty(), "a command dropped without a reason");
        return 0;
    }
    if (read.command.kind == rotator::PstKind::turn)
        fuzz::expect(std::isfinite(read.command.azimuth) && read.command.azimuth >= 0 && read.command.azimuth <= 360,
                     "an azimuth off its bounds");
    return 0;
}
