// Where a station is: the centre of a locator's smallest square.
#pragma once

#include <string>

#include "tools/qthcalc/options.hpp"

namespace qthcalc {

template <class E>
struct LocationReport {
    using R = typename E::Real;
    std::string locator;  // as the encoder gives it; may lie off the grid
    R latitude{};
    R longitude{};
};

// The centre of a checked locator of any length.
template <class E>
LocationReport<E> locationOf(const std::string& locator);

// The square of the given locator length (2, 4, 6, 8 or 10) that holds a
// point, snapped to its centre: encoded, then decoded again, as the menu
// edition does for a correspondent given by coordinates.
template <class E>
LocationReport<E> locatePoint(typename E::Real latitude, typename E::Real longitude, int characters);

// text shows the display texts of both layouts; tsv and json the text of
// the edition's layout.
template <class E>
std::string locationText(const LocationReport<E>& report);

// The location in the form options.format says; appendLocationHeader gives
// the tsv header line, nothing for the other forms.
void appendLocationHeader(std::string& out, const Options& options);
template <class E>
void appendLocation(std::string& out, const LocationReport<E>& report, const Options& options);

}  // namespace qthcalc
