// The UDP commands loggers send to PstRotator: <PST><AZIMUTH>85</AZIMUTH></PST>
// to turn, <PST><STOP>1</STOP></PST> to stop. Its other commands (elevation,
// tracking, queries) carry no azimuth and are ignored.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rotator {

inline constexpr std::size_t maxPstDatagram = 4096;

enum class PstKind { turn, stop, other };

struct PstCommand {
    PstKind kind = PstKind::other;
    double azimuth = 0;  // turn: 0..360
};

struct PstRead {
    bool ok = false;
    PstCommand command;
    std::string problem;
};

PstRead readPstCommand(std::string_view datagram);

}  // namespace rotator
