// Where rotctld listens: HOST[:PORT] as the user names it. rotctld has no
// authentication, so nothing but the loopback is used unless named.
#pragma once

#include <string>
#include <string_view>

namespace rotator {

inline constexpr const char* defaultHost = "localhost";
inline constexpr const char* defaultPort = "4533";
// The environment variable that names the daemon for every program.
inline constexpr const char* environmentName = "RBP_ROTATOR";

struct Endpoint {
    std::string host = defaultHost;  // a name, an IPv4 address or an IPv6 address (without brackets)
    std::string port = defaultPort;  // digits, 1 to 65535
};

struct ParsedEndpoint {
    bool ok = false;
    Endpoint endpoint;
    std::string error;
};

// "", "HOST", "HOST:PORT", ":PORT", "[IPV6]" or "[IPV6]:PORT". Host names
// are letters, digits, '-' and '.'; anything else is refused.
ParsedEndpoint parseEndpoint(std::string_view text);

// "host:port", "[v6]:port" for messages.
std::string endpointText(const Endpoint& endpoint);

}  // namespace rotator
