// The UDP socket the targets come in on: bound to the loopback unless
// another address is named; a multicast group (224.0.0.0/4, ff00::/8) is
// joined on the loopback interface, as WSJT-X sends to one by default. It
// never blocks: the caller polls fd for POLLIN.
#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "rotator/follow_source.hpp"

namespace rotator {

// Room for the largest datagram any source may send; a longer one is
// dropped as such.
inline constexpr std::size_t maxDatagram = 65536;

struct Listener {
    int fd = -1;
    bool multicast = false;
    std::string description;  // "127.0.0.1:2237", "group 224.0.0.1:2237 on the loopback"
    std::string error;        // why it could not be opened
};

// Resolves (a blocking lookup, once), binds and joins.
Listener openListener(const FollowSpec& spec);
void closeListener(Listener& listener);

struct Datagram {
    std::string bytes;
    sockaddr_storage from{};
    socklen_t fromLength = 0;
    bool tooLong = false;  // cut: longer than maxDatagram
};

enum class Received { datagram, none, failed };

// One waiting datagram, if any.
Received receiveDatagram(const Listener& listener, Datagram& datagram, std::string& error);

// Sends text to the sender of a datagram, at another port of its host.
bool sendToSender(const Listener& listener, const Datagram& from, const char* port, std::string_view text);

// "127.0.0.1:51234" of a sender, for messages.
std::string senderText(const Datagram& datagram);

}  // namespace rotator
