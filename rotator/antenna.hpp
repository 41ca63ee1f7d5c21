// The rotator for the interactive programs: with RBP_ROTATOR set, every
// ordinary result's own azimuth goes to rotctld while the program waits for
// keys, never making it wait; the window title says what the rotator did,
// and the failures are summed up on standard error once the terminal is
// given back. Unset or empty, the program runs exactly as without this file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/core/antenna_port.hpp"
#include "console/devices/terminal.hpp"
#include "rotator/link.hpp"

namespace rotator {

// How long the programs give a connection and an answer: a dead daemon
// costs a key nothing (every call returns at once), a slow one is given up
// on in these times.
inline constexpr Duration programConnectTime = std::chrono::seconds(2);
inline constexpr Duration programAnswerTime = std::chrono::seconds(2);
inline constexpr std::size_t keptFailures = 20;

class AntennaLink : public console::AntennaPort {
public:
    AntennaLink(const Endpoint& endpoint, Resolved resolved, const StationSettings& station = {});
    ~AntennaLink() override;
    AntennaLink(const AntennaLink&) = delete;
    AntennaLink& operator=(const AntennaLink&) = delete;

    void point(double azimuth, console::Duration now) override;
    int descriptor() const override;
    short events() const override;
    std::optional<console::Duration> wakeTime() const override;
    void service(console::Duration now) override;
    std::optional<std::string> takeTitle() override;

    // "260.7°: nothing listening at localhost:4533", the last keptFailures.
    const std::vector<std::string>& failures() const { return failures_; }
    std::size_t failureCount() const { return failureCount_; }

private:
    void report();

    Link link_;
    bool reported_ = true;  // the outcome of the last pointing has been told
    std::optional<double> shownPresent_;
    std::optional<std::string> title_;
    std::vector<std::string> failures_;
    std::size_t failureCount_ = 0;
};

// The title for a session's state, in the programs' language:
// "Rotore: 260.7° raggiunto", "Rotore non raggiungibile", ...
std::string titleFor(const Session& session, bool unreachable);

// Runs a program on the terminal, with the rotator of RBP_ROTATOR when it
// is set and not empty; afterwards, on standard error, what went wrong with it.
int runWithAntenna(console::ProgramEntry program, const char* programName);

}  // namespace rotator
