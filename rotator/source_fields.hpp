// Checks shared by the readers of the programs that give targets: what a
// call sign, a locator and a short name may hold, and numbers as text. A
// field that fails them makes its datagram unreadable, so that nothing a
// peer sends reaches a terminal or the rotator unchecked.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rotator {

inline constexpr std::size_t maxCallLength = 16;
inline constexpr std::size_t maxNameLength = 64;

// Letters, digits and '/', 1 to 16 of them, with at least one letter and
// one digit ("K1ABC", "PJ4/K1ABC", "IK2XYZ/P"). Upper-cased.
std::optional<std::string> checkedCall(std::string_view text);

// A Maidenhead locator of 2, 4, 6 or 8 characters ("JN", "JN45", "JN45FO",
// "JN45FO12"). Upper-cased. "RR73" is a sign-off, not a square.
std::optional<std::string> checkedGrid(std::string_view text);

// Printable ASCII only, up to maxNameLength bytes (an instance's or a
// rotor's name, shown back to the user).
bool printableName(std::string_view text);

// A decimal within lowest..highest, blanks around it allowed.
std::optional<double> checkedDegrees(std::string_view text, double lowest, double highest);

}  // namespace rotator
