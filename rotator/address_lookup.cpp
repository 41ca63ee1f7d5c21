/*
 * Resolves a host and a numeric port into an owned list of addresses of any family, or into a
 * failure text.
 */
#include "rotator/address_lookup.hpp"

namespace rotator {

AddressList lookUpAddresses(const std::string& host, const std::string& port, int socketType, int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = socketType;
    hints.ai_flags = AI_NUMERICSERV | flags;
    addrinfo* list = nullptr;
    AddressList found;
    const int status = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
    // On failure the holder stays empty, with nothing to free.
    if (status != 0) {
        found.failure = ::gai_strerror(status);
        return found;
    }
    found.first.reset(list);
    return found;
}

}  // namespace rotator
