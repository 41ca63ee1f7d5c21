// Which program gives the targets and where to listen for it:
// SOURCE[:[HOST:]PORT], the loopback unless another address is named.
#pragma once

#include <string>
#include <string_view>

namespace rotator {

enum class FollowSource { wsjtx, n1mm, pst };

inline constexpr const char* defaultListenHost = "127.0.0.1";

struct FollowSpec {
    FollowSource source = FollowSource::wsjtx;
    std::string host = defaultListenHost;  // an address (IPv6 without brackets) or a name
    std::string port;                      // digits, 1 to 65535
};

struct ParsedFollow {
    bool ok = false;
    FollowSpec spec;
    std::string error;
};

// "wsjtx", "wsjtx:2238", "n1mm:127.0.0.2:12040", "wsjtx:224.0.0.1:2237",
// "pst:[::1]:12000". The default ports: wsjtx 2237, n1mm 12040, pst 12000.
ParsedFollow parseFollowSpec(std::string_view text);

const char* sourceName(FollowSource source);
const char* defaultSourcePort(FollowSource source);

}  // namespace rotator
