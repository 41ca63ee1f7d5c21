/*
 * Reads a logger's rotor datagram into a turn or a stop, and writes the heading report that goes
 * back. The checks run in a fixed order: size, enclosing element, rotor name, stop, and then the
 * fields of a turn. The first fault ends the reading with its reason, and ok is set only once
 * everything needed has passed.
 */
#include "rotator/n1mm_packet.hpp"

#include <cmath>

#include "rotator/source_fields.hpp"
#include "rotator/tagged_text.hpp"

namespace rotator {

namespace {

N1mmRead refused(std::string problem) {
    N1mmRead read;
    read.problem = std::move(problem);
    return read;
}

}  // namespace

N1mmRead readN1mmPacket(std::string_view datagram) {
    if (datagram.size() > maxN1mmDatagram) return refused("a rotor packet longer than 4096 bytes");
    if (!hasElement(datagram, "N1MMRotor")) return refused("not an N1MM rotor packet (no <N1MMRotor>...</N1MMRotor>)");
    N1mmRead read;
    N1mmPacket& p = read.packet;
    const TagValue rotor = tagValue(datagram, "rotor");
    // A missing name is accepted; only one that is present but unusable is refused.
    if (rotor.found == TagFound::unreadable || (rotor.found == TagFound::found && !printableName(rotor.value)))
        return refused("a rotor name that is unclosed, too long or not printable");
    p.rotor = std::string(rotor.value);
    // Looked for before <goazi>, so a stop needs no azimuth and wins when both are present.
    if (hasTag(datagram, "stop")) {
        p.kind = N1mmKind::stop;
        read.ok = true;
        return read;
    }
    const TagValue goazi = tagValue(datagram, "goazi");
    if (goazi.found != TagFound::found) return refused("a rotor packet without a readable <goazi>");
    const std::optional<double> azimuth = checkedDegrees(goazi.value, 0, 360);
    if (!azimuth) return refused("a <goazi> that is not a number of degrees from 0 to 360");
    p.azimuth = *azimuth;
    // A missing offset leaves the optional empty, which a caller can tell from an offset of 0.
    const TagValue offset = tagValue(datagram, "offset");
    if (offset.found == TagFound::unreadable) return refused("an unclosed <offset>");
    if (offset.found == TagFound::found) {
        p.offset = checkedDegrees(offset.value, -360, 360);
        if (!p.offset) return refused("an <offset> that is not a number of degrees from -360 to 360");
    }
    const TagValue twoWay = tagValue(datagram, "bidirectional");
    if (twoWay.found == TagFound::unreadable) return refused("an unclosed <bidirectional>");
    if (twoWay.found == TagFound::found) {
        const std::string_view v = twoWay.value;
        // The spellings are matched exactly, so "TRUE" is refused.
        if (v == "1" || v == "True" || v == "true") {
            p.bidirectional = true;
        } else if (v == "0" || v == "False" || v == "false") {
            p.bidirectional = false;
        } else {
            return refused("a <bidirectional> that is neither 0 nor 1");
        }
    }
    read.ok = true;
    return read;
}

std::string n1mmHeadingReport(std::string_view rotor, double heading) {
    // Rounding comes before wrapping: 359.96 becomes 3600 tenths and is then reported as 0, while
    // -0.5 gives 3595. A single turn is added or taken away, enough for headings from -360 to just
    // under 720.
    long tenths = std::lround(heading * 10.0);
    if (tenths >= 3600) tenths -= 3600;
    if (tenths < 0) tenths += 3600;
    return std::string(rotor) + " @ " + std::to_string(tenths);
}

}  // namespace rotator
