// WSJT-X datagrams built field by field from the published message format
// (NetworkMessage.hpp of WSJT-X): big-endian QDataStream, utf8 as a quint32
// length and the bytes, 0xffffffff for null.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wsjtx_test {

struct Writer {
    std::string bytes;
    Writer& number(std::uint64_t value, int width) {
        for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
        return *this;
    }
    Writer& u8(std::uint64_t v) { return number(v, 1); }
    Writer& u32(std::uint64_t v) { return number(v, 4); }
    Writer& u64(std::uint64_t v) { return number(v, 8); }
    Writer& text(const std::optional<std::string>& value) {
        if (!value) return u32(0xffffffffu);
        u32(value->size());
        bytes += *value;
        return *this;
    }
    // QDateTime in UTC (timespec 1): Julian day, ms since midnight.
    Writer& utc(std::uint64_t julianDay, std::uint32_t ms) { return u64(julianDay).u32(ms).u8(1); }
};

inline Writer header(std::uint32_t type, const std::string& id, std::uint32_t schema = 3) {
    Writer w;
    w.u32(0xadbccbda).u32(schema).u32(type).text(id);
    return w;
}

inline std::string heartbeat(const std::string& id = "WSJT-X", std::uint32_t schema = 3) {
    return header(0, id, schema).u32(3).text("2.6.1").text("a1b2c3").bytes;
}

struct Status {
    std::string id = "WSJT-X";
    std::uint64_t dialHz = 144174000;
    std::string mode = "FT8";
    std::optional<std::string> dxCall = "G4ABC";
    std::string deCall = "IK2XYZ";
    std::optional<std::string> deGrid = "JN45";
    std::optional<std::string> dxGrid = "IO91";
    std::uint32_t rxDf = 1500, txDf = 1500;
    std::uint32_t schema = 3;
};

inline std::string status(const Status& s) {
    Writer w = header(1, s.id, s.schema);
    w.u64(s.dialHz).text(s.mode).text(s.dxCall).text("-10").text(s.mode);
    w.u8(1).u8(0).u8(0);  // Tx enabled, transmitting, decoding
    w.u32(s.rxDf).u32(s.txDf).text(s.deCall).text(s.deGrid).text(s.dxGrid);
    w.u8(0).text(std::nullopt).u8(0).u8(0);      // Tx watchdog, sub-mode, fast mode, special operation
    w.u32(0xffffffffu).u32(15).text("Default");  // frequency tolerance, T/R period, configuration
    w.text("G4ABC IK2XYZ JN45");                 // Tx message
    return w.bytes;
}

struct Logged {
    std::string id = "WSJT-X";
    std::optional<std::string> dxCall = "G4ABC";
    std::optional<std::string> dxGrid = "IO91WM";
    std::optional<std::string> myGrid = "JN45FO";
};

inline std::string qsoLogged(const Logged& q) {
    Writer w = header(5, q.id);
    w.utc(2460000, 43200000).text(q.dxCall).text(q.dxGrid).u64(144174000).text("FT8").text("-10").text("-12");
    w.text("100").text("").text("").utc(2460000, 43100000).text("").text("IK2XYZ").text(q.myGrid);
    w.text("").text("").text("");  // exchange sent, exchange received, propagation mode
    return w.bytes;
}

inline std::string close(const std::string& id = "WSJT-X") { return header(6, id).bytes; }

}  // namespace wsjtx_test
