/*
 * Turns one datagram into a checked message or a reason for dropping it. readWsjtxMessage reads
 * the common header through a Reader, then walks the fields of the type in their wire order, since
 * each field's position depends on the lengths before it. Reader remembers its first problem and
 * turns later reads into empty results, so a run of reads needs just one check at its end, before
 * any value is used. Calls and grids then pass through takeCallAndGrid, and ok is set last.
 */
#include "rotator/wsjtx_message.hpp"

#include <optional>

#include "rotator/source_fields.hpp"

namespace rotator {

namespace {

// Reads the QDataStream fields one after another; the first that does not
// fit the datagram stops every later read and names itself.
struct Reader {
    std::string_view bytes;
    // Never passes bytes.size(), because it moves only after fits has agreed.
    std::size_t at = 0;
    std::string problem;

    // Comparing with the bytes left, rather than adding count to at, cannot overflow even for a
    // length near the 32-bit limit.
    bool fits(std::size_t count, const char* field) {
        if (!problem.empty()) return false;
        if (count > bytes.size() - at) {
            problem = std::string("the datagram ends inside ") + field;
            return false;
        }
        return true;
    }
    // Big-endian: each byte shifts the earlier ones up by eight bits, so 01 02 gives 1 * 256 + 2 =
    // 258. A failed read returns 0, which only problem tells apart from a real zero.
    std::uint64_t number(std::size_t width, const char* field) {
        if (!fits(width, field)) return 0;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        at += width;
        return value;
    }
    std::uint32_t u32(const char* field) { return static_cast<std::uint32_t>(number(4, field)); }
    void skip(std::size_t width, const char* field) {
        if (fits(width, field)) at += width;
    }
    // A utf8 field: nothing for null; a length past the datagram is a fault.
    std::string_view text(const char* field) {
        // Null and zero length both come back as an empty view, so callers cannot tell them apart.
        // The view points into the datagram and must be copied to be kept.
        const std::uint32_t length = u32(field);
        if (!problem.empty() || length == 0xffffffffu) return {};
        // fits has already set a problem here; it is replaced by one that blames the length.
        if (!fits(length, field)) {
            problem = std::string("the length of ") + field + " runs past the datagram";
            return {};
        }
        const std::string_view value = bytes.substr(at, length);
        at += length;
        return value;
    }
    // Takes 8 + 4 bytes and a one-byte time spec, 13 in all. Spec 2 is followed by a 4-byte
    // offset, making 17; missing those four would shift every later field.
    void dateTime(const char* field) {
        skip(8 + 4, field);
        const std::uint64_t spec = number(1, field);
        if (!problem.empty()) return;
        if (spec == 2) {
            skip(4, field);
        } else if (spec > 2) {
            // The size of what follows is not known here, so reading on would misplace the
            // remaining fields.
            problem = std::string(field) + " in a time zone, which these programs do not send";
        }
    }
    // Tells whether an optional tail follows. After a failed read the position says nothing, so
    // problem is checked first.
    bool atEnd() const { return at == bytes.size(); }
};

// Starts from a fresh result, so a refusal made here carries no half-read message.
WsjtxRead refused(std::string problem) {
    WsjtxRead read;
    read.problem = std::move(problem);
    return read;
}

// The call and grid of a target: an empty field is no value; anything else
// must be a call or a locator.
bool takeCallAndGrid(WsjtxRead& read, std::string_view call, std::string_view grid, std::string_view deGrid) {
    WsjtxMessage& m = read.message;
    if (!call.empty()) {
        const std::optional<std::string> checked = checkedCall(call);
        if (!checked) return (read.problem = "a DX call with bytes no call has"), false;
        m.dxCall = *checked;
    }
    if (!grid.empty()) {
        const std::optional<std::string> checked = checkedGrid(grid);
        if (!checked) return (read.problem = "a DX grid that is no locator"), false;
        m.dxGrid = *checked;
    }
    if (!deGrid.empty()) {
        const std::optional<std::string> checked = checkedGrid(deGrid);
        if (!checked) return (read.problem = "an own grid that is no locator"), false;
        m.deGrid = *checked;
    }
    return true;
}

}  // namespace

WsjtxRead readWsjtxMessage(std::string_view datagram) {
    if (datagram.size() > maxWsjtxDatagram) return refused("a datagram longer than 65536 bytes");
    Reader in{datagram, 0, {}};
    // The magic number is judged before anything else is read, so foreign traffic is reported as
    // such and not as a broken field.
    const std::uint32_t magic = in.u32("the magic number");
    if (!in.problem.empty()) return refused(in.problem);
    if (magic != wsjtxMagic) return refused("not a WSJT-X datagram (wrong magic number)");
    WsjtxRead read;
    WsjtxMessage& m = read.message;
    m.schema = in.u32("the schema number");
    m.typeNumber = in.u32("the message type");
    const std::string_view id = in.text("the Id");
    if (!in.problem.empty()) return refused(in.problem);
    // The header's own read problem is checked first; otherwise a cut datagram, whose schema reads
    // as 0, would be reported as a wrong schema.
    if (m.schema != 2 && m.schema != 3) return refused("schema " + std::to_string(m.schema) + ", not 2 or 3");
    if (id.empty() || !printableName(id)) return refused("an Id that is empty, longer than 64 bytes or not printable");
    m.id = std::string(id);
    switch (m.typeNumber) {
        case 0: {
            m.type = WsjtxType::heartbeat;
            if (in.atEnd()) break;  // schema 2 had no more
            in.u32("the maximum schema");
            const std::string_view version = in.text("the version");
            if (!in.problem.empty()) return refused(in.problem);
            // An unprintable version is left out without dropping the heartbeat.
            if (printableName(version)) m.version = std::string(version);
            break;
        }
        case 1: {
            m.type = WsjtxType::status;
            // Unused fields must still be stepped over to reach the call and the grids. Bytes
            // after the DX grid are not looked at.
            in.skip(8, "the dial frequency");
            in.text("the mode");
            const std::string_view call = in.text("the DX call");
            in.text("the report");
            in.text("the Tx mode");
            in.skip(3, "the Tx flags");
            in.skip(8, "the Rx and Tx DF");
            in.text("the DE call");
            const std::string_view deGrid = in.text("the DE grid");
            const std::string_view grid = in.text("the DX grid");
            if (!in.problem.empty()) return refused(in.problem);
            if (!takeCallAndGrid(read, call, grid, deGrid)) return read;
            break;
        }
        case 5: {
            m.type = WsjtxType::qsoLogged;
            in.dateTime("the time off");
            const std::string_view call = in.text("the DX call");
            const std::string_view grid = in.text("the DX grid");
            if (!in.problem.empty()) return refused(in.problem);
            std::string_view myGrid;
            // Older programs end here; newer ones add the own station.
            if (!in.atEnd()) {
                // Once anything follows the DX grid, the tail must be complete up to my grid; a
                // partial one refuses the datagram.
                in.skip(8, "the Tx frequency");
                for (const char* field :
                     {"the mode", "the report sent", "the report received", "the Tx power", "the comments", "the name"})
                    in.text(field);
                in.dateTime("the time on");
                in.text("the operator call");
                in.text("my call");
                myGrid = in.text("my grid");
                if (!in.problem.empty()) return refused(in.problem);
            }
            if (!takeCallAndGrid(read, call, grid, myGrid)) return read;
            break;
        }
        // These types need only the header, so whatever follows it is neither read nor checked.
        case 6: m.type = WsjtxType::close; break;
        default: m.type = WsjtxType::other; break;
    }
    read.ok = true;
    return read;
}

}  // namespace rotator
