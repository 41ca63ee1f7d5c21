// Where a station is: the centre of a locator's sub-square.
#pragma once

#include <string>

namespace qthcalc {

template <class R>
struct LocationReport {
    std::string locator;  // as the encoder gives it; may lie off the grid
    R latitude{};
    R longitude{};
};

// The centre of a checked locator.
template <class R>
LocationReport<R> locationOf(const std::string& locator);

// The sub-square that holds a point, snapped to its centre: encoded, then
// decoded again, as the menu edition does for a correspondent given by
// coordinates.
template <class R>
LocationReport<R> locatePoint(R latitude, R longitude);

// text shows the display texts of both layouts; tsv and json the text of
// the edition's layout.
template <class R>
std::string locationText(const LocationReport<R>& report);
std::string locationTsvHeader();
template <class R>
std::string locationTsvRow(const LocationReport<R>& report);
template <class R>
std::string locationJson(const LocationReport<R>& report);

}  // namespace qthcalc
