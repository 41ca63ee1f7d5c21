// The addresses of a host and a numeric port for one kind of socket, found
// by the system's resolver (a blocking lookup); the list is freed with its
// holder, on every way out of the caller.
#pragma once

#include <netdb.h>

#include <memory>
#include <string>

namespace rotator {

struct AddressList {
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> first{nullptr, &::freeaddrinfo};
    std::string failure;  // the resolver's reason when it found nothing; empty otherwise
};

// socketType: SOCK_STREAM or SOCK_DGRAM; flags: AI_ flags beside
// AI_NUMERICSERV, which is always given (the port is a number).
AddressList lookUpAddresses(const std::string& host, const std::string& port, int socketType, int flags);

}  // namespace rotator
