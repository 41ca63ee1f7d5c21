// The country-file readers over small files of their own: every field and
// override taken with its sense (longitudes and UTC offsets turned to east
// positive), and every kind of damage named with its line.
#include <gtest/gtest.h>

#include <string>

#include "cty/cty_reader.hpp"
#include "cty/dxcc_numbers.hpp"
#include "tests/cty/debian_country_file.hpp"

namespace {

// Two entities, one of the WAE list, with every kind of override and a
// prefix listed by both (the WAE entity must keep it).
const std::string small =
    "Scotland:                 14:  27:  EU:   56.82:     4.18:     0.0:  GM:\n"
    "    GM,MM,=GB2WG,\n"
    "    GM9<60.1/1.2>{AF}~-3.5~,=GM4ABC(40)[90];\n"
    "Shetland Islands:         14:  27:  EU:   60.50:     1.50:     0.0:  *GM/s:\r\n"
    "    =GB2WG;\r\n"
    "Japan:                    25:  45:  AS:   36.40:  -138.38:    -9.0:  JA:\n"
    "    ja;\n";

// Follows one small file through to the sorted lists. Entities keep the order of the file, while
// prefixes and whole calls each form a list of their own that points back to an entity by index.
TEST(CountryFileReader, TakesEntitiesPrefixesCallsAndOverrides) {
    const cty::CountryFileRead read = cty::readCountryFile(small);
    ASSERT_TRUE(read.ok) << read.error;
    const cty::CountryFile& file = read.file;
    ASSERT_EQ(file.entities.size(), 3u);
    const cty::Entity& scotland = file.entities[0];
    EXPECT_EQ(scotland.name, "Scotland");
    EXPECT_EQ(scotland.cqZone, 14);
    EXPECT_EQ(scotland.ituZone, 27);
    EXPECT_EQ(scotland.continent, "EU");
    EXPECT_DOUBLE_EQ(scotland.latitude, 56.82);
    EXPECT_DOUBLE_EQ(scotland.longitude, -4.18);  // 4.18 west in the file
    EXPECT_FALSE(scotland.waeOnly);
    const cty::Entity& shetland = file.entities[1];
    // The '*' before the primary prefix becomes this flag and is not part of the stored "GM/s".
    // The line also ends in CR LF, which must leave nothing behind in the fields.
    EXPECT_TRUE(shetland.waeOnly);
    EXPECT_EQ(shetland.primaryPrefix, "GM/s");
    const cty::Entity& japan = file.entities[2];
    EXPECT_DOUBLE_EQ(japan.longitude, 138.38);
    EXPECT_DOUBLE_EQ(japan.utcOffset, 9.0);  // -9.0 in the file: nine hours ahead of UTC

    ASSERT_EQ(file.prefixes.size(), 4u);  // sorted: GM, GM9, JA (upper case), MM
    EXPECT_EQ(file.prefixes[0].text, "GM");
    EXPECT_EQ(file.prefixes[2].text, "JA");
    const cty::Overrides& gm9 = file.prefixes[1].overrides;
    EXPECT_TRUE(gm9.hasPoint);
    EXPECT_DOUBLE_EQ(gm9.latitude, 60.1);
    EXPECT_DOUBLE_EQ(gm9.longitude, -1.2);
    EXPECT_EQ(gm9.continent, "AF");
    EXPECT_TRUE(gm9.hasUtcOffset);
    EXPECT_DOUBLE_EQ(gm9.utcOffset, 3.5);
    // Zero means no zone override, so the entity's own zone applies; a real CQ zone is at least 1.
    EXPECT_EQ(gm9.cqZone, 0);
    // The length of GM9, the longest prefix in the file; whole calls such as GM4ABC do not count
    // towards it.
    EXPECT_EQ(file.longestPrefix, 3u);

    ASSERT_EQ(file.calls.size(), 2u);  // GB2WG once, GM4ABC
    EXPECT_EQ(file.calls[0].text, "GB2WG");
    EXPECT_EQ(file.calls[0].entity, 1u);  // Shetland's, though Scotland lists it first
    EXPECT_EQ(file.calls[1].overrides.cqZone, 40);
    EXPECT_EQ(file.calls[1].overrides.ituZone, 90);
}

// The reader has to carry an unfinished line from one feed to the next. Pieces of one byte split
// every field, every override and the CR LF pairs.
TEST(CountryFileReader, GivesTheSameFileInPiecesOfAnySize) {
    const cty::CountryFileRead whole = cty::readCountryFile(small);
    ASSERT_TRUE(whole.ok);
    for (std::size_t piece : {1u, 2u, 7u, 64u}) {
        cty::CountryFileReader reader;
        // substr shortens the last piece when fewer than piece bytes remain.
        for (std::size_t at = 0; at < small.size(); at += piece) reader.feed(std::string_view(small).substr(at, piece));
        // finish closes the input and gives the result, so it comes after the last feed.
        const cty::CountryFileRead read = reader.finish();
        ASSERT_TRUE(read.ok) << piece;
        EXPECT_EQ(read.file.prefixes.size(), whole.file.prefixes.size()) << piece;
        EXPECT_EQ(read.file.calls.size(), whole.file.calls.size()) << piece;
        EXPECT_EQ(read.file.entities.back().name, "Japan") << piece;
    }
}

const std::string germany = "Germany: 14: 28: EU: 51.00: -10.00: -1.0: DL:\n";

struct Damage {
    std::string file;
    std::size_t line;
    std::string says;  // a piece of the message
};

TEST(CountryFileReader, NamesTheLineOfEveryDamage) {
    const Damage damages[] = {
        {"", 0, "no entity"},
        {"\n\n  \n", 0, "no entity"},
        {"Germany: 14: 28: EU: 51.00: -10.00: -1.0:\n    DL;\n", 1, "eight fields"},
        {"Germany: 41: 28: EU: 51.00: -10.00: -1.0: DL:\n    DL;\n", 1, "CQ zone"},
        {"Germany: 14: 0: EU: 51.00: -10.00: -1.0: DL:\n    DL;\n", 1, "ITU zone"},
        {"Germany: 14: 28: XX: 51.00: -10.00: -1.0: DL:\n    DL;\n", 1, "continent"},
        {"Germany: 14: 28: EU: 91.00: -10.00: -1.0: DL:\n    DL;\n", 1, "latitude"},
        {"Germany: 14: 28: EU: 51.00: -1e1: -1.0: DL:\n    DL;\n", 1, "longitude"},
        {"Germany: 14: 28: EU: 51.00: -10.00: 16: DL:\n    DL;\n", 1, "UTC offset"},
        {"Germany: 14: 28: EU: 51.00: -10.00: -1.0: :\n    DL;\n", 1, "primary prefix"},
        {"Germany: 14: 28: EU: 51.00: -10.00: -1.0: DL: x\n    DL;\n", 1, "after the eighth"},
        {"    DL;\n" + germany, 1, "before the first entity"},
        {germany + "    DL;\n    DK;\n", 3, "after the list of Germany"},
        {germany + "    DL,\n" + germany, 3, "not ended by ';'"},
        {germany + "    DL,DK\n", 2, "not ended by ';'"},
        {germany + "    DL,,DK;\n", 2, "empty prefix"},
        {germany + "    DL; DK\n", 2, "after the ';'"},
        {germany + "    D-L;\n", 2, "unknown mark"},
        {germany + "    =;\n", 2, "a prefix of 1 to"},
        {germany + "    DL(14;\n", 2, "not closed by ')'"},
        {germany + "    DL(14)(15);\n", 2, "twice"},
        {germany + "    DL(99);\n", 2, "bad override"},
        {germany + "    DL<51/>;\n", 2, "bad override"},
        {germany + "    DL{E};\n", 2, "bad override"},
        {germany + "    DL~x~;\n", 2, "bad override"},
        {germany + "    " + std::string(40, 'D') + ";\n", 2, "a prefix of 1 to"},
        {germany + "    DL" + std::string(5000, ' ') + ";\n", 2, "longer than"},
        {germany + std::string("    D\0L;\n", 9), 2, "NUL"},
        {germany + "    DL;\nBad\x1b[2JLand: 14: 28: EU: 51.00: -10.00: -1.0: DA:\n    DA;\n", 3, "control byte"},
        {"Bad\tLand: 14: 28: EU: 51.00: -10.00: -1.0: DL:\n    DL;\n", 1, "control byte in the entity name 'Bad?Land'"},
        {"1A,Sov Mil Order of Malta,246,EU,15,28,41.90,-12.43,-1.0,1A;\n", 1, "CSV form"},
    };
    // EXPECT lets every case run even when an earlier one fails.
    for (const Damage& damage : damages) {
        const cty::CountryFileRead read = cty::readCountryFile(damage.file);
        EXPECT_FALSE(read.ok) << damage.file;
        EXPECT_EQ(read.line, damage.line) << damage.file << read.error;
        EXPECT_NE(read.error.find(damage.says), std::string::npos) << read.error;
        if (damage.line != 0) {
            // rfind with position 0 can match only at the very start, so this checks that the
            // message begins with the line number.
            EXPECT_EQ(read.error.rfind("line " + std::to_string(damage.line) + ": ", 0), 0u) << read.error;
        }
    }
}

TEST(CountryFileReader, RefusesMoreEntitiesThanItsBound) {
    std::string many;
    for (std::size_t i = 0; i <= cty::maxEntities; ++i) many += germany + "    DL;\n";
    const cty::CountryFileRead read = cty::readCountryFile(many);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.line, 2 * cty::maxEntities + 1);
    EXPECT_NE(read.error.find("more than"), std::string::npos);
}

// Only the first and third columns count. The input mixes CR LF, an empty line that is skipped, a
// line of over 100000 characters, which must not meet the line limit of the country file, and a
// last line with no line end.
TEST(DxccNumberReader, TakesThePrefixAndNumberOfEachLine) {
    const cty::DxccNumbersRead read = cty::readDxccNumbers(
        "DL,Fed. Rep. of Germany,230,EU,14,28,51.00,-10.00,-1.0,DA DB DL;\r\n\n"
        "*GM/s,Shetland Islands,279,EU,14,27,60.50,1.50,0.0,=GB2WG " +
        std::string(100000, 'X') +
        ";\n"
        "EA8,Canary Islands,29,AF,33,36,28.32,15.85,0.0,EA8");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.numbers.size(), 3u);
    // The '*' stays here, while the country-file reader strips it from primaryPrefix, so matching
    // the two has to allow for the mark.
    EXPECT_EQ(read.numbers[1].primaryPrefix, "*GM/s");
    EXPECT_EQ(read.numbers[1].dxcc, 279);
    EXPECT_EQ(read.numbers[2].dxcc, 29);

    // One bad number fails the whole read, and the message names its line.
    const cty::DxccNumbersRead bad = cty::readDxccNumbers("DL,Germany,230,EU\nEA8,Canary,x29,AF\n");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.error, "line 2: the DXCC number is not a number from 1 to 999");
    // A line in the colon form has no comma-separated number, so a country file given in place of
    // the CSV is refused.
    EXPECT_FALSE(cty::readDxccNumbers("Germany: 14: 28: EU: 51.00: -10.00: -1.0: DL:\n").ok);
}

// Ties both readers together through the loader. The counts are loose lower bounds, so the file
// can grow without breaking the test. A number of 0 would mean an entity that found no line in the
// CSV.
TEST(CountryFileReader, ReadsDebiansFileWithANumberForEveryEntity) {
    RBP_NEED_DEBIAN_COUNTRY_FILE();
    const cty::LoadedCountryFile& loaded = cty_test::debianFile();
    EXPECT_TRUE(loaded.numbered);
    EXPECT_GT(loaded.file.entities.size(), 300u);
    EXPECT_GT(loaded.file.calls.size(), 10000u);
    for (const cty::Entity& entity : loaded.file.entities) EXPECT_GT(entity.dxcc, 0) << entity.name;
}

}  // namespace
