// The facts of each edition, in one place: the real it computes in, the
// digits of its number rules, its coordinate layout, the texts of its
// special paths and verdicts, its version text and its name. The programs,
// qthcalc and the tests read them from here.
//
// To add a fact: add it to both MenuEdition and PanelEdition below (and to
// the Edition concept, so that an edition without it does not compile), then
// use it through the edition, never as a copy of its value.
#pragma once

#include <concepts>
#include <string_view>

#include "geometry/types.hpp"

namespace editions {

// Texts that both editions show alike.
inline constexpr std::string_view sameLocatorText = "Medesimo Locator";
inline constexpr std::string_view outOfCoverageText = "Tratta Fuori Copertura :";

// The formatted field of an azimuth on the menu edition's screen and printed
// table, and in qthcalc's text for both editions; on the screen the own
// azimuth is followed by a slash and its reverse.
inline constexpr std::string_view azimuthPattern = "###.#°";
inline constexpr std::string_view azimuthSlashPattern = "###.#°/";

// qthmenu: single precision.
struct MenuEdition {
    using Real = float;
    static constexpr std::string_view name = "menu";
    static constexpr std::string_view computes = "compute in single precision, as qthmenu";
    // P, the significant digits of the number rules (exponent letter "E").
    static constexpr int digits = 7;
    static constexpr geometry::DmsLayout layout = geometry::DmsLayout::menuLayout;
    static constexpr std::string_view versionText = "(v1.44)";
    static constexpr std::string_view sameLocatorText = editions::sameLocatorText;
    static constexpr std::string_view antipodesText = "Antipodi !  Massimo DX !";
    static constexpr std::string_view inSightText = "PORTATA OTTICA !";
    static constexpr std::string_view outOfCoverageText = editions::outOfCoverageText;
};

// quadri: double precision.
struct PanelEdition {
    using Real = double;
    static constexpr std::string_view name = "panel";
    static constexpr std::string_view computes = "compute in double precision, as quadri";
    // P, the significant digits of the number rules (exponent letter "D").
    static constexpr int digits = 16;
    static constexpr geometry::DmsLayout layout = geometry::DmsLayout::panelLayout;
    static constexpr std::string_view versionText = "(v1.47)";
    static constexpr std::string_view sameLocatorText = editions::sameLocatorText;
    static constexpr std::string_view antipodesText = "Antipodi !";
    static constexpr std::string_view inSightText = "Portata Ottica !";
    static constexpr std::string_view outOfCoverageText = editions::outOfCoverageText;
};

// What every edition defines.
template <class E>
concept Edition = std::floating_point<typename E::Real> && requires {
    { E::name } -> std::convertible_to<std::string_view>;
    { E::computes } -> std::convertible_to<std::string_view>;  // qthcalc --help: what the edition does
    { E::digits } -> std::convertible_to<int>;
    { E::layout } -> std::convertible_to<geometry::DmsLayout>;
    { E::versionText } -> std::convertible_to<std::string_view>;
    { E::sameLocatorText } -> std::convertible_to<std::string_view>;
    { E::antipodesText } -> std::convertible_to<std::string_view>;
    { E::inSightText } -> std::convertible_to<std::string_view>;
    { E::outOfCoverageText } -> std::convertible_to<std::string_view>;
};

static_assert(Edition<MenuEdition> && Edition<PanelEdition>);

}  // namespace editions
