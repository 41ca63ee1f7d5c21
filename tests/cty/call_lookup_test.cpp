// The lookup rules, once, as a table of calls over Debian's country file:
// what each call must give and why. The entities and zones were read from
// the file by hand.
#include <gtest/gtest.h>

#include <string>

#include "cty/call_lookup.hpp"
#include "cty/cty_reader.hpp"
#include "tests/cty/debian_country_file.hpp"

namespace {

using cty::CallOutcome;

// One row of the table below. A matched entry that begins with '=' is a call listed whole; without
// it, the entry is a prefix.
struct Case {
    const char* call;
    const char* entity;   // the name in the file
    const char* matched;  // the entry that decided
    int cq;
    int itu;
    const char* why;
};

// A digit after the slash replaces the digit of the call before the prefix search: UA3ABC/0 is
// looked up as UA0ABC and gives UA0A, and W1ABC/6 as W6ABC gives W6. Whole calls come before the
// dropping of marks, or SV2ASP/A would end as plain Greece. KG4 counts as a prefix only with
// exactly two letters after it or as a part of its own, so KG4ABC falls back to the shorter K
// unless the call is listed whole.
const Case rules[] = {
    {"DL1ABC", "Fed. Rep. of Germany", "DL", 14, 28, "a plain call: its prefix"},
    {"dl1abc", "Fed. Rep. of Germany", "DL", 14, 28, "lower case is the same call"},
    {"EA8/DL1ABC", "Canary Islands", "EA8", 33, 36, "a prefix before the slash decides"},
    {"DL1ABC/EA8", "Canary Islands", "EA8", 33, 36, "a prefix after the slash decides: the shorter part"},
    {"KH6/W1ABC", "Hawaii", "KH6", 31, 61, "a prefix before the slash"},
    {"DL1ABC/P", "Fed. Rep. of Germany", "DL", 14, 28, "/P is dropped"},
    {"DL1ABC/M", "Fed. Rep. of Germany", "DL", 14, 28, "/M is dropped, though M is England's prefix"},
    {"DL1ABC/QRP", "Fed. Rep. of Germany", "DL", 14, 28, "/QRP is dropped"},
    {"EA8/DL1ABC/P", "Canary Islands", "EA8", 33, 36, "a prefix and a mark together"},
    {"M0ABC/A", "England", "M", 14, 27, "/A is dropped"},
    {"W1ABC", "United States of America", "W", 5, 8, "the entity's zones"},
    {"W1ABC/6", "United States of America", "W6", 3, 6, "a digit after the slash: the sixth call area's zones"},
    {"UA3ABC", "European Russia", "U", 16, 29, "U alone is European Russia"},
    {"UA3ABC/9", "Asiatic Russia", "UA9", 17, 30, "a call area that is another entity"},
    {"UA3ABC/0", "Asiatic Russia", "UA0A", 18, 32, "a call area, then the longest prefix of the moved call"},
    {"G8ERJ", "United States of America", "=G8ERJ", 5, 8, "a call listed whole"},
    {"G8ERJ/P", "United States of America", "=G8ERJ", 5, 8, "a listed call with a mark dropped"},
    {"G8ERK", "England", "G", 14, 27, "a listed call catches no other call of its start"},
    {"G8ERJA", "England", "G", 14, 27, "nor a longer one"},
    {"KG4AB", "Guantanamo Bay", "KG4", 8, 11, "KG4 and two letters: Guantanamo"},
    {"KG4ABC", "United States of America", "K", 5, 8, "KG4 and three letters: the United States"},
    {"KG4A", "United States of America", "K", 5, 8, "KG4 and one letter: the United States"},
    {"KG4AC", "Guantanamo Bay", "=KG4AC", 8, 11, "a Guantanamo call listed whole"},
    {"KG4DFX", "United States of America", "=KG4DFX", 5, 8, "a United States KG4 call listed whole"},
    {"W1ABC/KG4", "Guantanamo Bay", "KG4", 8, 11, "KG4 as a prefix part is Guantanamo"},
    {"N2NL/MM", "United States of America", "=N2NL/MM", 7, 8, "a listed /MM call has its entity and CQ zone"},
    {"SV2ASP/A", "Mount Athos", "=SV2ASP/A", 20, 28, "a listed call with /A, which the mark rule would drop"},
    {"SV2ABC/A", "Greece", "SV", 20, 28, "an unlisted one: /A dropped"},
    {"GB2WG", "Shetland Islands", "=GB2WG", 14, 27, "listed by Scotland and Shetland: the WAE entity"},
    {"4U1VIC", "Vienna Intl Ctr", "=4U1VIC", 15, 28, "an entity of the WAE list only"},
    {"VP2E/DL1ABC", "Anguilla", "VP2E", 8, 11, "a four-character prefix"},
};

// Runs the whole table against the installed file, so a change in that file's zones or entries can
// fail a row without any change in the lookup.
TEST(CallLookup, FollowsTheRulesOfContestLoggers) {
    RBP_NEED_DEBIAN_COUNTRY_FILE();
    const cty::CountryFile& file = cty_test::debianFile().file;
    // EXPECT keeps the loop going after a failure, and the call with its rule in the message tells
    // which row failed.
    for (const Case& c : rules) {
        const cty::CallEntity found = cty::lookupCall(file, c.call);
        EXPECT_EQ(found.outcome, CallOutcome::found) << c.call << ": " << found.reason;
        EXPECT_EQ(found.name, c.entity) << c.call << ": " << c.why;
        EXPECT_EQ(found.matched, c.matched) << c.call << ": " << c.why;
        EXPECT_EQ(found.cqZone, c.cq) << c.call << ": " << c.why;
        EXPECT_EQ(found.ituZone, c.itu) << c.call << ": " << c.why;
    }
}

// Checks the fields the table leaves out. Longitudes are east positive and offsets are hours ahead
// of UTC, so Hawaii gives -157.48 and -10.0.
TEST(CallLookup, GivesTheEntitysFactsWithItsNumber) {
    RBP_NEED_DEBIAN_COUNTRY_FILE();
    const cty::CountryFile& file = cty_test::debianFile().file;
    const cty::CallEntity canary = cty::lookupCall(file, "EA8/DL1ABC");
    // The call comes back whole, slash and all, though only the EA8 part decided the entity.
    EXPECT_EQ(canary.call, "EA8/DL1ABC");
    EXPECT_EQ(canary.dxcc, 29);
    EXPECT_EQ(canary.continent, "AF");
    EXPECT_EQ(canary.primaryPrefix, "EA8");
    EXPECT_DOUBLE_EQ(canary.latitude, 28.32);
    EXPECT_DOUBLE_EQ(canary.longitude, -15.85);
    EXPECT_DOUBLE_EQ(canary.utcOffset, 0.0);
    const cty::CallEntity hawaii = cty::lookupCall(file, "KH6ABC");
    EXPECT_EQ(hawaii.dxcc, 110);
    EXPECT_DOUBLE_EQ(hawaii.longitude, -157.48);
    EXPECT_DOUBLE_EQ(hawaii.utcOffset, -10.0);
    const cty::CallEntity shetland = cty::lookupCall(file, "GB2WG");
    EXPECT_TRUE(shetland.waeOnly);
    EXPECT_EQ(shetland.dxcc, 279);  // the file gives a WAE entity its DXCC entity's number
    // The number follows the two-letter KG4 rule: it is Guantanamo's, not that of the United
    // States.
    EXPECT_EQ(cty::lookupCall(file, "KG4AB").dxcc, 105);
}

// Separates three kinds of failure: a call at sea or in the air, a well-formed call whose start
// matches no entry (QQ1ABC), and text that is no call at all, such as an empty part around a
// slash, a hyphen or digits alone. DL1ABC/MM has a known prefix and still gets no entity, unlike
// N2NL/MM in the table above, which the file lists whole.
TEST(CallLookup, SaysWhyACallHasNoEntity) {
    RBP_NEED_DEBIAN_COUNTRY_FILE();
    const cty::CountryFile& file = cty_test::debianFile().file;
    const struct {
        const char* call;
        CallOutcome outcome;
    } cases[] = {
        {"DL1ABC/MM", CallOutcome::maritimeMobile},
        {"EA8/DL1ABC/MM", CallOutcome::maritimeMobile},
        {"W1ABC/AM", CallOutcome::aeronauticalMobile},
        {"QQ1ABC", CallOutcome::unknown},
        {"", CallOutcome::notACall},
        {"DL1ABC//P", CallOutcome::notACall},
        {"/DL1ABC", CallOutcome::notACall},
        {"DL1ABC/", CallOutcome::notACall},
        {"DL-1ABC", CallOutcome::notACall},
        {"1234", CallOutcome::notACall},
        {"DL1ABCDEFGHIJKLMNOPQRSTUVW", CallOutcome::notACall},
    };
    for (const auto& c : cases) {
        const cty::CallEntity found = cty::lookupCall(file, c.call);
        EXPECT_EQ(found.outcome, c.outcome) << c.call;
        // Each failure must carry a reason and leave the name empty, so a caller can show the one
        // and never takes the other for a result.
        EXPECT_FALSE(found.reason.empty()) << c.call;
        EXPECT_TRUE(found.name.empty()) << c.call;
    }
    // The reason has to name the cause in words, not just be present.
    EXPECT_NE(cty::lookupCall(file, "DL1ABC/MM").reason.find("maritime mobile"), std::string::npos);
}

// The overrides the Debian file does not use: a point, a continent and a
// UTC offset of a prefix of its own.
TEST(CallLookup, TakesEveryOverrideOfTheDecidingEntry) {
    // The file counts west longitudes and hours behind UTC as positive, so 1.2 and -3.5 must come
    // out as -1.2 and 3.5.
    const cty::CountryFileRead read = cty::readCountryFile(
        "Scotland:                 14:  27:  EU:   56.82:     4.18:     0.0:  GM:\n"
        "    GM,GM9<60.1/1.2>{AF}~-3.5~(40)[90];\n");
    ASSERT_TRUE(read.ok) << read.error;
    // GM4ABC starts with GM but not GM9, so it shows the entity's own values, untouched by the
    // overrides of the other entry.
    const cty::CallEntity plain = cty::lookupCall(read.file, "GM4ABC");
    EXPECT_EQ(plain.cqZone, 14);
    EXPECT_DOUBLE_EQ(plain.longitude, -4.18);
    // GM and GM9 both fit this call. The longer one decides, and its overrides replace the zones,
    // continent, point and offset, while the name still comes from the entity.
    const cty::CallEntity moved = cty::lookupCall(read.file, "GM9ABC");
    EXPECT_EQ(moved.name, "Scotland");
    EXPECT_EQ(moved.cqZone, 40);
    EXPECT_EQ(moved.ituZone, 90);
    EXPECT_EQ(moved.continent, "AF");
    EXPECT_DOUBLE_EQ(moved.latitude, 60.1);
    EXPECT_DOUBLE_EQ(moved.longitude, -1.2);
    EXPECT_DOUBLE_EQ(moved.utcOffset, 3.5);
    // Numbers come from a separate CSV that readCountryFile is not given, so 0 stands for no
    // number.
    EXPECT_EQ(moved.dxcc, 0);  // no cty.csv
}

}  // namespace
