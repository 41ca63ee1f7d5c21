// The socket under a session: a non-blocking TCP connection to rotctld that
// never makes its caller wait. The caller polls fd() for events() until
// wakeTime(), then calls service(); nothing here blocks but the name
// lookup, which is done once, before the work begins.
#pragma once

#include <sys/socket.h>

#include <optional>
#include <string>
#include <vector>

#include "rotator/endpoint.hpp"
#include "rotator/session.hpp"

namespace rotator {

struct Resolved {
    std::vector<sockaddr_storage> addresses;
    std::vector<socklen_t> lengths;
    std::string error;  // when there are none
};

// The addresses of an endpoint (a blocking name lookup).
Resolved resolveEndpoint(const Endpoint& endpoint);

// Reads the monotonic clock, as the sessions count time.
Duration monotonicNow();

enum class LinkState { idle, connecting, open };

struct Link {
    Endpoint endpoint;
    Resolved resolved;
    Duration connectTime = std::chrono::seconds(3);
    LinkState state = LinkState::idle;
    int fd = -1;
    std::size_t addressIndex = 0;
    Duration connectDue{};
    int connectErrno = 0;  // why the last address refused
    Session session;
    std::string failure;  // why the connection could not be made or ended; empty while fine
};

// Builds a link; no connection yet.
Link makeLink(const Endpoint& endpoint, Resolved resolved, const SessionLimits& limits);
// Closes the socket.
void closeLink(Link& link);

// Points at a compass azimuth: connects when not connected.
void pointAt(Link& link, double azimuth, Duration now);
// What to poll for (0: nothing, fd() may be -1).
short pollEvents(const Link& link);
// When service() is due without an event.
std::optional<Duration> linkWakeTime(const Link& link);
// After poll: connects, sends, reads and steps the session, never waiting.
void service(Link& link, Duration now);
// Ctrl-C: stop the rotator.
void stopRotator(Link& link, Duration now);
// The session finished (or the connection failed).
bool finished(const Link& link);

}  // namespace rotator
