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
enum class EntryField { none, ownLocator, correspondentLocator, correspondentLatitude, correspondentLongitude };

// Result of the last field check.
enum class EntryError {
    none,
    badCharacters,  // locator refused, or a coordinate value out of range
    badSeparator,   // a coordinate text without its blanks
};

// The options of the menu, by the digit that chooses them.
enum class MenuOption {
    none = 0,
    byLocator = 1,
    byCoordinates = 2,
    newOwnLocator = 3,
    end = 4,
};

inline constexpr std::uint16_t monoVideoSegment = 0xB000;
inline constexpr std::uint16_t colourVideoSegment = 0xB800;

struct MenuState {
    Station ownStation;
    Station correspondent;
    // The coordinate texts typed into the correspondent's boxes (option 2).
    std::string typedLatitude;
    std::string typedLongitude;
    // The display texts of the centre shown last: the own station's, then
    // the correspondent's.
    std::string latitudeText;
    std::string longitudeText;
    bool coverageWanted = false;
    PrintChoice printChoice = PrintChoice::notAsked;
    MenuOption menuChoice = MenuOption::none;  // the option being carried out
    EntryField entryField = EntryField::none;
    EntryError entryError = EntryError::none;
    std::string ownPromptWord = "tuo";
    std::uint16_t videoSegment = 0;  // 0 until the display mode is known to be usable
    // Handed from the correspondent entry to the results screen.
    PathSolution solution;
};

}  // namespace qthmenu
