// What a calculation shows: QRB, azimuths, the special paths, horizons and
// the coverage verdict with its tones.
#include <ostream>
#include <string>

#include "journey.hpp"
#include "tests/support/case_name.hpp"

namespace quadri_test {
namespace {

// The 13-column inside of a value frame with the text from the column.
std::string cellWith(int insideColumn, int column, std::string_view text) {
    std::string inside = blanks(13);
    // Replaces as many blanks as the text has bytes, so the result stays 13 wide as long as the
    // text is plain ASCII and fits. With inside column 34, "292" at 39 goes in at offset 5. A
    // column left of the inside would wrap to a huge offset and make replace throw.
    inside.replace(static_cast<std::size_t>(column - insideColumn), text.size(), text);
    return inside;
}

class Results : public Journey {};

// The line that stands in the message frame once nothing is left to read; the tests use it as the
// sign that a calculation has finished.
const std::string keysLine = messageLine(" <Spazio>=Continua   <F1>=Inizio   <Esc>=Fine ", 17);

struct OrdinaryPath {
    const char* own;
    const char* correspondent;
    const char* qrb;
    int qrbColumn;
    // Azimuths are five characters wide with a leading blank below 100, as in " 77.4", because the
    // cells are compared whole.
    const char* ownAzimuth;
    const char* correspondentAzimuth;
    // GoogleTest prints the parameter with this operator when it names a failing case.
    friend std::ostream& operator<<(std::ostream& out, const OrdinaryPath& c) {
        return out << c.own << " to " << c.correspondent;
    }
};

class Ordinary : public Journey, public ::testing::WithParamInterface<OrdinaryPath> {};

TEST_P(Ordinary, ShowsQrbCentredAndBothAzimuths) {
    const OrdinaryPath& path = GetParam();
    // With an own altitude of 0 the input ends at the correspondent's locator; no second altitude
    // is typed, and no tones are expected below.
    ownStation(path.own, "0\r").type(path.correspondent);
    run();
    EXPECT_EQ(text(19, 34, 13), cellWith(34, path.qrbColumn, path.qrb));
    EXPECT_EQ(text(5, 24, 13), cellWith(24, 27, path.ownAzimuth));
    EXPECT_EQ(text(5, 62, 13), cellWith(62, 65, path.correspondentAzimuth));
    // The first element names std::pair so that the type of the list can be deduced; the braced
    // ones then convert to it. For an azimuth such as " 77.4" the cell looked at is the leading
    // blank, which must have the value's colours too.
    for (auto [row, column] : {std::pair{19, path.qrbColumn}, {5, 27}, {5, 65}}) {
        EXPECT_EQ(coloursAt(screen(), row, column).foreground, brightWhite);
        EXPECT_EQ(coloursAt(screen(), row, column).background, grey);
    }
    EXPECT_EQ(text(23, 5, 72), keysLine);
    EXPECT_FALSE(screen().cursorVisible());
    EXPECT_TRUE(tones().empty());
    // The own azimuth goes to the antenna rotator, once.
    ASSERT_EQ(device.antennaRequests().size(), 1u);
    // The request may carry more decimals than the cell, so half of the last shown digit is
    // allowed: 260.7 accepts about 260.65 to 260.75. stod skips the leading blank.
    EXPECT_NEAR(device.antennaRequests()[0].azimuth, std::stod(path.ownAzimuth), 0.05);
}

// The QRB starts at column 40 minus half its length, rounded down: 40 - 3 / 2 = 39 for "292", 40 -
// 5 / 2 = 38 for "16102". The paths due south and along the equator have results that can be
// checked by hand: jj00aa to jj10aa is 2 degrees of longitude, 222 km at 90 degrees.
INSTANTIATE_TEST_SUITE_P(Paths, Ordinary,
                         ::testing::Values(OrdinaryPath{"jo22aa", "io91wm", "292", 39, "260.7", " 77.4"},
                                           OrdinaryPath{"fn31pr", "qf56od", "16102", 38, "268.3", " 63.9"},
                                           OrdinaryPath{"jo22aa", "jo21aa", "111", 39, "180.0", "  0.0"},
                                           OrdinaryPath{"jj00aa", "jj10aa", "222", 39, " 90.0", "270.0"},
                                           OrdinaryPath{"kp20aa", "ko20aa", "1112", 38, "180.0", "  0.0"},
                                           OrdinaryPath{"jn61fv", "jn61gv", "7", 40, " 90.0", "270.0"},
                                           OrdinaryPath{"jn61fv", "jn61hv", "14", 39, " 89.9", "270.1"}));

TEST_F(Results, CorrespondentCoordinatesAppearInItsPanel) {
    ownStation("fn31pr", "0\r").type("qf56od");
    run();
    // Typed in lower case, shown in upper case.
    EXPECT_EQ(text(5, 48, 6), "QF56OD");
    EXPECT_EQ(text(9, 45, 12), " 33°51'15\" S");
    EXPECT_EQ(text(9, 62, 12), "151°12'30\" E");
    // The coordinates are those of the centre of the sub-square. For fn31pr the latitude is 41
    // degrees plus 17 steps of 2.5 minutes for the r, plus half a step: 42.5 + 1.25 = 43.75
    // minutes, or 43'45".
    EXPECT_EQ(text(9, 7, 12), " 41°43'45\" N");
    EXPECT_EQ(text(9, 24, 12), " 72°42'30\" W");
}

struct SpecialPath {
    const char* correspondent;
    const char* qrb;
    int qrbColumn;
    const char* message;
    int messageColumn;
    friend std::ostream& operator<<(std::ostream& out, const SpecialPath& c) { return out << "to " << c.correspondent; }
};

class Special : public Journey, public ::testing::WithParamInterface<SpecialPath> {};

TEST_P(Special, ShowsQrbAndItsMessageButNoAzimuthNorCoverage) {
    const SpecialPath& path = GetParam();
    // Altitudes in use: still no coverage verdict for these paths.
    ownStation("jo22aa", "100\r").type(path.correspondent).type("100\r");
    // Has to be queued before readMessage, while the message still stands; afterwards the keys
    // line takes its place. The captured reference is used only during run, when the parameter is
    // still alive.
    look([&path](const TextScreen& screen) {
        EXPECT_EQ(textAt(screen, 23, 5, 72), messageLine(path.message, path.messageColumn));
        EXPECT_EQ(textAt(screen, 19, 34, 13), cellWith(34, path.qrbColumn, path.qrb));
    });
    readMessage();
    run();
    EXPECT_EQ(text(5, 24, 13), blanks(13));
    EXPECT_EQ(text(5, 62, 13), blanks(13));
    EXPECT_EQ(text(19, 34, 13), cellWith(34, path.qrbColumn, path.qrb));
    EXPECT_EQ(text(23, 5, 72), keysLine);
    EXPECT_TRUE(tones().empty());
    EXPECT_TRUE(device.antennaRequests().empty()) << "no azimuth to point at";
}

// The same locator shows a QRB of 1, not 0. The centre of ad27ax lies exactly opposite that of
// jo22aa, so 20015 km is half the way round the globe.
INSTANTIATE_TEST_SUITE_P(Paths, Special,
                         ::testing::Values(SpecialPath{"jo22aa", "1", 40, "Medesimo Locator", 32},
                                           SpecialPath{"ad27ax", "20015", 38, "Antipodi !", 35}));

// Entering the own locator again brings up a message, so the Space arrives while that is on
// screen.
TEST_F(Results, KeyDuringAResultsMessageEndsItAndIsDiscarded) {
    // A Space that reached the key wait would clear the QRB.
    ownStation("jo22aa", "0\r").type("jo22aa").press(console::keys::space);
    run();
    EXPECT_EQ(text(23, 5, 72), keysLine);
    EXPECT_EQ(text(19, 40, 1), "1");
}

struct Horizon {
    const char* altitude;
    std::string ownCell;  // row 13, columns 24-36
    friend std::ostream& operator<<(std::ostream& out, const Horizon& c) {
        // The altitude may end in a carriage return, which would garble the test output if printed
        // raw.
        return out << "altitude " << test_support::printable(c.altitude);
    }
};

class RadioHorizon : public Journey, public ::testing::WithParamInterface<Horizon> {};

TEST_P(RadioHorizon, IsCentredInItsCellAsAWholeNumber) {
    ownStation("jo22aa", GetParam().altitude);
    run();
    EXPECT_EQ(text(13, 24, 13), GetParam().ownCell);
    // Column 29 holds a digit in every case of the table: " 4 " and " 21 " start at 28 with a
    // blank, " 412 " starts at 27 and has its middle digit there.
    EXPECT_EQ(coloursAt(screen(), 13, 29).foreground, brightWhite);
}

// The values fit 4.12 km times the square root of the altitude, rounded to the nearest: 25 gives
// 20.6, shown as 21. Four digits are typed without a carriage return, shorter altitudes with one.
INSTANTIATE_TEST_SUITE_P(Altitudes, RadioHorizon,
                         ::testing::Values(Horizon{"1\r", cellWith(24, 28, " 4 ")},
                                           Horizon{"25\r", cellWith(24, 28, " 21 ")},
                                           Horizon{"100\r", cellWith(24, 28, " 41 ")},
                                           Horizon{"9999", cellWith(24, 27, " 412 ")}));

struct Verdict {
    const char* ownAltitude;
    const char* correspondentAltitude;
    std::string correspondentHorizonCell;  // row 13, columns 62-74
    const char* message;
    int messageColumn;
    friend std::ostream& operator<<(std::ostream& out, const Verdict& c) {
        return out << "altitudes " << c.ownAltitude << " and " << c.correspondentAltitude;
    }
};

class Coverage : public Journey, public ::testing::WithParamInterface<Verdict> {};

// JO22AA to IO91WM is 292 km both ways.
TEST_P(Coverage, IsAMessageBetweenTwoTones) {
    const Verdict& verdict = GetParam();
    // Filled in by the countTones step while run plays the journey, so it must outlive run and
    // means nothing before it.
    std::size_t tonesDuringMessage = 0;
    ownStation("jo22aa", verdict.ownAltitude)
        .type("io91wm")
        .type(verdict.correspondentAltitude)
        .look([&verdict](const TextScreen& screen) {
            EXPECT_EQ(textAt(screen, 23, 5, 72), messageLine(verdict.message, verdict.messageColumn));
            EXPECT_EQ(coloursAt(screen, 23, verdict.messageColumn).foreground, brightWhite);
            EXPECT_EQ(textAt(screen, 13, 62, 13), verdict.correspondentHorizonCell);
            EXPECT_EQ(textAt(screen, 5, 27, 5), "260.7");
        })
        .countTones(tonesDuringMessage)
        .readMessage();
    run();
    EXPECT_EQ(tonesDuringMessage, 1u);
    // Stops the test here if a tone is missing, since the lines below index both.
    ASSERT_EQ(tones().size(), 2u);
    EXPECT_TRUE(isVerdictTone(tones()[0]));
    EXPECT_TRUE(isVerdictTone(tones()[1]));
    EXPECT_EQ(tones()[1].start - tones()[0].start, messageTime);  // after the message
    EXPECT_EQ(text(23, 5, 72), keysLine);
}

// The first two cases differ by 1 in altitude and both show a horizon of 162, so the verdict has
// to come from the unrounded distances; 0.03 km short is still out, though it reads 0 Km. The out
// of cover messages all end at column 54, so each further digit moves the start one column left.
INSTANTIATE_TEST_SUITE_P(Altitudes, Coverage,
                         ::testing::Values(
                             // 130.29 + 161.73 km: in sight by 0.02 km.
                             Verdict{"1000", "1541", cellWith(62, 65, " 162 "), "Portata Ottica !", 32},
                             // 130.29 + 161.68 km: out by 0.03 km.
                             Verdict{"1000", "1540", cellWith(62, 65, " 162 "), "Tratta Fuori Copertura : 0 Km", 26},
                             // 130.29 + 149.69 km: out by 12.03 km.
                             Verdict{"1000", "1320", cellWith(62, 65, " 150 "), "Tratta Fuori Copertura : 12 Km", 25},
                             // 4.12 + 4.12 km: out by 283.76 km.
                             Verdict{"1\r", "1\r", cellWith(62, 66, " 4 "), "Tratta Fuori Copertura : 284 Km", 24}));

TEST_F(Results, KeyDuringTheVerdictEndsItAndTheSecondToneFollowsAtOnce) {
    ownStation("jo22aa", "1000").type("io91wm").type("1541").press(console::keys::space);
    run();
    ASSERT_EQ(tones().size(), 2u);
    // No pause is left between the tones: the second starts where the first ends, not a
    // messageTime after its start as when the message is read to the end.
    EXPECT_EQ(tones()[1].start, tones()[0].start + tones()[0].length);
    EXPECT_EQ(text(19, 39, 3), "292");  // the Space was discarded, nothing cleared
    EXPECT_EQ(text(23, 5, 72), keysLine);
}

TEST_F(Results, CorrespondentAltitudeZeroErasesTheFramesAndGivesNoVerdict) {
    ownStation("jo22aa", "100\r").type("io91wm").type("0\r");
    run();
    // The 32 columns from 6 to 37 take in both frames of the row and the gap between them (15 + 2
    // + 15), so the borders must be gone as well as the values.
    EXPECT_EQ(text(13, 6, 32), blanks(32));  // the own horizon went with the frames
    EXPECT_EQ(text(13, 44, 32), blanks(32));
    // The QRB and both azimuths do not depend on the altitudes and stay.
    EXPECT_EQ(text(19, 39, 3), "292");
    EXPECT_EQ(text(5, 27, 5), "260.7");
    EXPECT_EQ(text(5, 65, 5), " 77.4");
    EXPECT_EQ(text(23, 5, 72), keysLine);
    EXPECT_TRUE(tones().empty());
}

}  // namespace
}  // namespace quadri_test
