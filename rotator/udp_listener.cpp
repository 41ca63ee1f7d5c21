/*
 * Opens one UDP socket and both receives and answers on it. openListener tries the resolved
 * addresses in turn and keeps the first that can be bound and, for a group, joined.
 * receiveDatagram stores the sender's address beside the bytes, and sendToSender and senderText
 * work from that stored address. Since replies leave through the listening socket, an error caused
 * by a reply can surface in a later receive.
 */
#include "rotator/udp_listener.hpp"

#include <arpa/inet.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "rotator/address_lookup.hpp"

namespace rotator {

namespace {

// An IPv4 group has 1110 as its top four bits: first bytes 224 (0xE0) to 239 (0xEF) both shift
// down to 0xE. The address is stored in network order, so it is converted before the shift.
bool isMulticast(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(v4->sin_addr.s_addr) >> 28) == 0xE;
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        return v6->sin6_addr.s6_addr[0] == 0xFF;
    }
    return false;
}

// IPv6 hosts are put in brackets so that the port's colon stands apart from those of the address.
// A family other than the two gives "?" without a port.
std::string addressText(const sockaddr* address) {
    char host[INET6_ADDRSTRLEN] = "?";
    int port = 0;
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        ::inet_ntop(AF_INET, &v4->sin_addr, host, sizeof host);
        port = ntohs(v4->sin_port);
        return std::string(host) + ":" + std::to_string(port);
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, host, sizeof host);
        port = ntohs(v6->sin6_port);
        return "[" + std::string(host) + "]:" + std::to_string(port);
    }
    return "?";
}

// Joins the group on the loopback interface.
bool joinGroup(int fd, const sockaddr* group, std::string& error) {
    // The index is 0 when no interface has this name; the IPv4 request also carries the loopback
    // address, by which the system can then find the interface.
    const unsigned loopbackIndex = ::if_nametoindex("lo");
    if (group->sa_family == AF_INET) {
        ip_mreqn request{};
        request.imr_multiaddr = reinterpret_cast<const sockaddr_in*>(group)->sin_addr;
        request.imr_address.s_addr = htonl(INADDR_LOOPBACK);
        request.imr_ifindex = static_cast<int>(loopbackIndex);
        if (::setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) == 0) return true;
    } else {
        // Whatever is not IPv4 here is IPv6, because openListener only passes addresses that
        // isMulticast accepted.
        ipv6_mreq request{};
        request.ipv6mr_multiaddr = reinterpret_cast<const sockaddr_in6*>(group)->sin6_addr;
        request.ipv6mr_interface = loopbackIndex;
        if (::setsockopt(fd, IPPROTO_IPV6, IPV6_JOIN_GROUP, &request, sizeof request) == 0) return true;
    }
    error = std::string("cannot join the multicast group on the loopback (") + std::strerror(errno) + ")";
    return false;
}

}  // namespace

// On success the caller owns fd and gives it back through closeListener; on failure fd stays -1
// and error says why.
Listener openListener(const FollowSpec& spec) {
    Listener listener;
    const AddressList found = lookUpAddresses(spec.host, spec.port, SOCK_DGRAM, AI_PASSIVE);
    if (!found.failure.empty()) {
        listener.error = "cannot find the address " + spec.host + " to listen on (" + found.failure + ")";
        return listener;
    }
    // Each failed address overwrites this, so the error reported is that of the last one tried.
    // The first text survives only when the list is empty.
    std::string why = "no address for " + spec.host;
    for (const addrinfo* entry = found.first.get(); entry != nullptr; entry = entry->ai_next) {
        const int fd = ::socket(entry->ai_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            why = std::string("cannot open a UDP socket (") + std::strerror(errno) + ")";
            continue;
        }
        const bool group = isMulticast(entry->ai_addr);
        // The option has to be set before bind to have any effect on it. An ordinary address goes
        // without it, so a port already taken makes the bind fail and is reported.
        if (group) {
            // The other listeners of the group (loggers, maps) keep their share.
            const int one = 1;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        }
        std::string joinError;
        if (::bind(fd, entry->ai_addr, entry->ai_addrlen) != 0) {
            // The message is built before close, which may change errno.
            why = "cannot listen on " + addressText(entry->ai_addr) + " (" + std::strerror(errno) + ")";
            ::close(fd);
            continue;
        }
        if (group && !joinGroup(fd, entry->ai_addr, joinError)) {
            why = joinError;
            ::close(fd);
            continue;
        }
        listener.fd = fd;
        listener.multicast = group;
        listener.description =
            group ? "group " + addressText(entry->ai_addr) + " on the loopback" : addressText(entry->ai_addr);
        break;
    }
    if (listener.fd < 0) listener.error = why;
    return listener;
}

// Resetting fd to -1 makes a second call harmless, where closing the old number again could hit a
// descriptor opened since.
void closeListener(Listener& listener) {
    if (listener.fd >= 0) ::close(listener.fd);
    listener.fd = -1;
}

Received receiveDatagram(const Listener& listener, Datagram& datagram, std::string& error) {
    // The buffer is resized on every call because the previous one shrank it to its datagram's
    // length.
    datagram.bytes.resize(maxDatagram + 1);
    // recvfrom reads this as the room available and overwrites it with the length used, so it is
    // set afresh each time.
    datagram.fromLength = sizeof datagram.from;
    ssize_t got;
    // A signal arriving during the call is no failure; the read is simply tried again.
    do {
        // With MSG_TRUNC the result is the datagram's real length even where the buffer cut it,
        // which is how an oversized one is recognised.
        got = ::recvfrom(listener.fd, datagram.bytes.data(), datagram.bytes.size(), MSG_DONTWAIT | MSG_TRUNC,
                         reinterpret_cast<sockaddr*>(&datagram.from), &datagram.fromLength);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        datagram.bytes.clear();
        if (errno == EAGAIN || errno == EWOULDBLOCK) return Received::none;
        // An ICMP error for a report sent earlier is no reason to stop listening.
        if (errno == ECONNREFUSED) return Received::none;
        error = std::string("cannot receive (") + std::strerror(errno) + ")";
        return Received::failed;
    }
    const auto length = static_cast<std::size_t>(got);
    // A datagram of 70000 bytes sets tooLong and leaves bytes empty, yet still returns
    // Received::datagram, so callers must look at tooLong. An empty datagram also gives empty
    // bytes, but with tooLong false.
    datagram.tooLong = length > maxDatagram;
    datagram.bytes.resize(datagram.tooLong ? 0 : length);
    return Received::datagram;
}

// Only the port is replaced, in a copy, so the stored sender stays as received. The port must be
// decimal text from 0 to 65535: std::stoi throws on text without a number, and the cast keeps just
// the low 16 bits.
bool sendToSender(const Listener& listener, const Datagram& from, const char* port, std::string_view text) {
    sockaddr_storage to = from.from;
    const auto number = static_cast<std::uint16_t>(std::stoi(port));
    if (to.ss_family == AF_INET) {
        reinterpret_cast<sockaddr_in*>(&to)->sin_port = htons(number);
    } else if (to.ss_family == AF_INET6) {
        reinterpret_cast<sockaddr_in6*>(&to)->sin6_port = htons(number);
    } else {
        return false;
    }
    // False also covers a full send buffer, since the call does not wait. True means the system
    // accepted the whole text, not that it arrived.
    return ::sendto(listener.fd, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                    reinterpret_cast<const sockaddr*>(&to), from.fromLength) == static_cast<ssize_t>(text.size());
}

// A datagram that has received nothing yet has no address family and gives "?".
std::string senderText(const Datagram& datagram) {
    return addressText(reinterpret_cast<const sockaddr*>(&datagram.from));
}

}  // namespace rotator
