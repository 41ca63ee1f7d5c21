/*
 * Splits the user's address text into host and port, and joins the two again for messages.
 * parseEndpoint() judges the syntax alone and looks nothing up. It starts from an Endpoint holding
 * the defaults and overwrites only the parts that were written. A refusal returns a fresh result
 * with ok false and the reason in error.
 */
#include "rotator/endpoint.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "text/digits.hpp"

namespace rotator {

namespace {

ParsedEndpoint refused(std::string why) {
    ParsedEndpoint parsed;
    parsed.error = std::move(why);
    return parsed;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isNameCharacter(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.';
}

bool validPort(std::string_view port) {
    // The length is tested first, so "000080" is refused for its six characters whatever its
    // value; port 0 falls to the test below.
    const std::optional<std::uint64_t> value = port.size() <= 5 ? text::wholeNumber(port, 65535) : std::nullopt;
    return value && *value >= 1;
}

}  // namespace

ParsedEndpoint parseEndpoint(std::string_view text) {
    if (text.size() > 300) return refused("the rotator address is too long");
    Endpoint endpoint;
    std::string_view host = text, port;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) return refused("the rotator address lacks its closing ']'");
        // For "[::1]:4533" the bracket closes at index 4, so the host is the 3 characters "::1"
        // and the rest is ":4533".
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return refused("the rotator address has text after ']'");
            port = rest.substr(1);
            if (port.empty()) return refused("the rotator address has ':' but no port");
        }
        // all_of() holds for an empty range, so "[]" needs its own test. Only the characters are
        // checked here, not whether they form an address.
        if (host.empty() ||
            !std::all_of(host.begin(), host.end(), [](char c) { return isHex(c) || c == ':' || c == '.'; }))
            return refused("the rotator address has an invalid IPv6 address");
    } else {
        const std::size_t colon = text.find(':');
        if (colon != std::string_view::npos) {
            // With a second colon, as in "::1", there is no telling where the host ends and the
            // port begins.
            if (text.find(':', colon + 1) != std::string_view::npos)
                return refused("an IPv6 rotator address goes in brackets: [address]:port");
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
            if (port.empty()) return refused("the rotator address has ':' but no port");
        }
        // An empty host passes on purpose of this test: ":4533" means the default host with that
        // port.
        if (host.size() > 253 || !std::all_of(host.begin(), host.end(), isNameCharacter) ||
            (!host.empty() && (host.front() == '-' || host.front() == '.')))
            return refused("the rotator host may hold only letters, digits, '-' and '.'");
    }
    if (!port.empty() && !validPort(port)) return refused("the rotator port must be a number from 1 to 65535");
    if (!host.empty()) endpoint.host = std::string(host);
    if (!port.empty()) endpoint.port = std::string(port);
    ParsedEndpoint parsed;
    parsed.ok = true;
    parsed.endpoint = std::move(endpoint);
    return parsed;
}

std::string endpointText(const Endpoint& endpoint) {
    // The host is stored without its brackets; they are put back so that the port's colon stands
    // apart from the address's own.
    const bool v6 = endpoint.host.find(':') != std::string::npos;
    return (v6 ? "[" + endpoint.host + "]" : endpoint.host) + ":" + endpoint.port;
}

}  // namespace rotator
