// qthcalc with callsigns, over Debian's country file: the path to the
// entity's point in every form, checked against the great circle computed
// here with plain long double formulas; --call, --cty and RBP_CTY; calls
// in --batch and on the map; --entities; and the answers when a call has
// no entity or no country file can be read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fake_io.hpp"

namespace {

using qthcalc_test::FakeStreams;
using qthcalc_test::split;

// An empty part is found in any text, so an expectation given one would pass whatever the program
// wrote.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The centre of JO22AA, and the great circle on the programs' sphere
// (111.195 km a degree), long double throughout.
constexpr long double ownLatitude = 52.0L + 1.25L / 60;
// A six-character locator's square is 5' wide and 2.5' high, so its centre lies 2.5' east and
// 1.25' north of the south-west corner, here 52° N 4° E.
constexpr long double ownLongitude = 4.0L + 2.5L / 60;

// The reference answer: the short path's length and the bearing at the own end, in degrees
// clockwise from north, from 0 up to 360.
struct GreatCircle {
    long double km;
    long double azimuth;
};

// Solves the spherical triangle with the pole by the law of cosines. Arguments are in degrees,
// north and east positive. The arc cosine loses digits when the points nearly coincide, so this
// serves as a reference only for points well apart, as the entries' are.
GreatCircle greatCircle(long double latitude, long double longitude) {
    const long double rad = std::acos(-1.0L) / 180;
    const long double p1 = ownLatitude * rad, p2 = latitude * rad, dl = (longitude - ownLongitude) * rad;
    const long double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    // Dividing by rad turns the arc into degrees before the scale in km a degree is applied.
    const long double km = std::acos(c) / rad * 111.195L;
    // Both arguments keep their sign, so atan2 finds the right quadrant; a plain arc tangent of
    // the quotient would confuse opposite bearings. The sine of the arc is a common factor of both
    // and cancels.
    long double azimuth = std::atan2(std::sin(dl) * std::cos(p2),
                                     std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) /
                          rad;
    // atan2 answers from -180 to 180 and the program prints a full circle: for the Canary Islands
    // about -140.3 becomes 219.7.
    if (azimuth < 0) azimuth += 360;
    return {km, azimuth};
}

// The json value of a field, as text.
std::string field(const std::string& json, const std::string& name) {
    // The quotes and the colon belong to the search, so "entity" does not stop at
    // "entity_latitude". With several objects in the text the first match counts.
    const std::size_t at = json.find("\"" + name + "\":");
    // A json text keeps its quotes here, so this mark cannot be mistaken for a value, and tests
    // can expect it to show that a field is absent.
    if (at == std::string::npos) return "(missing)";
    // The 3 skips the name's two quotes and the colon: for "dxcc":29 the value starts 4 + 3 = 7
    // characters after the first quote.
    const std::size_t start = at + name.size() + 3;
    // For a text the search for the end begins at its closing quote, so a comma or brace inside it
    // does not cut it short. The text must hold no escaped quote, and a value that is itself a
    // list or an object would be cut at its first comma or brace.
    const std::size_t end = json.find_first_of(",}", json[start] == '"' ? json.find('"', start + 1) : start);
    return json.substr(start, end - start);
}

// The facts are spelled exactly as field() returns them, texts with their quotes and numbers
// without, because they are compared as strings.
struct Entry {
    const char* call;
    const char* entity;
    const char* dxcc;
    // The zones can differ between calls of one entity: G8ERJ expects 5 and 8, W1ABC/6 expects 3
    // and 6, while both share the United States' single point.
    const char* cq;
    const char* itu;
    const char* continent;
    const char* utc;
    long double latitude;  // the file's point, east positive
    long double longitude;
};

// Points and facts read from the file by hand.
const Entry entries[] = {
    {"EA8/DL1ABC", "\"Canary Islands\"", "29", "33", "36", "\"AF\"", "0", 28.32L, -15.85L},
    {"G8ERJ", "\"United States of America\"", "291", "5", "8", "\"NA\"", "-5", 37.60L, -91.87L},
    {"KH6ABC", "\"Hawaii\"", "110", "31", "61", "\"OC\"", "-10", 21.12L, -157.48L},
    {"JA1ABC", "\"Japan\"", "339", "25", "45", "\"AS\"", "9", 36.40L, 138.38L},
    {"W1ABC/6", "\"United States of America\"", "291", "3", "6", "\"NA\"", "-5", 37.60L, -91.87L},
    {"VK9XX", "\"Christmas Island\"", "35", "29", "54", "\"OC\"", "7", -10.48L, 105.63L},
};

// Runs each entry through both editions, so the two are held to the same reference and not merely
// to each other.
TEST(QthcalcCall, ThePathToTheEntitysPointInBothEditions) {
    for (const char* edition : {"--edition=panel", "--edition=menu"}) {
        for (const Entry& e : entries) {
            FakeStreams s;
            // A failed run must end the test here: field() would then answer "(missing)", and
            // std::stold throws on text that is not a number.
            ASSERT_EQ(s.run({edition, "--format=json", "JO22AA", e.call}), 0) << e.call << s.error;
            const std::string& j = s.output;
            EXPECT_EQ(field(j, "correspondent"), "\"" + std::string(e.call) + "\"");
            EXPECT_EQ(field(j, "entity"), e.entity) << e.call;
            EXPECT_EQ(field(j, "dxcc"), e.dxcc) << e.call;
            EXPECT_EQ(field(j, "cq_zone"), e.cq) << e.call;
            EXPECT_EQ(field(j, "itu_zone"), e.itu) << e.call;
            EXPECT_EQ(field(j, "continent"), e.continent) << e.call;
            EXPECT_EQ(field(j, "utc_offset"), e.utc) << e.call;
            EXPECT_EQ(field(j, "point"), "\"entity\"");
            // The point should pass through unchanged, so the tolerance leaves room only for
            // converting the decimal text.
            EXPECT_LE(std::fabs(std::stold(field(j, "entity_latitude")) - e.latitude), 1e-9L);
            EXPECT_LE(std::fabs(std::stold(field(j, "entity_longitude")) - e.longitude), 1e-9L);
            const GreatCircle expected = greatCircle(e.latitude, e.longitude);
            EXPECT_LE(std::fabs(std::stold(field(j, "qrb_km")) - expected.km), 1.0L) << e.call << edition;
            // The difference is not taken around the circle: a new entry lying almost due north
            // could give 359.999 against 0.001 and fail, though the bearings agree.
            EXPECT_LE(std::fabs(std::stold(field(j, "own_azimuth")) - expected.azimuth), 0.01L) << e.call << edition;
        }
    }
}

TEST(QthcalcCall, TextAndTsvNameTheEntityAndMarkTheQrb) {
    FakeStreams text;
    // The call is typed in small letters and expected back in capitals.
    ASSERT_EQ(text.run({"--long-path", "JO22AA", "ea8/dl1abc"}), 0) << text.error;
    // The long path follows from the short one: 360 degrees at 111.195 km make 40030 km, less 3108
    // leaves 36922, and the bearing turns by 180, from 219.7 to 39.7.
    EXPECT_EQ(text.output,
              "Locator Proprio           JO22AA   52° 1'15\" N   4° 2'30\" E\n"
              "Nominativo                EA8/DL1ABC\n"
              "Entità                    Canary Islands (EA8, DXCC 29)\n"
              "Zone                      CQ 33  ITU 36\n"
              "Continente                AF\n"
              "Ora Locale                UTC\n"
              "Centro dell'Entità        28.32° N  15.85° W\n"
              "QRB                       3108 Km (al centro dell'entità)\n"
              "Azimut Proprio            219.7°/ 39.7°\n"
              "Azimut Corrispondente     26.5°\n"
              "QRB Percorso Lungo        36922 Km (40030 Km meno il QRB)\n"
              "Azimut Percorso Lungo     39.7°\n");

    FakeStreams tsv;
    ASSERT_EQ(tsv.run({"--format=tsv", "--units=mi", "JO22AA", "GB2WG"}), 0) << tsv.error;
    const std::vector<std::string> lines = split(tsv.output, '\n');
    // Header, one row, and the empty piece that split leaves after the last newline.
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> header = split(lines[0], '\t'), row = split(lines[1], '\t');
    ASSERT_EQ(header.size(), row.size());
    // The entity's columns are taken from the end, so the check does not depend on how many
    // columns come before them. Header and row must be equally long for the cells to line up.
    const std::vector<std::string> entityColumns(header.end() - 11, header.end());
    EXPECT_EQ(entityColumns,
              (std::vector<std::string>{"entity", "prefix", "wae_only", "dxcc", "cq_zone", "itu_zone", "continent",
                                        "utc_offset", "entity_latitude", "entity_longitude", "point"}));
    EXPECT_EQ(header[4], "qrb_mi");
    EXPECT_EQ(row[1], "GB2WG");
    const std::vector<std::string> entityCells(row.end() - 11, row.end());
    // The units option changes the distance only; the point stays in degrees.
    EXPECT_EQ(entityCells, (std::vector<std::string>{"Shetland Islands", "GM/s", "true", "279", "14", "27", "EU", "0",
                                                     "60.5", "-1.5", "entity"}));
}

TEST(QthcalcCall, CallForcesACallAndCtyOrTheEnvironmentChoosesTheFile) {
    // GB22XX is also a locator: --call reads it as England's call.
    FakeStreams forced;
    ASSERT_EQ(forced.run({"--format=json", "--call=GB22XX", "JO22AA"}), 0) << forced.error;
    EXPECT_EQ(field(forced.output, "entity"), "\"England\"");
    FakeStreams square;
    ASSERT_EQ(square.run({"--format=json", "JO22AA", "GB22XX"}), 0);
    // Read as a locator, the same text gives a row with no entity field at all.
    EXPECT_EQ(field(square.output, "entity"), "(missing)");

    const std::string plain = std::string(RBP_TOOLS_CTY_DATA) + "/plain/cty.dat";
    FakeStreams chosen;
    // The file is named here in a separate argument and below after an equals sign; both spellings
    // must work.
    ASSERT_EQ(chosen.run({"--format=json", "--cty", plain, "JO22AA", "DL1ABC"}), 0) << chosen.error;
    EXPECT_EQ(field(chosen.output, "entity"), "\"Fed. Rep. of Germany\"");
    FakeStreams unknown;
    // The small file knows DL1ABC but has no prefix for W1ABC, which proves that it is read in
    // place of the full one. A call without an entity ends with 1, not with 2 as a misused option
    // does.
    EXPECT_EQ(unknown.run({"--cty=" + plain, "JO22AA", "W1ABC"}), 1);
    EXPECT_EQ(unknown.error, "qthcalc: correspondent call 'W1ABC': no prefix of the country file fits W1ABC\n");

    FakeStreams environment;
    qthcalc::Io io = environment.io();
    // The setting is handed over in Io, so the test leaves the environment of its own process
    // alone. With no --cty among the arguments, this path decides.
    io.countryFileSetting = std::string(RBP_TOOLS_CTY_DATA) + "/damaged/cty.dat";
    EXPECT_EQ(qthcalc::runQthcalc({"JO22AA", "DL1ABC"}, io), 1);
    EXPECT_TRUE(contains(environment.error, "damaged/cty.dat' is damaged: line 4: an override not closed by ']'"))
        << environment.error;
}

TEST(QthcalcCall, SaysWhyThereIsNoEntityOrNoFile) {
    const struct {
        std::vector<std::string_view> args;
        // In these cases 1 means a well-formed request that could not be answered, and 2 a command
        // line that was refused.
        int status;
        std::string says;
    } cases[] = {
        {{"JO22AA", "DL1ABC/MM"}, 1, "qthcalc: correspondent call 'DL1ABC/MM': maritime mobile (/MM) has no entity\n"},
        {{"JO22AA", "N1ABC/AM"}, 1, "aeronautical mobile (/AM) has no entity"},
        {{"--cty=/nonexistent/cty.dat", "JO22AA", "DL1ABC"},
         1,
         "qthcalc: cannot open '/nonexistent/cty.dat': No such file or directory (named by --cty; without it the "
         "file is RBP_CTY's, else /usr/share/hamradio-files/cty.dat)\n"},
        {{"--call=DL1-ABC", "JO22AA"}, 2, "correspondent call 'DL1-ABC': a callsign is letters and digits"},
        {{"JO22AA", "IO91W"}, 2, "correspondent locator 'IO91W': not a WW Locator"},
        {{"JO22AA", "DL1ABC", "10", "20"}, 2, "altitudes need the correspondent's locator, not a call"},
        {{"--call=DL1ABC", "JO22AA", "IO91WM"}, 2, "with --call give OWN alone"},
        {{"--call=DL1ABC", "--batch"}, 2, "--batch and --call do not go together"},
        {{"--entities", "JO22AA", "IO91WM"}, 2, "--entities needs OWN"},
        {{"--entities", "--rotate", "JO22AA"}, 2, "--rotate and --entities do not go together"},
        {{"--by-call", "JO22AA", "IO91WM"}, 2, "--by-call goes with --adif"},
        {{"--cty=", "JO22AA", "DL1ABC"}, 2, "--cty needs a country file"},
    };
    for (const auto& c : cases) {
        FakeStreams s;
        // The checks do not stop the loop, so one run reports every case that fails.
        EXPECT_EQ(s.run(c.args), c.status) << c.says;
        EXPECT_TRUE(contains(s.error, c.says)) << s.error;
        // A refusal must leave nothing on the output that a reader could take for a result.
        EXPECT_TRUE(s.output.empty()) << s.output;
    }
}

TEST(QthcalcCall, BatchLinesTakeCallsBesideLocators) {
    FakeStreams s;
    s.input = "JO22AA IO91WM\nJO22AA EA8ABC\nJO22AA VK0ABC/MM\nJO22AA DL1ABC 10 20\nJO22AA KG4AB\n";
    EXPECT_EQ(s.run({"--batch", "--format=tsv"}), 1);
    EXPECT_EQ(s.error,
              "qthcalc: line 3: correspondent call 'VK0ABC/MM': maritime mobile (/MM) has no entity\n"
              "qthcalc: line 4: altitudes need the correspondent's locator, not a call\n");
    const std::vector<std::string> lines = split(s.output, '\n');
    // Header, the three answered lines and the empty piece after the last newline.
    ASSERT_EQ(lines.size(), 5u);
    // The header names only the columns of a locator row, so a call's row is 11 cells wider than
    // its header.
    const std::size_t columns = split(lines[0], '\t').size();
    EXPECT_EQ(split(lines[1], '\t').size(), columns);       // a locator row as ever
    EXPECT_EQ(split(lines[2], '\t').size(), columns + 11);  // a call row: the entity's columns after
    EXPECT_TRUE(contains(lines[2], "\tCanary Islands\tEA8\tfalse\t29\t33\t36\tAF\t0\t28.32\t-15.85\tentity"));
    EXPECT_TRUE(contains(lines[3], "\tGuantanamo Bay\tKG4\tfalse\t105\t8\t11\tNA\t-5\t20\t-75\tentity"));
}

// Special calls often begin as a locator does (two letters and two
// digits); one with what no locator has (a '/', a third digit) is a call,
// on the command line and in --batch, where no --call can force it. A
// locator with a character missing or out of range stays a mistyped one.
TEST(QthcalcCall, CallsThatBeginAsALocatorDoes) {
    const struct {
        std::string correspondent;
        std::string entity;  // empty: refused as a mistyped locator
    } cases[] = {
        {"GB100ZET", "Shetland Islands"},  // listed whole in the file
        {"AO150ITU", "Spain"},
        {"ao150itu/8", "Canary Islands"},
        {"DM19ERZ/BB", "Fed. Rep. of Germany"},
        {"IO91W", ""},
        {"IO91WZ", ""},
        {"io91wm1", ""},
    };
    for (const auto& c : cases) {
        FakeStreams single;
        // Each text goes through the command line and through a batch of one line, which must read
        // it alike.
        const int status = single.run({"--format=json", "JO22AA", c.correspondent});
        FakeStreams batch;
        batch.input = "JO22AA " + c.correspondent + "\n";
        const int batchStatus = batch.run({"--batch", "--format=json"});
        if (c.entity.empty()) {
            EXPECT_EQ(status, 2) << c.correspondent;
            EXPECT_TRUE(contains(single.error, "correspondent locator '" + c.correspondent + "': not a WW Locator"))
                << single.error;
            // The same refusal gives 2 on the command line but 1 in a batch, where it is a failed
            // line and not a misused option.
            EXPECT_EQ(batchStatus, 1) << c.correspondent;
            EXPECT_TRUE(contains(batch.error, "line 1: correspondent locator")) << batch.error;
        } else {
            EXPECT_EQ(status, 0) << single.error;
            EXPECT_EQ(field(single.output, "entity"), "\"" + c.entity + "\"") << c.correspondent;
            EXPECT_EQ(batchStatus, 0) << batch.error;
            // The answers must agree byte for byte, not only in the entity.
            EXPECT_EQ(batch.output, single.output) << c.correspondent;
        }
    }
}

TEST(QthcalcCall, EntitiesGivesEveryEntityOfTheFile) {
    FakeStreams json;
    ASSERT_EQ(json.run({"--entities", "--format=json", "JO22AA"}), 0) << json.error;
    const std::vector<std::string> lines = split(json.output, '\n');
    // A floor and not an exact count, so that the country file may gain or lose entities; it also
    // keeps the loop below from passing on an empty list.
    ASSERT_GT(lines.size(), 300u);
    // The bound leaves out the empty piece after the last newline.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_NE(field(lines[i], "entity"), "(missing)") << lines[i];
    // In this list the entity's prefix stands in the place of a correspondent.
    EXPECT_EQ(field(lines[0], "correspondent"), "\"1A\"");
    EXPECT_EQ(field(lines[0], "entity"), "\"Sov Mil Order of Malta\"");

    FakeStreams text;
    ASSERT_EQ(text.run({"--entities", "JO22AA"}), 0);
    EXPECT_TRUE(contains(text.output, "\nPrefisso Entità                        DXCC CQ  ITU Cont QRB       Azimut\n"));
    // Distance and bearing equal those of EA8/DL1ABC above, since both lead to the same point.
    EXPECT_TRUE(contains(text.output, "\nEA8      Canary Islands                29   33  36  AF   3108 Km   219.7°\n"))
        << text.output;

    FakeStreams map;
    ASSERT_EQ(map.run({"--entities", "--map=entities.svg", "JO22AA"}), 0) << map.error;
    const std::string& svg = map.files["entities.svg"];
    EXPECT_TRUE(contains(svg, ">EA8</text>"));
    EXPECT_TRUE(contains(svg, ">KG4</text>"));
}

TEST(QthcalcCall, MapDrawsTheCallsPathToItsEntity) {
    FakeStreams s;
    // A locator and a call share one map, each labelled as it was given.
    ASSERT_EQ(s.run({"--map=calls.svg", "JO22AA", "IO91WM", "EA8ABC"}), 0) << s.error;
    const std::string& svg = s.files["calls.svg"];
    EXPECT_TRUE(contains(svg, ">IO91WM</text>"));
    EXPECT_TRUE(contains(svg, ">EA8ABC</text>"));
    EXPECT_TRUE(contains(svg, ">3108 Km  219.7°</text>"));
}

// --adif --by-call: a record without a square is filled towards its
// call's entity; a record with a square, even a bad one, never is.
const std::string byCallLog =
    "<CALL:6>EA8ABC<EOR>\n"
    "<CALL:5>G3ABC<GRIDSQUARE:6>IO91WM<EOR>\n"
    "<CALL:9>DL1ABC/MM<EOR>\n"
    "<CALL:5>G8ERJ<GRIDSQUARE:4>XX99<EOR>\n"
    "<CALL:5>KG4AB<GRIDSQUARE:1> <EOR>\n";

TEST(QthcalcCall, AdifByCallFillsOnlyRecordsWithoutASquare) {
    FakeStreams s;
    s.input = byCallLog;
    // XX99 lies outside the locator's letters, which end at R in the first pair. That record is
    // left as it was and makes the status 1, while the others are still filled.
    EXPECT_EQ(s.run({"--adif=-", "--own=JO22AA", "--by-call"}), 1);  // the bad square
    EXPECT_EQ(s.output,
              "<CALL:6>EA8ABC<DISTANCE:4>3108<ANT_AZ:5>219.7<EOR>\n"
              "<CALL:5>G3ABC<GRIDSQUARE:6>IO91WM<DISTANCE:3>292<ANT_AZ:5>260.7<EOR>\n"
              "<CALL:9>DL1ABC/MM<EOR>\n"
              "<CALL:5>G8ERJ<GRIDSQUARE:4>XX99<EOR>\n"
              "<CALL:5>KG4AB<GRIDSQUARE:1> <DISTANCE:4>7527<ANT_AZ:5>274.3<EOR>\n");
    // The two are EA8ABC and KG4AB, whose GRIDSQUARE holds a single blank and so counts as none;
    // the one left over is DL1ABC/MM.
    EXPECT_TRUE(contains(s.error, "2 records without GRIDSQUARE computed towards the entity of the CALL"));
    EXPECT_TRUE(contains(s.error, "1 record without GRIDSQUARE left as it was: no entity for the CALL"));

    FakeStreams plain;
    plain.input = byCallLog;
    // The status is 1 here too, because the bad square does not depend on --by-call.
    EXPECT_EQ(plain.run({"--adif=-", "--own=JO22AA"}), 1);
    EXPECT_TRUE(contains(plain.output, "<CALL:6>EA8ABC<EOR>\n"));  // without --by-call, as ever

    FakeStreams tsv;
    tsv.input = byCallLog;
    EXPECT_EQ(tsv.run({"--adif=-", "--own=JO22AA", "--by-call", "--format=tsv", "--long-path"}), 1);
    const std::vector<std::string> lines = split(tsv.output, '\n');
    // Header, a row for each of the five records, filled or not, and the empty piece after the
    // last newline.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(split(lines[0], '\t').back(), "point");
    // In the order of the log: empty for the maritime mobile call and for the bad square, which
    // must not fall back to the entity of G8ERJ.
    const char* points[] = {"entity", "square", "", "", "entity"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(split(lines[i + 1], '\t').back(), points[i]) << lines[i + 1];

    FakeStreams missing;
    missing.input = byCallLog;
    // The bad square alone would give this status, so the message checked below is what shows that
    // the file was missed. The log must still come out, its records without a square unchanged.
    EXPECT_EQ(missing.run({"--adif=-", "--own=JO22AA", "--by-call", "--cty=/nonexistent/cty.dat"}), 1);
    EXPECT_TRUE(contains(missing.output, "<CALL:6>EA8ABC<EOR>\n"));
    EXPECT_TRUE(contains(missing.error, "qthcalc: --by-call: cannot open '/nonexistent/cty.dat'"));
}

}  // namespace
