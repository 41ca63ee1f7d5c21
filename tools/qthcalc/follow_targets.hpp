// --follow: what one datagram of the source asks for. WSJT-X's Status and
// QSO Logged give a call and a grid (or, without a grid, the country of the
// call), N1MM's and PstRotator's packets an azimuth; a target already being
// followed for the same instance is not a new one (a Status that changes
// only the Tx offset moves nothing).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <functional>

#include "cty/country_file.hpp"
#include "cty/country_file_load.hpp"
#include "rotator/follow_source.hpp"
#include "rotator/station.hpp"
#include "tools/qthcalc/options.hpp"

namespace qthcalc {

struct FollowContext {
    rotator::FollowSource source = rotator::FollowSource::wsjtx;
    std::string own;  // OWN, checked; empty: the message's own grid
    const Options* options = nullptr;
    // The country file for a call without a grid (--cty, else RBP_CTY, else
    // Debian's), loaded on the first such call.
    std::string countryFilePath;
    std::optional<std::string> countryFileSetting;
    std::function<cty::LoadedCountryFile(const cty::CountryFileChoice&)> loadCountryFile;
    bool countryFileTried = false;
    std::optional<cty::CountryFile> countryFile;
    std::string countryFileError;
    // Per WSJT-X instance: the call and grid last followed, and whether it
    // has been seen.
    std::map<std::string, std::string> lastTarget;
    std::set<std::string> seen;
};

enum class FollowActionKind { none, point, stop, drop };

struct FollowAction {
    FollowActionKind kind = FollowActionKind::none;
    std::string report;            // point, stop, none: the start of the standard output line; may be empty
    std::string message;           // a line for standard error (a drop, an instance that came or went); may be empty
    double azimuth = 0;            // point: compass degrees
    std::optional<double> offset;  // N1MM: the logger's antenna offset
    std::optional<bool> bidirectional;  // N1MM: the logger's two-way flag
    std::string rotor;                  // N1MM: the rotor to report the heading of
};

FollowAction followDatagram(FollowContext& context, std::string_view datagram);

}  // namespace qthcalc
