// qthcalc --map: the command line, the texts on the map and where it goes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

#include "editions/edition.hpp"
#include "fake_io.hpp"
#include "geometry/real_arithmetic.hpp"
#include "map/projection.hpp"
#include "tools/qthcalc/path_report.hpp"

namespace {

using qthcalc_test::FakeStreams;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(QthcalcMap, DrawsEveryCorrespondentWithItsQrbAndAzimuth) {
    FakeStreams s;
    EXPECT_EQ(s.run({"--map=path.svg", "jo22aa", "IO91WM", "QF56OD"}), 0);
    EXPECT_EQ(s.output, "");
    // Has to come before the [] below, which would add an empty entry for a missing file and hide
    // that nothing was written.
    ASSERT_EQ(s.files.count("path.svg"), 1u);
    const std::string& svg = s.files["path.svg"];
    // Standard error says what was written, unless --quiet.
    EXPECT_EQ(s.error, "qthcalc: map written to 'path.svg' (" + std::to_string(svg.size()) + " bytes)\n");
    FakeStreams quiet;
    EXPECT_EQ(quiet.run({"--map=path.svg", "--quiet", "jo22aa", "IO91WM", "QF56OD"}), 0);
    EXPECT_EQ(quiet.error, "");
    EXPECT_EQ(quiet.files["path.svg"], svg);
    FakeStreams out;
    EXPECT_EQ(out.run({"--map=-", "jo22aa", "IO91WM"}), 0);
    EXPECT_EQ(out.error, "");  // the SVG on standard output speaks for itself
    // rfind at position 0 gives 0 only when the text starts with these bytes, so nothing may come
    // before the XML declaration.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_TRUE(has(svg, "width=\"800\" height=\"800\""));
    // The own station is marked at the centre of its subsquare. JO22AA starts at 52 N 4 E and is
    // 2.5' high and 5' wide, so its centre is 1'15" and 2'30" further on. The minute and second
    // marks are escaped as XML entities.
    for (const char* text : {"Locator Proprio JO22AA   52\u00B0 1&apos;15&quot; N   4\u00B0 2&apos;30&quot; E",
                             ">IO91WM<", "292 Km  260.7\u00B0", ">QF56OD<", "16711 Km  65.3\u00B0"}) {
        EXPECT_TRUE(has(svg, text)) << text;
    }
    EXPECT_FALSE(has(svg, "Percorso Lungo"));
}

// Where the map puts a correspondent is where the labels say it is: at the
// QRB from the centre, in the direction of the own azimuth, in both editions.
template <class E>
void expectTheMapAgreesWithThePath(const char* own, const char* correspondent) {
    using R = typename E::Real;
    // The labels' numbers come from this report, and the projection below starts from the report's
    // own coordinates, so both sides of the comparison share their input.
    const qthcalc::PathReport<E> report = qthcalc::computePath<E>(own, correspondent, 0, 0);
    // The map has to use the edition's own length of a degree; another value would scale every
    // distance away from the QRB.
    const double kmPerDegree = geometry::editionConstants<R>().kmPerDegree;
    const map::Projection projection = map::makeProjection({report.own.latitude, report.own.longitude}, kmPerDegree);
    const map::PlanePoint p =
        map::project(projection, map::GeoPoint{report.correspondent.latitude, report.correspondent.longitude});
    // The QRB is rounded to whole km; single precision loses about one more
    // km near the antipode, where the arc cosine is steep.
    const double toleranceKm = std::is_same_v<R, float> ? 1.5 : 0.5 + 1e-3;
    EXPECT_NEAR(std::hypot(p.eastKm, p.northKm), report.solution.qrbKm, toleranceKm) << own << " " << correspondent;
    // East comes first, so the angle runs clockwise from north as an azimuth does. A point due
    // west gives -90, which the next line turns into 270.
    double azimuth = std::atan2(p.eastKm, p.northKm) * 180 / std::numbers::pi;
    if (azimuth < 0) azimuth += 360;
    EXPECT_NEAR(azimuth, report.solution.ownAzimuth, 0.05) << own << " " << correspondent;
}

TEST(QthcalcMap, EachCorrespondentLiesAtItsQrbAndAzimuth) {
    // The pairs include stations beside both poles and one pair along the equator, 160 degrees
    // apart. AD27AW lies one subsquare from AD27AX, the exact antipode of JO22AA: close enough to
    // strain the arithmetic, while its azimuth is still defined.
    const char* pairs[][2] = {{"JO22AA", "IO91WM"}, {"JO22AA", "QF56OD"}, {"JO22AA", "FN31PR"}, {"RR99XX", "JO22AA"},
                              {"JJ00AA", "RJ00AA"}, {"AA00AA", "JO22AA"}, {"JO22AA", "AD27AW"}};
    for (const auto& pair : pairs) {
        expectTheMapAgreesWithThePath<editions::MenuEdition>(pair[0], pair[1]);
        expectTheMapAgreesWithThePath<editions::PanelEdition>(pair[0], pair[1]);
    }
}

TEST(QthcalcMap, TheLongPathTheSpecialPathsAndTheSize) {
    struct Case {
        std::vector<std::string_view> args;
        std::vector<const char*> texts;
    };
    // The numbers can be checked against each other. The short path of 292 km and the long one of
    // 39738 make the full circle of 40030, twice the 20015 of the antipodes. The long path's
    // azimuth is 260.7 - 180 = 80.7. In miles, 292 km is 181. A station in the own subsquare is
    // shown at 1 km and not at 0.
    const Case cases[] = {
        {{"--map=-", "--long-path", "JO22AA", "IO91WM"}, {"Percorso Lungo 39738 Km  80.7\u00B0", "stroke-dasharray"}},
        {{"--map=-", "JO22AA", "JO22AA"}, {"1 Km  Medesimo Locator"}},
        {{"--map=-", "--units=mi", "--long-path", "JO22AA", "IO91WM"},
         {"181 mi  260.7\u00B0", "Percorso Lungo 24692 mi"}},
        {{"--map=-", "--long-path", "JO22AA", "AD27AX"}, {"20015 Km  Antipodi !"}},
        {{"--edition=menu", "--map=-", "JO22AA", "AD27AX"}, {"20015 Km  Antipodi !  Massimo DX !"}},
        {{"--map", "-", "--map-size", "300", "JO22AA", "IO91WM"}, {"width=\"300\" height=\"300\""}},
        {{"--map=-", "--map-size=10000", "JO22AA", "IO91WM"}, {"width=\"10000\""}},
    };
    for (const Case& c : cases) {
        FakeStreams s;
        EXPECT_EQ(s.run(c.args), 0) << c.texts[0];
        // A name of - sends the map to standard output, whether given as --map=- or as a separate
        // argument, and must not create a file of that name.
        EXPECT_TRUE(s.files.empty());
        for (const char* text : c.texts) EXPECT_TRUE(has(s.output, text)) << text;
    }
    FakeStreams antipodes;
    antipodes.run({"--map=-", "--long-path", "JO22AA", "AD27AX"});
    EXPECT_FALSE(has(antipodes.output, "Percorso Lungo"));  // every way round is as long
}

TEST(QthcalcMap, BadCommandLinesAreRefusedAndNoFileIsWritten) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    // 199 and 10001 lie just outside the sizes taken, and 99999999999 does not fit in 32 bits. 8e2
    // would be 800 and in range, but only plain digits count. With several correspondents the
    // message gives the number of the bad one, as in "correspondent 2 ".
    const Case cases[] = {
        {{"--map=x.svg", "JO22AA"}, "--map needs OWN and at least one CORRESPONDENT"},
        {{"--map=", "JO22AA", "IO91WM"}, "--map needs a file name, or - for standard output"},
        {{"JO22AA", "IO91WM", "--map"}, "--map needs a file name"},
        {{"--map=x.svg", "--map-size=199", "JO22AA", "IO91WM"}, "--map-size takes whole pixels from 200 to 10000"},
        {{"--map=x.svg", "--map-size=10001", "JO22AA", "IO91WM"}, "--map-size takes whole pixels"},
        {{"--map=x.svg", "--map-size=8e2", "JO22AA", "IO91WM"}, "--map-size takes whole pixels"},
        {{"--map=x.svg", "--map-size=99999999999", "JO22AA", "IO91WM"}, "--map-size takes whole pixels"},
        {{"--map=x.svg", "--map-size=", "JO22AA", "IO91WM"}, "--map-size takes whole pixels"},
        {{"--map-size=400", "JO22AA", "IO91WM"}, "--map-size goes with --map"},
        {{"--map=x.svg", "--locate", "10", "10"}, "--map and --locate do not go together"},
        {{"--map=x.svg", "--rotate", "JO22AA", "IO91WM"}, "--rotate and --map do not go together"},
        {{"--map=x.svg", "--batch", "JO22AA"}, "--batch reads its pairs from standard input"},
        {{"--map=x.svg", "JO22A", "IO91WM"}, "own "},
        {{"--map=x.svg", "JO22AA", "IO91WM", "QF56O"}, "correspondent 2 "},
        {{"--map=x.svg", "JO22AA", "IO91WZ"}, "correspondent "},
    };
    for (const Case& c : cases) {
        FakeStreams s;
        EXPECT_EQ(s.run(c.args), 2) << c.message;
        EXPECT_TRUE(has(s.error, std::string("qthcalc: ") + c.message)) << s.error;
        EXPECT_TRUE(s.files.empty()) << c.message;
        EXPECT_EQ(s.output, "");
    }
}

// Status 1 tells a failed write from a refused command line, which gives 2. For a file the
// system's reason is passed on; for standard output the message has none.
TEST(QthcalcMap, AMapThatCannotBeWrittenIsAFailureWithItsReason) {
    FakeStreams file;
    file.fileFailure = "Permission denied";
    EXPECT_EQ(file.run({"--map=/root/x.svg", "JO22AA", "IO91WM"}), 1);
    EXPECT_EQ(file.error, "qthcalc: cannot write the map to '/root/x.svg': Permission denied\n");
    FakeStreams out;
    out.failWrites = true;
    EXPECT_EQ(out.run({"--map=-", "JO22AA", "IO91WM"}), 1);
    EXPECT_EQ(out.error, "qthcalc: cannot write the map to standard output\n");
}

TEST(QthcalcMap, BatchDrawsEveryPairOfTheFirstOwnStation) {
    FakeStreams s;
    s.input = "# own station first\njo22aa io91wm\nJO22AA QF56OD 10 20\nJN45AA IO91WM\nJO22AA IO91W\n\nJO22AA FN31PR";
    s.readSize = 7;  // lines split across reads
    // The status is 1 because two lines were refused, although the map of the remaining pairs is
    // written.
    EXPECT_EQ(s.run({"--map=m.svg", "--batch"}), 1);
    EXPECT_EQ(s.error,
              "qthcalc: line 4: own JN45AA is not the map's centre JO22AA (one own station a map)\n"
              "qthcalc: line 5: correspondent locator 'IO91W': not a WW Locator: 5 characters (WW Locators have 2, 4, "
              "6, 8 or 10 characters: JO, JO22, JO22AA, JO22AA01, JO22AA01AB)\n"
              "qthcalc: map written to 'm.svg' (" +
                  std::to_string(s.files["m.svg"].size()) + " bytes)\n");
    const std::string& svg = s.files["m.svg"];
    for (const char* text : {">IO91WM<", ">QF56OD<", ">FN31PR<", "Locator Proprio JO22AA"}) {
        EXPECT_TRUE(has(svg, text)) << text;
    }
    EXPECT_EQ(svg.find(">IO91WM<"), svg.rfind(">IO91WM<"));  // the refused line drew nothing

    FakeStreams good;
    good.input = "JO22AA IO91WM\nJO22AA QF56OD\n";
    EXPECT_EQ(good.run({"--map=-", "--batch"}), 0);
    EXPECT_TRUE(has(good.output, ">QF56OD<"));
    EXPECT_EQ(good.error, "");
}

TEST(QthcalcMap, BatchWithoutAPairWritesNoMap) {
    // Empty input, comments alone and a line with half a pair all leave nothing to draw. The last
    // one is a bad line as well, so the message is searched for and not compared with the whole of
    // standard error.
    for (const char* input : {"", "# nothing\n\n", "JO22AA\n"}) {
        FakeStreams s;
        s.input = input;
        EXPECT_EQ(s.run({"--map=m.svg", "--batch"}), 1) << input;
        EXPECT_TRUE(has(s.error, "qthcalc: no pair for the map on standard input\n")) << s.error;
        EXPECT_TRUE(s.files.empty());
    }
    // Input that cannot be read ends the same way, with status 1 and no file.
    FakeStreams unreadable;
    unreadable.failReads = true;
    EXPECT_EQ(unreadable.run({"--map=m.svg", "--batch"}), 1);
    EXPECT_TRUE(unreadable.files.empty());
}

}  // namespace
