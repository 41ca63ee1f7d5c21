// The unit of the distances qthcalc prints: km, or international miles.
#pragma once

#include <string>

#include "geometry/real_arithmetic.hpp"
#include "tools/qthcalc/options.hpp"

namespace qthcalc {

inline constexpr long double kmPerMile = 1.609344L;

// A distance in km shown in the chosen unit, stored in the edition width.
template <class R>
R inUnits(R km, Units units) {
    if (units == Units::km) return km;
    return geometry::store<R>(static_cast<geometry::Extended>(km) / kmPerMile);
}

// "Km" as the programs write it, or "mi".
inline const char* unitText(Units units) { return units == Units::km ? "Km" : "mi"; }

// The column-name suffix: "km" or "mi".
inline const char* unitSuffix(Units units) { return units == Units::km ? "km" : "mi"; }

}  // namespace qthcalc
