/*
 * Turns the value of --follow into a source, a listening host and a port. The text before the
 * first colon picks the source, and the rest goes through parseEndpoint(). That parser fills gaps
 * with the rotator's own defaults, so its host and port are taken over only where the text really
 * gave them.
 */
#include "rotator/follow_source.hpp"

#include <algorithm>

#include "rotator/endpoint.hpp"

namespace rotator {

namespace {

ParsedFollow refused(std::string why) {
    ParsedFollow parsed;
    parsed.error = std::move(why);
    return parsed;
}

}  // namespace

const char* sourceName(FollowSource source) {
    switch (source) {
        case FollowSource::wsjtx: return "wsjtx";
        case FollowSource::n1mm: return "n1mm";
        case FollowSource::pst: return "pst";
    }
    return "";
}

const char* defaultSourcePort(FollowSource source) {
    switch (source) {
        case FollowSource::wsjtx: return "2237";
        case FollowSource::n1mm: return "12040";
        case FollowSource::pst: return "12000";
    }
    return "";
}

ParsedFollow parseFollowSpec(std::string_view text) {
    if (text.size() > 300) return refused("the --follow address is too long");
    const std::size_t colon = text.find(':');
    // Without a colon the position is npos, and substr() then yields the whole text as the name.
    const std::string_view name = text.substr(0, colon);
    ParsedFollow parsed;
    if (name == "wsjtx") {
        parsed.spec.source = FollowSource::wsjtx;
    } else if (name == "n1mm") {
        parsed.spec.source = FollowSource::n1mm;
    } else if (name == "pst") {
        parsed.spec.source = FollowSource::pst;
    } else {
        return refused("unknown source for --follow: use wsjtx, n1mm or pst");
    }
    parsed.spec.port = defaultSourcePort(parsed.spec.source);
    if (colon != std::string_view::npos) {
        const std::string_view rest = text.substr(colon + 1);
        if (rest.empty()) return refused("--follow has ':' but no address or port");
        // Digits alone are a port, not a host: "wsjtx:2238" is parsed as ":2238".
        const bool portOnly = std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
        // The address syntax of the rotator, with this source's port.
        const ParsedEndpoint endpoint = parseEndpoint(portOnly ? ":" + std::string(rest) : std::string(rest));
        if (!endpoint.ok) {
            std::string why = endpoint.error;
            // The borrowed errors speak of the rotator. "the rotator port must be..." becomes "the
            // --follow port must be..."; an error that starts otherwise is passed on as it is.
            const std::string from = "the rotator ";
            if (why.rfind(from, 0) == 0) why = "the --follow " + why.substr(from.size());
            return refused(why);
        }
        const bool hostGiven = !portOnly && rest.front() != ':';
        if (hostGiven) parsed.spec.host = endpoint.endpoint.host;
        // Inside brackets colons belong to the address, so only "]:" announces a port: "pst:[::1]"
        // keeps 12000.
        const bool portGiven = portOnly || (rest.front() == '[' ? rest.find("]:") != std::string_view::npos
                                                                : rest.find(':') != std::string_view::npos);
        if (portGiven) parsed.spec.port = endpoint.endpoint.port;
    }
    parsed.ok = true;
    return parsed;
}

}  // namespace rotator
