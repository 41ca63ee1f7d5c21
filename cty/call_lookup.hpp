// The entity of a callsign by the rules contest loggers use with the
// country file:
//
//   - a call listed whole ("=G8ERJ") is that entity, and only that call;
//   - otherwise the longest prefix of the file that the call starts with;
//   - with a slash, the shorter part decides when the file knows it as a
//     prefix (EA8/DL1ABC and DL1ABC/EA8 are both the Canary Islands), the
//     other part otherwise;
//   - /P, /M, /A, /B, /QRP, /QRPP and /LH say how the station works, not
//     where: they are dropped; /MM and /AM (at sea, in the air) have no
//     entity;
//   - a single digit after the slash is the call area: W1ABC/6 is looked
//     up as W6ABC, which the file may give other zones;
//   - KG4 with a two-letter suffix is Guantanamo Bay, with any other suffix
//     the United States (the file's plain KG4 prefix would take them all).
#pragma once

#include <string>
#include <string_view>

#include "cty/country_file.hpp"

namespace cty {

enum class CallOutcome {
    found,
    maritimeMobile,      // /MM: no entity
    aeronauticalMobile,  // /AM: no entity
    unknown,             // no prefix of the file fits
    notACall,            // not the shape of a callsign
};

constexpr std::size_t maxCallChars = 24;

// The entity of one call with the overrides of the entry that decided.
struct CallEntity {
    CallOutcome outcome = CallOutcome::unknown;
    std::string call;     // upper case, as looked up
    std::string matched;  // the entry that decided: "=G8ERJ" or "EA8"; empty when none did
    std::string reason;   // for every outcome but found: why there is no entity, in words
    std::string name;
    std::string primaryPrefix;
    bool waeOnly = false;
    int dxcc = 0;  // 0: not known
    int cqZone = 0;
    int ituZone = 0;
    std::string continent;
    double latitude = 0;   // north positive
    double longitude = 0;  // east positive
    double utcOffset = 0;  // hours east of UTC
};

CallEntity lookupCall(const CountryFile& file, std::string_view call);

}  // namespace cty
