// The N1MM rotor packet reader over any bytes: a turn it takes has an
// azimuth of 0..360 and bounded settings, a rotor name it keeps is printable
// (it goes back out in the heading report), a packet it drops names why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rotator/n1mm_packet.hpp"
#include "rotator/source_fields.hpp"
#include "tests/fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const rotator::N1mmRead read = rotator::readN1mmPacket(bytes);
    if (!read.ok) {
        fuzz::expect(!read.problem.empty(), "a packet dropped without a reason");
        return 0;
    }
    const rotator::N1mmPacket& p = read.packet;
    fuzz::expect(rotator::printableName(p.rotor), "a rotor name not checked");
    if (p.kind == rotator::N1mmKind::turn) {
        fuzz::expect(std::isfinite(p.azimuth) && p.azimuth >= 0 && p.azimuth <= 360, "an azimuth off its bounds");
        fuzz::expect(!p.offset || (std::isfinite(*p.offset) && std::fabs(*p.offset) <= 360),
                     "an offset off its bounds");
    }
    const std::string report = rotator::n1mmHeadingReport(p.rotor, p.azimuth);
    fuzz::expect(report.size() <= rotator::maxNameLength + 8, "a heading report too long");
    return 0;
}
