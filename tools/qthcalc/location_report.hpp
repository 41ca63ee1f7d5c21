// Where a station is: the centre of a locator's smallest square.
#pragma once

#include <string>

namespace qthcalc {

template <class R>
struct LocationReport {
    std::string locator;  // as the encoder gives it; may lie off the grid
    R latitude{};
    R longitude{};
};

// The centre of a checked locator of any length.
template <class R>
LocationReport<R> locationOf(const std::string& locator);

// The square of the given locator length (2, 4, 6, 8 or 10) that holds a
// point, snapped to its centre: encoded, then decoded again, as the menu
// edition does for a correspondent given by coordinates.
template <class R>
LocationReport<R> locatePoint(R latitude, R longitude, int characters);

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
