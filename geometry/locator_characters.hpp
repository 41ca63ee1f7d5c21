// The characters a locator or a typed coordinate is written with, judged by
// their codes (the letters and digits of the PC character set agree with
// ASCII). The entry fields of both programs and qthcalc's input use these,
// so that every one of them takes the same characters.
#pragma once

namespace geometry {

constexpr bool isDigit(unsigned char code) { return code >= '0' && code <= '9'; }

// What a locator field takes before the check: a digit or a letter of
// either case (codes 48-57, 65-90 and 97-122). Which character may stand
// at which position is checkLocator's to say.
constexpr bool isLocatorCharacter(unsigned char code) {
    return isDigit(code) || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

// The upper case of a-z; every other code stays as it is.
constexpr unsigned char upperCase(unsigned char code) {
    return code >= 'a' && code <= 'z' ? static_cast<unsigned char>(code - ('a' - 'A')) : code;
}
constexpr char upperCase(char character) { return static_cast<char>(upperCase(static_cast<unsigned char>(character))); }

}  // namespace geometry
