// The datagrams WSJT-X (and JTDX, MSHV) send to a UDP server: big-endian,
// the magic 0xadbccbda, a schema number, a message type and the instance's
// Id, then the fields of the type. Strings ("utf8") are a quint32 length and
// that many bytes, 0xffffffff for null. Only Status (1) and QSO Logged (5)
// give a target; Heartbeat (0) and Close (6) are told apart; every other
// type is ignored. Every length is checked against the datagram.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rotator {

inline constexpr std::uint32_t wsjtxMagic = 0xadbccbda;
inline constexpr std::size_t maxWsjtxDatagram = 65536;

enum class WsjtxType { heartbeat, status, qsoLogged, close, other };

struct WsjtxMessage {
    WsjtxType type = WsjtxType::other;
    std::uint32_t typeNumber = 0;
    std::uint32_t schema = 0;
    std::string id;       // the instance, printable ASCII
    std::string dxCall;   // Status, QSO Logged: checked, upper case; may be empty
    std::string dxGrid;   // checked locator, upper case; may be empty
    std::string deGrid;   // Status: DE grid; QSO Logged: My grid; may be empty
    std::string version;  // Heartbeat: the program's version, printable
};

struct WsjtxRead {
    bool ok = false;
    WsjtxMessage message;
    std::string problem;  // why the datagram was dropped
};

WsjtxRead readWsjtxMessage(std::string_view datagram);

}  // namespace rotator
