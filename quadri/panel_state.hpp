// The program-wide state of quadri and the fixed texts it shows (their
// places and colours are in quadri/layout.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editions/edition.hpp"
#include "geometry/types.hpp"

namespace quadri {

using Edition = editions::PanelEdition;
using Real = Edition::Real;  // the panel edition computes in double precision
using Station = geometry::Station<Real>;

// The refusal tone of a field or the key wait.
inline constexpr int refusalToneHz = 60;
inline constexpr double refusalToneTicks = 6;
// The tone that frames a coverage verdict.
inline constexpr int verdictToneHz = 660;
inline constexpr double verdictToneTicks = 1;

namespace texts {
inline constexpr std::string_view fieldError = "Campo Caratteri Errato !";
inline constexpr std::string_view sameLocator = Edition::sameLocatorText;
inline constexpr std::string_view antipodes = Edition::antipodesText;
inline constexpr std::string_view locatorPrompt = "Immetti il WW Locator";
inline constexpr std::string_view altitudePrompt = "Immetti l'Altitudine, <0> per annullare";
inline constexpr std::string_view keysLine = " <Spazio>=Continua   <F1>=Inizio   <Esc>=Fine ";
inline constexpr std::string_view inCoverage = Edition::inSightText;
inline constexpr std::string_view outOfCoverage = Edition::outOfCoverageText;
inline constexpr std::string_view title = " R A D I O   B E A M   P O I N T E R  ";
inline constexpr std::string_view version = Edition::versionText;
inline constexpr std::string_view credit = " Calcolatore di puntamento ";

static_assert(fieldError.size() == 24 && sameLocator.size() == 16 && antipodes.size() == 10);
static_assert(locatorPrompt.size() == 21 && altitudePrompt.size() == 39 && keysLine.size() == 46);
static_assert(inCoverage.size() == 16 && outOfCoverage.size() == 24);
static_assert(title.size() == 38 && version.size() == 7);
static_assert(credit.size() == 27 && credit.front() == ' ' && credit.back() == ' ');
}  // namespace texts

// The banner is title, version and credit: 72 characters.
inline constexpr std::size_t bannerLength = texts::title.size() + texts::version.size() + texts::credit.size();
static_assert(bannerLength == 72);

struct PanelState {
    Station own;            // kept for every calculation until F1
    Station correspondent;  // the station of the current calculation
    // The value of the most recent altitude field, own or correspondent;
    // 0 switches altitudes and coverage off until F1.
    Real lastAltitudeEntry{};
    geometry::PathSolution<Real> path;
    geometry::CoverageResult<Real> coverage;
    std::int16_t fieldRow = 0;     // row of the field being typed
    std::int16_t fieldColumn = 0;  // its first column
    std::string bannerText;        // built once at start
};

// Altitudes and coverage are in use until an altitude field is given 0
// (then until F1 and a new own altitude).
inline bool altitudesInUse(const PanelState& state) { return state.lastAltitudeEntry != 0; }

}  // namespace quadri
