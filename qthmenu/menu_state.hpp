// The program-wide state of the menu edition: one record for the whole run,
// passed by reference to every screen.
#pragma once

#include <cstdint>
#include <string>

#include "editions/edition.hpp"
#include "geometry/types.hpp"

namespace qthmenu {

// The menu edition computes in single precision.
using Edition = editions::MenuEdition;
using Real = Edition::Real;
using Station = geometry::Station<Real>;
using PathSolution = geometry::PathSolution<Real>;

enum class PrintChoice { notAsked, toPrinter, screenOnly };

// The field being typed, as showEntryError needs to know which one to blank.
namespace fields {
inline constexpr int none = 0;
inline constexpr int ownLocator = 1;
inline constexpr int correspondentLocator = 2;
inline constexpr int correspondentLatitude = 3;
inline constexpr int correspondentLongitude = 4;
}  // namespace fields

// Result of the last field check.
namespace entryErrors {
inline constexpr int none = 0;
inline constexpr int badCharacters = -1;  // locator refused, or a coordinate value out of range
inline constexpr int badSeparator = -2;   // a coordinate text without its blanks
}  // namespace entryErrors

inline constexpr std::uint16_t monoVideoSegment = 0xB000;
inline constexpr std::uint16_t colourVideoSegment = 0xB800;

struct MenuState {
    Station ownStation;
    Station correspondent;
    // The typed coordinate texts while they are entered, then the display
    // texts of the centre shown last (own station's, then correspondent's).
    std::string latitudeText;
    std::string longitudeText;
    bool coverageWanted = false;
    PrintChoice printChoice = PrintChoice::notAsked;
    int menuChoice = 0;  // 1-4, the option being carried out
    int entryField = fields::none;
    int entryError = entryErrors::none;
    std::string ownPromptWord = "tuo";
    std::uint16_t videoSegment = 0;  // 0 until the display mode is known to be usable

    // Handed from the correspondent entry to the results screen.
    PathSolution solution;
    Real excessKm = 0;
    // While set, a printer failure leads to the printer-fault screen.
    bool printerRecoveryOn = false;
};

}  // namespace qthmenu
