// qthcalc with locators of every length, the long path and miles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_io.hpp"
#include "tools/qthcalc/output_text.hpp"

namespace {

using qthcalc_test::FakeStreams;

// Text must end in a line end. The search for the previous one starts just before it; otherwise it
// would find the final one and return an empty string. For "a\nb\n" the size is 4 and end is 3,
// the search from 2 finds index 1, and "b\n" is returned. When there is only one line, rfind gives
// npos, and npos + 1 wraps to 0, so the whole text comes back.
std::string lastLine(const std::string& text) {
    const std::size_t end = text.size() - 1;
    return text.substr(text.rfind('\n', end - 1) + 1);
}

TEST(QthcalcLongPath, TextAddsTheLongPathAfterEverythingElse) {
    FakeStreams plain, longPath;
    EXPECT_EQ(plain.run({"JO22AA", "IO91WM", "1", "1"}), 0);
    EXPECT_EQ(longPath.run({"JO22AA", "IO91WM", "1", "1", "--long-path"}), 0);
    // Comparing with the plain run's whole output proves that the option appends two lines and
    // changes nothing before them. The distance is 40030 - 292 = 39738, and the azimuth is the own
    // one turned by half a circle, 260.7 - 180 = 80.7.
    EXPECT_EQ(longPath.output, plain.output +
                                   "QRB Percorso Lungo        39738 Km (40030 Km meno il QRB)\n"
                                   "Azimut Percorso Lungo     80.7\u00B0\n");
    // Special paths have no azimuth, long or short.
    FakeStreams antipodes;
    EXPECT_EQ(antipodes.run({"--long-path", "JO22AA", "AD27AX"}), 0);
    // An antipode is half the circle away, so the long way round is as long as the short one:
    // 40030 - 20015 = 20015. That this is the last line shows that no azimuth line follows it.
    EXPECT_EQ(lastLine(antipodes.output), "QRB Percorso Lungo        20015 Km (40030 Km meno il QRB)\n");
}

TEST(QthcalcLongPath, TableColumnsComeLastInEachUnit) {
    struct Case {
        std::vector<std::string_view> args;
        const char* header;  // tsv header or json keys that must appear
        const char* row;     // the end of the row
    };
    // Miles are converted from the whole kilometres, not from an unrounded path: 292 / 1.609344
    // gives 181.44038813330152 and 39738 / 1.609344 gives 24692.048437127178. The five tabs after
    // 292 in the first row enclose the two horizons, the excess and in_sight, all empty because no
    // altitudes are given. The menu edition's azimuth is the shorter text of a single precision
    // value.
    const Case cases[] = {
        {{"--format=tsv", "--long-path"},
         "\tin_sight\tlong_path_km\tlong_path_azimuth\n",
         "\t292\t\t\t\t\t39738\t80.66694600107866\n"},
        {{"--format=tsv", "--long-path", "--units=mi"},
         "qrb_mi\town_azimuth\town_azimuth_turned\tcorrespondent_azimuth\treturn_qrb_mi\town_horizon_mi\t"
         "correspondent_horizon_mi\texcess_mi\tin_sight\tlong_path_mi\tlong_path_azimuth\n",
         "\t24692.048437127178\t80.66694600107866\n"},
        {{"--format=json", "--long-path", "--units=mi"},
         "\"qrb_mi\":181.44038813330152,",
         ",\"in_sight\":null,\"long_path_mi\":24692.048437127178,\"long_path_azimuth\":80.66694600107866}\n"},
        {{"--format=json", "--edition=menu", "--long-path"},
         "\"qrb_km\":292,",
         ",\"long_path_km\":39738,\"long_path_azimuth\":80.66693}\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> args = c.args;
        args.push_back("JO22AA");
        args.push_back("IO91WM");
        FakeStreams s;
        EXPECT_EQ(s.run(args), 0);
        EXPECT_NE(s.output.find(c.header), std::string::npos) << s.output;
        const std::string row = c.row;
        // Without this fatal check a shorter output would make the subtraction below wrap, and
        // substr would throw instead of reporting a failure.
        ASSERT_GE(s.output.size(), row.size());
        EXPECT_EQ(s.output.substr(s.output.size() - row.size()), row) << s.output;
    }
}

TEST(QthcalcUnits, MilesInEveryDistanceOfTheText) {
    FakeStreams s;
    EXPECT_EQ(s.run({"--units=mi", "JO22AA", "IO91WM", "10", "20"}), 0);
    EXPECT_NE(s.output.find("QRB                       181 mi\n"), std::string::npos) << s.output;
    // The altitudes of 10 and 20 metres give horizons of about 13.0 and 18.4 km, or 8.1 and 11.4
    // miles. What remains of 181.4 miles is 161.9, shown as 162.
    EXPECT_NE(s.output.find("Orizzonte Proprio         8 mi\nOrizzonte Corrispondente  11 mi\n"
                            "Tratta Fuori Copertura : 162 mi\n"),
              std::string::npos)
        << s.output;
    EXPECT_EQ(s.output.find("Km"), std::string::npos);
    FakeStreams km;
    EXPECT_EQ(km.run({"--units=km", "JO22AA", "IO91WM"}), 0);
    EXPECT_NE(km.output.find("QRB                       292 Km\n"), std::string::npos);
}

TEST(QthcalcUnits, BatchTableFollowsTheOptions) {
    FakeStreams s;
    s.input = "JO22AA IO91WM\nJO22 IO91\n";
    EXPECT_EQ(s.run({"--batch", "--format=tsv", "--units=mi", "--long-path"}), 0);
    // The left side searches the header line alone, the right side the whole output. A column name
    // that first turns up in a later row, or that lacks the azimuth column right after it, makes
    // the two positions differ.
    EXPECT_EQ(s.output.substr(0, s.output.find('\n')).find("long_path_mi\tlong_path_azimuth"),
              s.output.find("long_path_mi"));
    EXPECT_NE(s.output.find("\nJO22\tIO91\tpanel\tordinary\t"), std::string::npos) << s.output;
    EXPECT_EQ(s.error, "");
}

TEST(QthcalcPrecision, PathsBetweenLocatorsOfAnyLengthSayTheirPrecision) {
    FakeStreams s;
    EXPECT_EQ(s.run({"jo22", "IO91WM"}), 0);
    // A four-character locator stands for the centre of its square: JO22 spans 52 to 53 degrees
    // north and 4 to 6 east, hence 52.5 and 5. That centre is not the one of JO22AA, so the
    // distance below is 367 and not 292.
    EXPECT_EQ(s.output.substr(0, s.output.find('\n') + 1),
              "Locator Proprio           JO22   52\u00B030' 0\" N   5\u00B0 0' 0\" E  (centro a 4 caratteri)\n");
    EXPECT_NE(s.output.find("QRB                       367 Km\n"), std::string::npos) << s.output;
    FakeStreams same;
    EXPECT_EQ(same.run({"JO22AA01AB", "jo22aa01ab"}), 0);
    EXPECT_NE(same.output.find("Medesimo Locator"), std::string::npos);
    FakeStreams tsv;
    EXPECT_EQ(tsv.run({"--format=tsv", "JO", "IO91WM12AB"}), 0);
    EXPECT_NE(tsv.output.find("\nJO\tIO91WM12AB\tpanel\tordinary\t"), std::string::npos) << tsv.output;
}

TEST(QthcalcPrecision, LocateGivesEachLength) {
    struct Case {
        std::string_view precision;
        const char* locator;
    };
    // The point lies 0.02 degrees above the square's southern edge and 0.04 east of its western
    // edge. Both offsets fall in the first sub-square, A. Each is 4.8 tenths of it, which gives
    // the digit 4, and the remaining 0.8 of a tenth is 19.2 parts of 24, which gives T.
    const Case cases[] = {{"--precision=2", "JO\t"},
                          {"--precision=4", "JO22\t"},
                          {"--precision=6", "JO22AA\t"},
                          {"--precision=8", "JO22AA44\t"},
                          {"--precision=10", "JO22AA44TT\t"}};
    for (const Case& c : cases) {
        FakeStreams s;
        EXPECT_EQ(s.run({"--format=tsv", "--locate", c.precision, "52.02", "4.04"}), 0);
        // The tab is part of the comparison, so a locator that is right but too long, such as
        // JO22AA where JO22 is due, fails.
        EXPECT_EQ(s.output.substr(s.output.find('\n') + 1, std::string(c.locator).size()), c.locator);
    }
    FakeStreams text;
    EXPECT_EQ(text.run({"--locate", "52.02", "4.04", "--precision", "4"}), 0);
    EXPECT_EQ(text.output.substr(0, text.output.find('\n') + 1), "Locator       JO22  (centro a 4 caratteri)\n");
}

TEST(QthcalcPrecision, RefusedOptionsAndLocators) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    // Messages are matched as parts of standard error. A wrong character is told before a wrong
    // length, so a locator of 7 or 12 characters gets the length message because each of its
    // characters fits its place. Characters are quoted as typed, 'y' in lower case, and a control
    // character as its hexadecimal code.
    const Case cases[] = {
        {{"--locate", "--precision=3", "1", "2"}, "unknown precision '3'"},
        {{"--locate", "--precision=12", "1", "2"}, "unknown precision '12'"},
        {{"--locate", "--precision=", "1", "2"}, "unknown precision ''"},
        {{"--precision=4", "JO22AA"}, "--precision goes with --locate"},
        {{"--units=miles", "JO22AA", "IO91WM"}, "unknown units 'miles'"},
        {{"--units"}, "--units needs a value"},
        // The first character out of its place, or else the length, and the
        // forms that are taken.
        {{"XX99ZZ", "IO91WM"},
         "own locator 'XX99ZZ': not a WW Locator: character 1 'X' is not a letter A-R (WW Locators have 2, 4, 6, 8 or "
         "10 characters: JO, JO22, JO22AA, JO22AA01, JO22AA01AB)"},
        {{"JO2A", "IO91WM"}, "own locator 'JO2A': not a WW Locator: character 4 'A' is not a digit ("},
        {{"JO22AA", "io91wy"}, "correspondent locator 'io91wy': not a WW Locator: character 6 'y' is not a letter A-X"},
        {{"JO22AA", "IO91WM0A"}, "locator 'IO91WM0A': not a WW Locator: character 8 'A' is not a digit"},
        {{"JO22AA", "IO91WM00AY"}, "character 10 'Y' is not a letter A-X"},
        {{"JO22AA",
          "IO91WM"
          "0"},
         "locator 'IO91WM0': not a WW Locator: 7 characters ("},
        {{"JO22AA", "IO91WM00AA00"}, "not a WW Locator: 12 characters ("},
        {{"", "IO91WM"}, "own locator '': not a WW Locator: empty ("},
        {{"JO\t2AA", "IO91WM"}, "character 3 '\\x09' is not a digit"},
    };
    for (const Case& c : cases) {
        FakeStreams s;
        EXPECT_EQ(s.run(c.args), 2) << c.message;
        EXPECT_NE(s.error.find(c.message), std::string::npos) << s.error;
        EXPECT_EQ(s.output, "");
    }
}

}  // namespace
