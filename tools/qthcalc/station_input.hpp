// Outside input turned into what the geometry takes, each with a clear
// reason when it is refused.
#pragma once

#include <string>
#include <string_view>

namespace qthcalc {

template <class T>
struct Parsed {
    bool ok = false;
    T value{};
    std::string error;
};

// A locator of 2, 4, 6, 8 or 10 characters; lower case is upper-cased first, as the entry
// fields do.
Parsed<std::string> parseLocator(std::string_view text);

// Whole metres, 1 to 4 digits (0 to 9999), as the altitude fields take.
Parsed<int> parseAltitude(std::string_view text);

// A latitude or longitude: signed decimal degrees (within -90..90 and
// -180..180), or the typed form "DD MM SS N" / "DDD MM SS E", checked as
// the menu edition checks it.
template <class R>
Parsed<R> parseLatitude(std::string_view text);
template <class R>
Parsed<R> parseLongitude(std::string_view text);

}  // namespace qthcalc
