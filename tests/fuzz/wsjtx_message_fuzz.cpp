// The WSJT-X datagram reader over any bytes: a datagram it takes holds only
// checked fields (a printable Id, a call, a locator or nothing), one it drops
// names why, and it never reads past the bytes it was given.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rotator/source_fields.hpp"
#include "rotator/wsjtx_message.hpp"
#include "tests/fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const rotator::WsjtxRead read = rotator::readWsjtxMessage(bytes);
    if (!read.ok) {
        fuzz::expect(!read.problem.empty(), "a datagram dropped without a reason");
        return 0;
    }
    const rotator::WsjtxMessage& m = read.message;
    fuzz::expect(m.schema == 2 || m.schema == 3, "a schema other than 2 or 3 taken");
    fuzz::expect(!m.id.empty() && rotator::printableName(m.id), "an Id not checked");
    fuzz::expect(m.dxCall.empty() || rotator::checkedCall(m.dxCall) == m.dxCall, "a DX call not checked");
    fuzz::expect(m.dxGrid.empty() || rotator::checkedGrid(m.dxGrid) == m.dxGrid, "a DX grid not checked");
    fuzz::expect(m.deGrid.empty() || rotator::checkedGrid(m.deGrid) == m.deGrid, "an own grid not checked");
    fuzz::expect(rotator::printableName(m.version), "a version not checked");
    const bool target = m.type == rotator::WsjtxType::status || m.type == rotator::WsjtxType::qsoLogged;
    fuzz::expect(target || (m.dxCall.empty() && m.dxGrid.empty()), "a target from a type that gives none");
    return 0;
}
