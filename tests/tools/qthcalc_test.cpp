// qthcalc on one pair, one locator or one point, and its command line.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "editions/licence_notice.hpp"
#include "editions/project_version.hpp"
#include "fake_io.hpp"
#include "geometry/great_circle.hpp"
#include "geometry/locator.hpp"

namespace {

using qthcalc_test::FakeStreams;
using qthcalc_test::split;

// The text is parsed directly as R, so the shortest text of a float gives back that same float;
// going through double could round twice. Parsing stops at the first character that does not
// belong to the number. Text that holds no number leaves value at zero, because from_chars does
// not touch it then.
template <class R>
R readBack(const std::string& text) {
    R value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(QthcalcText, ShowsThePathInTheProgramsTerms) {
    FakeStreams s;
    EXPECT_EQ(s.run({"jo22aa", "io91wm"}), 0);
    // The whole output is compared, so an extra line fails too: without altitudes there must be no
    // horizon lines. The locators are typed in lower case and shown in upper case. The second own
    // azimuth is the first one turned by 180 degrees.
    EXPECT_EQ(s.output,
              "Locator Proprio           JO22AA   52\u00B0 1'15\" N   4\u00B0 2'30\" E\n"
              "Locator Corrispondente    IO91WM   51\u00B031'15\" N   0\u00B0 7'30\" W\n"
              "QRB                       292 Km\n"
              "Azimut Proprio            260.7\u00B0/ 80.7\u00B0\n"
              "Azimut Corrispondente     77.4\u00B0\n");
    EXPECT_EQ(s.error, "");
}

TEST(QthcalcText, CaseAndVerdictTextsOfEachEdition) {
    struct Case {
        std::vector<std::string_view> args;
        const char* expected;  // a line of the output
        const char* absent;    // a line that must not appear
    };
    // Horizons of 9999 metres reach 412 km each, together far more than the 292 km path, so the
    // verdict is optical range. With 1 metre they reach 4.12 km each, which leaves 283.76, shown
    // as 284. An own altitude of 0 must leave out the own horizon line, and a correspondent
    // altitude of 0 the stretch out of cover. Due south, the turned azimuth is written as 360.0,
    // not 0.0, while the correspondent's azimuth is 0.0. AD27AX is the exact antipode of JO22AA.
    const Case cases[] = {
        {{"JO22AA", "JO22AA", "10", "10"}, "QRB                       1 Km\nMedesimo Locator\n", "Orizzonte"},
        {{"--edition=menu", "JO22AA", "AD27AX"},
         "QRB                       20015 Km\nAntipodi !  Massimo DX !\n",
         "Azimut"},
        {{"JO22AA", "AD27AX"}, "\nAntipodi !\n", "Massimo"},
        {{"--edition=menu", "JO22AA", "IO91WM", "9999", "9999"},
         "Orizzonte Corrispondente  412 Km\nPORTATA OTTICA !\n",
         "Tratta"},
        {{"JO22AA", "IO91WM", "9999", "9999"}, "\nPortata Ottica !\n", "PORTATA"},
        {{"JO22AA", "IO91WM", "1", "1"},
         "Orizzonte Proprio         4 Km\nOrizzonte Corrispondente  4 Km\n"
         "Tratta Fuori Copertura : 284 Km\n",
         "Portata"},
        {{"JO22AA", "IO91WM", "0", "100"}, "Orizzonte Corrispondente  41 Km\n", "Orizzonte Proprio"},
        {{"JO22AA", "IO91WM", "100", "0"}, "Orizzonte Proprio         41 Km\n", "Tratta"},
        {{"--edition=menu", "JO22AA", "JO21AA"},
         "Azimut Proprio            180.0\u00B0/360.0\u00B0\n"
         "Azimut Corrispondente     0.0\u00B0\n",
         "Orizzonte"},
    };
    for (const Case& c : cases) {
        FakeStreams s;
        EXPECT_EQ(s.run(c.args), 0) << c.expected;
        // The whole output is streamed on failure, because the expected text may span several
        // lines and the mismatch can lie in either of them.
        EXPECT_NE(s.output.find(c.expected), std::string::npos) << s.output;
        EXPECT_EQ(s.output.find(c.absent), std::string::npos) << s.output;
    }
}

TEST(QthcalcTsv, ColumnsHoldTheStoredValuesOfTheEdition) {
    FakeStreams s;
    ASSERT_EQ(s.run({"--format=tsv", "--edition=menu", "JO22AA", "IO91WM", "100", "102"}), 0);
    const std::vector<std::string> lines = split(s.output, '\n');
    // The size checks are fatal because the lines and columns are indexed below; a short result
    // would otherwise be read out of bounds.
    ASSERT_EQ(lines.size(), 3u);  // header, row, nothing after the last line end
    EXPECT_EQ(lines[0],
              "own\tcorrespondent\tedition\tcase\tqrb_km\town_azimuth\town_azimuth_turned\tcorrespondent_azimuth\t"
              "return_qrb_km\town_horizon_km\tcorrespondent_horizon_km\texcess_km\tin_sight");
    const std::vector<std::string> row = split(lines[1], '\t');
    ASSERT_EQ(row.size(), 13u);
    EXPECT_EQ(row[0], "JO22AA");
    EXPECT_EQ(row[2], "menu");
    EXPECT_EQ(row[3], "ordinary");
    EXPECT_EQ(row[4], "292");

    // Each real reads back to exactly the value the menu edition stores.
    geometry::Station<float> own, correspondent;
    // The expected values are computed here through the geometry functions in single precision,
    // the type behind the menu edition. With double, the exact comparisons below would fail in the
    // last digits.
    const auto a = geometry::decodeLocator<float>("JO22AA");
    const auto b = geometry::decodeLocator<float>("IO91WM");
    own.latitude = a.latitude, own.longitude = a.longitude;
    correspondent.latitude = b.latitude, correspondent.longitude = b.longitude;
    const geometry::PathSolution<float> path = geometry::solvePath(own, correspondent);
    // Exact equality is meant here: a shortest round-trip text that is read back in the same type
    // loses nothing, so no tolerance is needed.
    EXPECT_EQ(readBack<float>(row[5]), path.ownAzimuth);
    EXPECT_EQ(readBack<float>(row[6]), path.ownAzimuthTurned);
    EXPECT_EQ(readBack<float>(row[7]), path.correspondentAzimuth);
    EXPECT_EQ(row[5], "260.66693");  // the shortest text of that float, not of a double
    EXPECT_EQ(row[9], "41.199997");  // 4.12 x 10 stored in single precision
    // The horizons are added in long double and the difference is rounded to float once, at the
    // end. Adding them in float would round the sum first and could change the last bit of the
    // excess.
    const long double horizons = static_cast<long double>(readBack<float>(row[9])) + readBack<float>(row[10]);
    EXPECT_EQ(readBack<float>(row[11]), static_cast<float>(292 - horizons));
    // The horizons are about 41.2 and 41.6 km, so some 209 km of the 292 stay out of reach and the
    // stations are not in sight.
    EXPECT_EQ(row[12], "false");
}

TEST(QthcalcTsv, SpecialCaseLeavesTheMissingValuesEmpty) {
    FakeStreams s;
    ASSERT_EQ(s.run({"--format=tsv", "JO22AA", "AD27AX", "100", "100"}), 0);
    // Altitudes are given, yet an antipodal path gets no horizons, excess or verdict. The empty
    // columns keep their tabs: three azimuths are missing between the two distances and four
    // values after the second, so the row still has 13 columns.
    EXPECT_EQ(split(s.output, '\n')[1], "JO22AA\tAD27AX\tpanel\tantipodes\t20015\t\t\t\t20015\t\t\t\t");
}

TEST(QthcalcJson, OneObjectWithNullForMissingValues) {
    FakeStreams s;
    ASSERT_EQ(s.run({"--format=json", "--edition=menu", "JO22AA", "JO22AA"}), 0);
    // Missing values keep their keys and hold null, so a reader finds the same keys in each
    // object. The same locator counts as 1 km, in the return distance too.
    EXPECT_EQ(s.output,
              "{\"own\":\"JO22AA\",\"correspondent\":\"JO22AA\",\"edition\":\"menu\",\"case\":\"sameLocator\","
              "\"qrb_km\":1,\"own_azimuth\":null,\"own_azimuth_turned\":null,\"correspondent_azimuth\":null,"
              "\"return_qrb_km\":1,\"own_horizon_km\":null,\"correspondent_horizon_km\":null,\"excess_km\":null,"
              "\"in_sight\":null}\n");
    FakeStreams t;
    ASSERT_EQ(t.run({"--format=json", "JO22AA", "IO91WM", "9999", "9999"}), 0);
    // The default edition writes the azimuth with the digits of a double, where the menu edition's
    // float has 260.66693.
    EXPECT_NE(t.output.find("\"qrb_km\":292,\"own_azimuth\":260.66694600107866,"), std::string::npos) << t.output;
    EXPECT_NE(t.output.find("\"in_sight\":true}\n"), std::string::npos) << t.output;
}

TEST(QthcalcLocation, CentreOfALocatorInEveryFormat) {
    struct Case {
        std::vector<std::string_view> args;
        const char* output;
    };
    // A sub-square is 2.5 minutes high and 5 minutes wide, so its centre lies 1'15" and 2'30" from
    // its edges. For AA00AA that gives -90 + 1/48 = -89.979 and -180 + 1/24 = -179.958. The text
    // format shows the coordinates in both editions' styles side by side, whereas tsv and json use
    // the style of the chosen edition.
    const Case cases[] = {
        {{"--format=tsv", "jo22aa"},
         "locator\tlatitude\tlongitude\tlatitude_text\tlongitude_text\n"
         "JO22AA\t52.020833333333336\t4.041666666666667\t 52\u00B0 1'15\" N\t 4\u00B0 2'30\" E\n"},
        {{"--format=json", "--edition=menu", "JO22AA"},
         "{\"locator\":\"JO22AA\",\"latitude\":52.020832,\"longitude\":4.0416665,"
         "\"latitude_text\":\"52\u00B0 1' 15''N\",\"longitude_text\":\"4\u00B0 2' 30''E\"}\n"},
        {{"AA00AA"},
         "Locator       AA00AA\n"
         "              gradi decimali         qthmenu           quadri\n"
         "Latitudine    -89.97916666666667     89\u00B0 58' 45''S     89\u00B058'45\" S\n"
         "Longitudine   -179.95833333333334    179\u00B0 57' 30''W   179\u00B057'30\" W\n"},
    };
    for (const Case& c : cases) {
        FakeStreams s;
        EXPECT_EQ(s.run(c.args), 0);
        EXPECT_EQ(s.output, c.output);
    }
}

TEST(QthcalcLocate, SnapsAPointToItsSubSquareCentre) {
    struct Case {
        std::vector<std::string_view> args;
        const char* row;  // the tsv row
    };
    // 12 34 56 S is -12.5822, inside the sub-square from -12.5833 to -12.5417 whose centre is
    // -12.5625. Longitude 12 lies exactly on the border between two squares, and the editions
    // differ there: menu takes the eastern one, JJ60AA, and panel the western one, JJ50XA. Leading
    // spaces are part of the expected row: panel writes one before degrees of one or two digits
    // and none before 179, while menu writes one there as well.
    const Case cases[] = {
        {{"--edition=menu", "12 34 56 S", "098 07 06 W"},
         "EH07WK\t-12.5625\t-98.125\t 12\u00B0 33' 45''S\t 98\u00B0 7' 30''W"},
        {{"--edition=menu", "12 34 56 S", "98 07 06 W"},
         "EH07WK\t-12.5625\t-98.125\t 12\u00B0 33' 45''S\t 98\u00B0 7' 30''W"},
        {{"2 34 56 s", "8 07 06 w"}, "II57WK\t-2.5625\t-8.125\t 2\u00B033'45\" S\t 8\u00B0 7'30\" W"},
        {{"-12.34", "-45.67"},
         "GH77DP\t-12.354166666666666\t-45.708333333333336\t 12\u00B021'15\" S\t 45\u00B042'30\" W"},
        {{"--edition=menu", "0", "12"}, "JJ60AA\t0.020833334\t12.041667\t 0\u00B0 1' 15''N\t 12\u00B0 2' 30''E"},
        {{"0", "+12"}, "JJ50XA\t0.020833333333333332\t11.958333333333334\t 0\u00B0 1'15\" N\t 11\u00B057'30\" E"},
        // The pole and the antimeridian belong to the last sub-square, in
        // both forms and both editions.
        {{"90", "180"}, "RR99XX\t89.97916666666667\t179.95833333333334\t 89\u00B058'45\" N\t179\u00B057'30\" E"},
        {{"--edition=menu", "90 00 00 n", "180 00 00 e"},
         "RR99XX\t89.979164\t179.95833\t 89\u00B0 58' 45''N\t 179\u00B0 57' 30''E"},
        {{"-90", "-180"}, "AA00AA\t-89.97916666666667\t-179.95833333333334\t 89\u00B058'45\" S\t179\u00B057'30\" W"},
    };
    for (const Case& c : cases) {
        FakeStreams s;
        // The case's own arguments follow --locate, so an edition option may stand after it, and a
        // coordinate such as -12.34 must be taken as a number although it begins with a dash.
        std::vector<std::string_view> args = {"--format=tsv", "--locate"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(s.run(args), 0) << s.error;
        // Index 1 is the row below the header. Comparing the whole row checks the locator, both
        // numbers and both texts together.
        EXPECT_EQ(split(s.output, '\n')[1], c.row);
    }
}

TEST(QthcalcArguments, RefusedWithAMessageAndStatusTwo) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    // Several cases sit just past a limit: altitude 10000 against 9999, one second more than 180
    // degrees, and 90 degrees with 30 minutes, where the degrees alone would pass but the sum does
    // not. The altitude -5 must be refused as an altitude, not as an unknown option. Forms that a
    // general number parser would take, such as nan, inf and 1e2, are refused as not being
    // numbers.
    const Case cases[] = {
        {{}, "no locator given"},
        {{"--frob"}, "unknown option '--frob'"},
        {{"--edition=double", "JO22AA"}, "unknown edition 'double'"},
        {{"--format=xml", "JO22AA"}, "unknown format 'xml'"},
        {{"--format"}, "--format needs a value"},
        {{"JO22A", "IO91WM"}, "own locator 'JO22A': not a WW Locator"},
        {{"JO22AA", "IO91WY"}, "correspondent locator 'IO91WY'"},
        {{"JO22AA", "IO91WM", "100"}, "altitudes come in pairs"},
        {{"JO22AA", "IO91WM", "10000", "5"}, "own altitude '10000': whole metres from 0 to 9999"},
        {{"JO22AA", "IO91WM", "5", "-5"}, "correspondent altitude '-5'"},
        {{"JO22AA", "IO91WM", "5", "1.5"}, "correspondent altitude '1.5'"},
        {{"JO22AA", "IO91WM", "5", "5", "5"}, "too many arguments"},
        {{"--batch", "JO22AA"}, "takes no locators"},
        {{"--batch", "--locate", "0", "0"}, "do not go together"},
        {{"--locate", "0"}, "needs a latitude and a longitude"},
        {{"--locate", "90.5", "0"}, "latitude '90.5': outside -90 to 90"},
        {{"--locate", "0", "-180.01"}, "longitude '-180.01': outside -180 to 180"},
        {{"--locate", "nan", "0"}, "latitude 'nan': not a number"},
        {{"--locate", "0", "inf"}, "longitude 'inf': not a number"},
        {{"--locate", "1e2", "0"}, "latitude '1e2': not a number"},
        {{"--locate", "12.5x", "0"}, "latitude '12.5x'"},
        {{"--locate", "91 00 00 N", "000 00 00 E"}, "degrees above 90"},
        {{"--locate", "90 30 00 N", "000 00 00 E"}, "latitude '90 30 00 N': degrees above 90 in all"},
        {{"--locate", "00 00 00 N", "180 00 01 W"}, "longitude '180 00 01 W': degrees above 180 in all"},
        {{"--locate", "12 34 56 S", "181 00 00 E"}, "degrees above 180"},
        {{"--locate", "12 34-56 S", "000 00 00 E"}, "separate degrees, minutes, seconds"},
        {{"--locate", "12 34 56 E", "000 00 00 E"}, "end with N or S"},
        {{"--locate", "12 34 5 S", "000 00 00 E"}, "wrong length"},
        {{"--locate", "1a 34 56 S", "000 00 00 E"}, "not digits"},
        // Degrees may drop their leading zeros; minutes and seconds may not,
        // nor may degrees grow a digit.
        {{"--locate", "12 34 56 S", "98 7 06 W"},
         "longitude '98 7 06 W': wrong length (write \"DDD MM SS E\": minutes and seconds with two digits each)"},
        {{"--locate", "123 34 56 S", "98 07 06 W"}, "latitude '123 34 56 S': wrong length"},
        {{"--locate", " 2 34 56 S", "98 07 06 W"}, "latitude ' 2 34 56 S': degrees above 90"},
    };
    for (const Case& c : cases) {
        FakeStreams s;
        // Status 2 stands for a command line that is refused; a run that starts and then fails
        // ends with 1, as in the write tests below.
        EXPECT_EQ(s.run(c.args), 2) << c.message;
        EXPECT_NE(s.error.find(c.message), std::string::npos) << s.error;
        // Nothing may reach standard output, even when the first locator was good and only a later
        // argument is refused.
        EXPECT_EQ(s.output, "");
    }
}

TEST(QthcalcArguments, HostileBytesAreShownEscapedAndCut) {
    FakeStreams s;
    const std::string overlong(100000, 'A');
    // The byte C3 is shown as an escape, but 28 is a plain '(' and stays as it is. The second
    // argument holds a terminal control sequence and a line end.
    EXPECT_EQ(s.run({"JO22\xC3\x28", "\x1B[2J\n"}), 2);
    EXPECT_NE(s.error.find("'JO22\\xC3('"), std::string::npos) << s.error;
    FakeStreams t;
    // The length is given because a view built from the literal alone would end at the zero byte
    // and hold IO91, which is a valid locator.
    EXPECT_EQ(t.run({"JO22AA", std::string_view("IO91\0M", 6)}), 2);
    EXPECT_NE(t.error.find("'IO91\\x00M'"), std::string::npos) << t.error;
    FakeStreams u;
    EXPECT_EQ(u.run({overlong, "JO22AA"}), 2);
    // The argument has 100000 characters, so a message this short proves that the quoted text is
    // cut.
    EXPECT_LT(u.error.size(), 300u);
    for (const FakeStreams* streams : {&s, &t, &u}) {
        // Just printable ASCII and line ends may pass. Where char is signed, bytes from 0x80 up
        // are negative and fail the first comparison; where it is unsigned, they fail the second.
        for (const char c : streams->error) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F));
    }
}

TEST(QthcalcArguments, HelpAndVersion) {
    FakeStreams s;
    EXPECT_EQ(s.run({"--help"}), 0);
    EXPECT_NE(s.output.find("--batch"), std::string::npos);
    EXPECT_EQ(s.output, qthcalc::usageText());
    FakeStreams t;
    // A locator comes first, yet the version is printed and no result for the locator: the option
    // wins wherever it stands.
    EXPECT_EQ(t.run({"JO22AA", "--version"}), 0);
    EXPECT_EQ(t.output,
              "qthcalc " + std::string(editions::projectVersion) + "\n" + std::string(editions::licenceNotice));
}

TEST(QthcalcArguments, UnwritableOutputIsAFailure) {
    FakeStreams s;
    s.failWrites = true;
    EXPECT_EQ(s.run({"JO22AA", "IO91WM"}), 1);
    EXPECT_NE(s.error.find("cannot write"), std::string::npos);
}

// Whatever wrote to standard output, the message names why it failed.
TEST(QthcalcArguments, UnwritableOutputNamesItsCause) {
    struct Case {
        std::vector<std::string_view> args;
        std::string input;
        const char* message;
    };
    // Each case reaches standard output by another way: a single pair, a batch, an ADIF log and a
    // map. The map has its own wording. In the ADIF record, the 4 in the tag is the length of the
    // value that follows, IO91.
    const Case cases[] = {
        {{"JO22AA", "IO91WM"}, "", "qthcalc: cannot write the results to standard output: No space left on device\n"},
        {{"--batch"},
         "JO22AA IO91WM\n",
         "qthcalc: cannot write the results to standard output: No space left on device\n"},
        {{"--adif=-", "--own=JO22AA"},
         "<GRIDSQUARE:4>IO91<EOR>",
         "qthcalc: cannot write the results to standard output: No space left on device\n"},
        {{"--map=-", "JO22AA", "IO91WM"},
         "",
         "qthcalc: cannot write the map to standard output: No space left on device\n"},
    };
    for (const Case& c : cases) {
        FakeStreams s;
        s.input = c.input;
        s.failWrites = true;
        s.writeFailure = "No space left on device";
        EXPECT_EQ(s.run(c.args), 1) << c.args[0];
        // The whole of standard error is compared, so a usage hint or a second message about the
        // same failure would be caught. Naming the case by args[0] needs each case to have at
        // least one argument.
        EXPECT_EQ(s.error, c.message) << c.args[0];
    }
}

}  // namespace
