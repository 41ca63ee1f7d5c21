/*
 * Carries a session's bytes over one non-blocking TCP socket. The state goes from idle through
 * connecting to open, and closing brings it back to idle. pointAt() starts a connection when idle
 * and leaves the commands in session.outgoing; each service() call then settles the connection,
 * reads, advances the session and writes, in that order. The session never touches the socket: it
 * only exchanges bytes and the time through its own functions. Deadlines are measured against the
 * time the caller passes in.
 */
#include "rotator/link.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "rotator/address_lookup.hpp"

namespace rotator {

namespace {

// Ends the connection as a failure: unlike closeLink(), it records a reason and tells the session.
// Callers build the text from errno before this runs, so close() cannot change what it says.
void fail(Link& link, std::string why) {
    link.failure = std::move(why);
    if (link.fd >= 0) ::close(link.fd);
    link.fd = -1;
    link.state = LinkState::idle;
    connectionLost(link.session);
}

// Why no connection came about, by the last address's refusal: a host that
// answered "no" has nothing listening; a network or host with no way to it
// is unreachable, which is not the same fault (a cable, a route, a VPN).
std::string nothingListening(const Link& link) {
    const std::string where = endpointText(link.endpoint);
    const std::string cause = std::strerror(link.connectErrno);
    switch (link.connectErrno) {
        case 0:
        case ECONNREFUSED: return "nothing listening at " + where;
        case ENETUNREACH:
        case EHOSTUNREACH:
        case ENETDOWN:
        case EHOSTDOWN:
        case EADDRNOTAVAIL: return "the rotator at " + where + " cannot be reached (" + cause + ")";
        default: return "cannot connect to the rotator at " + where + " (" + cause + ")";
    }
}

// Starts connecting to the next address; false when none is left.
bool tryNextAddress(Link& link, Duration now) {
    while (link.addressIndex < link.resolved.addresses.size()) {
        // The index moves on before the attempt, so when a refusal shows up later in
        // checkConnected() the search resumes at the following address.
        const std::size_t i = link.addressIndex++;
        const auto* address = reinterpret_cast<const sockaddr*>(&link.resolved.addresses[i]);
        const int fd = ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            link.connectErrno = errno;
            continue;
        }
        // Commands are short, and without this option the system could hold one back to join it
        // with later data. The result is not checked because the connection works without it.
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // EINPROGRESS is the usual answer of a non-blocking connect. An immediate success is also
        // entered as connecting; service() then finds the socket writable and opens the link.
        if (::connect(fd, address, link.resolved.lengths[i]) == 0 || errno == EINPROGRESS) {
            link.fd = fd;
            link.state = LinkState::connecting;
            // Each address tried gets the full connectTime again.
            link.connectDue = now + link.connectTime;
            return true;
        }
        link.connectErrno = errno;
        ::close(fd);
    }
    return false;
}

void beginConnecting(Link& link, Duration now) {
    link.failure.clear();
    link.addressIndex = 0;
    link.connectErrno = 0;
    link.session.range.reset();  // another connection may be another rotator
    // Half-read answers and unsent commands belong to the old connection and would garble the
    // exchange on the new one.
    link.session.awaiting = false;
    link.session.incoming.clear();
    link.session.outgoing.clear();
    if (link.resolved.addresses.empty()) {
        link.failure = link.resolved.error;
        return;
    }
    if (!tryNextAddress(link, now)) link.failure = nothingListening(link);
}

// Called once the socket polls as writable, which happens on failure as well as success; SO_ERROR
// tells the two apart, with 0 for connected.
void checkConnected(Link& link, Duration now) {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(link.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error == 0) {
        link.state = LinkState::open;
        return;
    }
    link.connectErrno = error;
    ::close(link.fd);
    // Cleared before the next attempt: if no address is left, fail() must not close the same
    // descriptor a second time.
    link.fd = -1;
    link.state = LinkState::idle;
    if (!tryNextAddress(link, now)) fail(link, nothingListening(link));
}

void sendOutgoing(Link& link) {
    std::string& out = link.session.outgoing;
    while (!out.empty()) {
        // MSG_NOSIGNAL turns a write to a broken connection into an error return; otherwise
        // SIGPIPE could end the whole program.
        const ssize_t sent = ::send(link.fd, out.data(), out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            out.erase(0, static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        // The socket's buffer is full. The unsent rest stays in outgoing, which makes pollEvents()
        // ask for POLLOUT.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        return fail(link, "connection to the rotator lost (" + std::string(std::strerror(errno)) + ")");
    }
}

void receiveIncoming(Link& link, Duration now) {
    char buffer[4096];
    // A bounded number of reads: a daemon that floods is cut off by the
    // session's line and answer bounds, not read for ever here.
    for (int reads = 0; reads < 16 && link.fd >= 0; ++reads) {
        const ssize_t got = ::recv(link.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            // Bytes after the pointing is over answer nothing that was
            // asked; kept, they would be read as the next pointing's answer.
            const bool outOfTurn = finished(link) && !link.session.awaiting;
            // outOfTurn is fixed before receive(), which may finish the session with these very
            // bytes. A finished session that still awaits an answer gets its bytes too.
            if (!outOfTurn) receive(link.session, std::string_view(buffer, static_cast<std::size_t>(got)), now);
            // Bytes left over after the last answer also end the connection. closeLink() leaves
            // the session's outcome alone, so a pointing that succeeded stays so, and the next one
            // connects anew.
            if (outOfTurn ||
                (finished(link) && (link.session.outcome == Outcome::unreadable || !link.session.incoming.empty()))) {
                // What follows an unreadable answer cannot be trusted either.
                closeLink(link);
                return;
            }
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // Zero means the other side closed in good order; errno says nothing then, so the text is
        // fixed.
        if (got == 0) return fail(link, "connection to the rotator lost (closed by the daemon)");
        return fail(link, "connection to the rotator lost (" + std::string(std::strerror(errno)) + ")");
    }
}

}  // namespace

Duration monotonicNow() {
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

Resolved resolveEndpoint(const Endpoint& endpoint) {
    Resolved resolved;
    const AddressList found = lookUpAddresses(endpoint.host, endpoint.port, SOCK_STREAM, AI_ADDRCONFIG);
    if (!found.failure.empty()) {
        resolved.error = "cannot find the rotator host " + endpoint.host + " (" + found.failure + ")";
        return resolved;
    }
    for (const addrinfo* entry = found.first.get(); entry != nullptr; entry = entry->ai_next) {
        // A longer address would overrun the fixed-size storage in the copy below.
        if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
        sockaddr_storage address{};
        std::memcpy(&address, entry->ai_addr, entry->ai_addrlen);
        // Both lists grow together: tryNextAddress() uses one index for an address and its length.
        resolved.addresses.push_back(address);
        resolved.lengths.push_back(entry->ai_addrlen);
    }
    if (resolved.addresses.empty()) resolved.error = "no address for the rotator host " + endpoint.host;
    return resolved;
}

Link makeLink(const Endpoint& endpoint, Resolved resolved, const SessionLimits& limits) {
    Link link;
    link.endpoint = endpoint;
    link.resolved = std::move(resolved);
    link.session.limits = limits;
    // A new link counts as finished, with nothing asked of it until pointAt() starts a pointing.
    link.session.phase = Phase::finished;
    return link;
}

// May be called again on a closed link, since fd is then -1. The session and the failure text are
// left as they are.
void closeLink(Link& link) {
    if (link.fd >= 0) ::close(link.fd);
    link.fd = -1;
    link.state = LinkState::idle;
}

void pointAt(Link& link, double azimuth, Duration now) {
    // Comes before startPointing(), because connecting empties the session's buffers and would
    // wipe out a command queued earlier.
    if (link.state == LinkState::idle) beginConnecting(link, now);
    // No connection could even be started. The pointing is still entered in the session, so that
    // its target and outcome belong to this azimuth, and then marked as lost with nothing left to
    // send.
    if (!link.failure.empty() && link.state == LinkState::idle) {
        startPointing(link.session, azimuth, now);
        link.session.outgoing.clear();
        connectionLost(link.session);
        return;
    }
    startPointing(link.session, azimuth, now);
    // While still connecting the commands wait in outgoing; service() sends them once the link is
    // open.
    if (link.state == LinkState::open) sendOutgoing(link);
}

short pollEvents(const Link& link) {
    if (link.fd < 0) return 0;
    if (link.state == LinkState::connecting) return POLLOUT;
    short events = POLLIN;
    // Asked for only with bytes waiting: an open socket is nearly always writable, and poll would
    // return at once every time.
    if (!link.session.outgoing.empty()) events |= POLLOUT;
    return events;
}

std::optional<Duration> linkWakeTime(const Link& link) {
    if (link.state == LinkState::connecting) return link.connectDue;
    if (link.state == LinkState::open) return wakeTime(link.session);
    return std::nullopt;
}

void service(Link& link, Duration now) {
    if (link.state == LinkState::connecting) {
        // A probe with no waiting time, since the caller may have come for the deadline rather
        // than for an event.
        pollfd probe{link.fd, POLLOUT, 0};
        if (::poll(&probe, 1, 0) > 0) {
            checkConnected(link, now);
        } else if (now >= link.connectDue) {
            // Running out of time ends the whole attempt; only a refusal moves on to the next
            // address.
            closeLink(link);
            fail(link, "the rotator at " + endpointText(link.endpoint) + " did not accept the connection in time");
            return;
        }
        // checkConnected() may have failed, or may be waiting on another address.
        if (link.state != LinkState::open) return;
    }
    if (link.state != LinkState::open) return;
    receiveIncoming(link, now);
    if (link.state != LinkState::open) return;
    // Read after receiveIncoming() and before advance(): an answer that has just arrived is taken
    // before the session can give up on it.
    const bool wasAwaiting = link.session.awaiting;
    advance(link.session, now);
    if (wasAwaiting && finished(link)) {
        // Given up on an answer: should it come late, it would be read as
        // the answer to the next command. The next pointing connects anew.
        closeLink(link);
        return;
    }
    // Whatever advance() queued leaves in this same call.
    sendOutgoing(link);
}

void stopRotator(Link& link, Duration now) {
    if (link.state != LinkState::open) return;
    // Anything this queues is sent at once, without waiting for the next service() call.
    interrupt(link.session, now);
    sendOutgoing(link);
}

bool finished(const Link& link) { return link.session.phase == Phase::finished; }

}  // namespace rotator
