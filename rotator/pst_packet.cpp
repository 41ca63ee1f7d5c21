/*
 * Reads a logger's datagram into a stop, a turn or a command of no interest. It is refused when
 * too long, when the enclosing element is missing or when a field it needs is malformed; otherwise
 * ok is true, even if nothing usable was asked.
 */
#include "rotator/pst_packet.hpp"

#include <optional>

#include "rotator/source_fields.hpp"
#include "rotator/tagged_text.hpp"

namespace rotator {

namespace {

PstRead refused(std::string problem) {
    PstRead read;
    read.problem = std::move(problem);
    return read;
}

}  // namespace

PstRead readPstCommand(std::string_view datagram) {
    if (datagram.size() > maxPstDatagram) return refused("a PstRotator command longer than 4096 bytes");
    if (!hasElement(datagram, "PST")) return refused("not a PstRotator command (no <PST>...</PST>)");
    PstRead read;
    // A stop wins over anything else in the same datagram.
    const TagValue stop = tagValue(datagram, "STOP");
    if (stop.found == TagFound::unreadable) return refused("an unclosed <STOP>");
    // The element's presence is enough; its value is not looked at.
    if (stop.found == TagFound::found) {
        read.command.kind = PstKind::stop;
        read.ok = true;
        return read;
    }
    const TagValue azimuth = tagValue(datagram, "AZIMUTH");
    if (azimuth.found == TagFound::unreadable) return refused("an unclosed or overlong <AZIMUTH>");
    if (azimuth.found == TagFound::found) {
        const std::optional<double> degrees = checkedDegrees(azimuth.value, 0, 360);
        if (!degrees) return refused("an <AZIMUTH> that is not a number of degrees from 0 to 360");
        read.command.kind = PstKind::turn;
        read.command.azimuth = *degrees;
    }
    // With neither element found the kind is still other, so callers have to look at kind as well
    // as ok.
    read.ok = true;
    return read;
}

}  // namespace rotator
