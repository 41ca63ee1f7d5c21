// N1MM Logger+'s rotor packets, as it sends them to its rotor program:
//   <N1MMRotor><rotor>NAME</rotor><goazi>85.0</goazi><offset>0.0</offset>
//   <bidirectional>0</bidirectional><freqband>14</freqband></N1MMRotor>
// and the stop, <N1MMRotor><stop><rotor>NAME</rotor>...</stop></N1MMRotor>.
// The rotor program reports its heading back as "NAME @ HEADING", the
// heading in tenths of a degree without leading zeros.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rotator {

inline constexpr std::size_t maxN1mmDatagram = 4096;
inline constexpr const char* n1mmHeadingPort = "13010";

enum class N1mmKind { turn, stop };

struct N1mmPacket {
    N1mmKind kind = N1mmKind::turn;
    std::string rotor;                  // printable ASCII; may be empty
    double azimuth = 0;                 // turn: 0..360
    std::optional<double> offset;       // the logger's antenna offset, -360..360
    std::optional<bool> bidirectional;  // the logger's two-way flag
};

struct N1mmRead {
    bool ok = false;
    N1mmPacket packet;
    std::string problem;
};

N1mmRead readN1mmPacket(std::string_view datagram);

// "NAME @ 1234" for a heading of 123.4 degrees.
std::string n1mmHeadingReport(std::string_view rotor, double heading);

}  // namespace rotator
