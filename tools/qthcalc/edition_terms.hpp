// What differs between the two editions in the output: the digits of the
// number rules, the display layout and the case and verdict texts.
#pragma once

#include <type_traits>

#include "console/core/number_format.hpp"
#include "geometry/types.hpp"

namespace qthcalc {

template <class R>
struct EditionTerms {
    static constexpr bool menu = std::is_same_v<R, float>;
    static constexpr const char* name = menu ? "menu" : "panel";
    static constexpr int precision = menu ? console::menuPrecision : console::panelPrecision;
    static constexpr geometry::DmsLayout layout = menu ? geometry::DmsLayout::menuLayout : geometry::DmsLayout::panelLayout;
    static constexpr const char* antipodesText = menu ? "Antipodi !  Massimo DX !" : "Antipodi !";
    static constexpr const char* inSightText = menu ? "PORTATA OTTICA !" : "Portata Ottica !";
};

inline constexpr const char* sameLocatorText = "Medesimo Locator";
inline constexpr const char* outsideText = "Tratta Fuori Copertura :";

}  // namespace qthcalc
