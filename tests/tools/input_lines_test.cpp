/*
 * Runs single lines of station pairs through parsePairLine and checks the locators, call and
 * altitudes it gives, or the reason it refuses the line. The first test compares a table of lines
 * field by field, and for a refusal only the start of the message. The second closes that gap for
 * locators by comparing the whole message with parseLocator's own.
 */
#include "tools/qthcalc/input_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tools/qthcalc/station_input.hpp"

namespace {

// A line's locators are taken as parseLocator takes them (upper case, every
// length), and a refused one is told with parseLocator's reason.
struct LineCase {
    std::string_view line;
    std::string_view own;
    // The locator in upper case or, when call is true, the call as it was typed.
    std::string_view correspondent;
    bool call;
    int ownAltitude;
    int correspondentAltitude;
    std::string_view error;  // empty: taken
};

// 00010 is read as 10. Y is past X, the last subsquare letter, and S past R. The byte E1 is 'a'
// with its top bit set and ':' comes right after '9' in ASCII, so a loose test for letters or
// digits would let them through.
const LineCase lineCases[] = {
    {"JO22AA IO91WM", "JO22AA", "IO91WM", false, 0, 0, ""},
    {"jo22aa\tio91Wm\r", "JO22AA", "IO91WM", false, 0, 0, ""},
    {"  JO IO91WM01AB  ", "JO", "IO91WM01AB", false, 0, 0, ""},
    {"jo22 io91wm01 00010 9999", "JO22", "IO91WM01", false, 10, 9999, ""},
    {"JO22AA DL1ABC", "JO22AA", "DL1ABC", true, 0, 0, ""},
    {"JO22AA dl1abc/p", "JO22AA", "dl1abc/p", true, 0, 0, ""},
    {"JO22AA DL1ABC 10 10", "", "", false, 0, 0, "altitudes need the correspondent's locator, not a call"},
    {"JO22A IO91WM", "", "", false, 0, 0, "own "},
    {"SS22AA IO91WM", "", "", false, 0, 0, "own "},
    {"JO22AA IO91W", "", "", false, 0, 0, "correspondent "},
    {"JO22AA IO91WM0", "", "", false, 0, 0, "correspondent "},
    {"DL1ABC IO91WM", "", "", false, 0, 0, "own "},
    {"JO22AY IO91WM", "", "", false, 0, 0, "own "},
    {"JO22A\xE1 IO91WM", "", "", false, 0, 0, "own "},
    {"JO22AA IO91WM01AY", "", "", false, 0, 0, "correspondent "},
    {"JO22AA IO91WM0:AX", "", "", false, 0, 0, "correspondent "},
    {"JO22AA IO91WM 10 x", "", "", false, 0, 0, "correspondent altitude 'x': whole metres from 0 to 9999"},
};

TEST(QthcalcInputLines, LinesGiveTheirLocatorsOrTheReasonOfARefusal) {
    for (const LineCase& c : lineCases) {
        const qthcalc::PairLine pair = qthcalc::parsePairLine(c.line, false);
        EXPECT_FALSE(pair.skipped) << c.line;
        if (!c.error.empty()) {
            // Only the start is compared, so "own " checks which side was blamed and not why. The
            // other columns are not read for a refused line.
            EXPECT_EQ(pair.error.substr(0, c.error.size()), c.error) << c.line;
            continue;
        }
        EXPECT_EQ(pair.error, "") << c.line;
        EXPECT_EQ(pair.own.view(), c.own) << c.line;
        EXPECT_EQ(pair.correspondentIsCall ? pair.call : pair.correspondent.view(), c.correspondent) << c.line;
        EXPECT_EQ(pair.correspondentIsCall, c.call) << c.line;
        EXPECT_EQ(pair.ownAltitudeM, c.ownAltitude) << c.line;
        EXPECT_EQ(pair.correspondentAltitudeM, c.correspondentAltitude) << c.line;
    }
}

TEST(QthcalcInputLines, ARefusedLocatorIsToldAsTheCommandLineTellsIt) {
    const struct {
        std::string_view line;
        std::string_view side;
        std::string_view locator;
    } refusals[] = {{"JO22A IO91WM", "own ", "JO22A"},
                    {"jo2zaa IO91WM", "own ", "jo2zaa"},
                    {"JO22AA IO91WM0X", "correspondent ", "IO91WM0X"},
                    {"JO22AA 12", "correspondent ", "12"}};
    for (const auto& r : refusals) {
        const qthcalc::PairLine pair = qthcalc::parsePairLine(r.line, false);
        // The expected reason comes from parseLocator itself, so rewording it there does not break
        // this test.
        EXPECT_EQ(pair.error, std::string(r.side) + qthcalc::parseLocator(r.locator).error) << r.line;
    }
}

}  // namespace
