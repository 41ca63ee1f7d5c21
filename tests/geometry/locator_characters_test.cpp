// The characters every locator field and qthcalc take, over all 256 codes.
#include "geometry/locator_characters.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LocatorCharacters, FieldsTakeLettersAndDigitsOnlyAndUpperCaseOnlyLetters) {
    std::string taken, raised;
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<unsigned char>(code);
        if (geometry::isLocatorCharacter(c)) taken.push_back(static_cast<char>(c));
        if (geometry::upperCase(c) != c) raised.push_back(static_cast<char>(geometry::upperCase(c)));
        // Bytes above 127 (a UTF-8 key, a CP437 letter such as "è") are
        // neither taken nor changed, also when they arrive as a signed char.
        if (code > 127) {
            EXPECT_EQ(geometry::upperCase(static_cast<char>(c)), static_cast<char>(c)) << code;
        }
    }
    EXPECT_EQ(taken, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(raised, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_TRUE(geometry::isDigit('0') && geometry::isDigit('9'));
    EXPECT_FALSE(geometry::isDigit('/') || geometry::isDigit(':') || geometry::isDigit('O'));
}

}  // namespace
