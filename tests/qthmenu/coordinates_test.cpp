// Option 2: the correspondent by geographic coordinates.
#include "journey.hpp"

#include "qthmenu/entry_error.hpp"
#include "qthmenu/menu_state.hpp"

namespace qthmenu_test {
namespace {

using Coordinates = Journey;

// Worked through: 12 34 56 S is 77.418 degrees from the South Pole, which gives H, 7 and the
// sub-square K; 98 07 06 W is 81.882 degrees from the antimeridian, which gives E, 0 and W. The
// middle of that sub-square is 12° 33' 45'' S, 98° 7' 30'' W, and this replaces the typed values
// on the screen.
TEST_F(Coordinates, TypedPointIsSnappedToTheCentreOfItsSubSquare) {
    ownStation("jo22aa").byCoordinates().look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 18, 27, 27), "Immetti : GG PP SS (N-S) ? ");
        EXPECT_EQ(textAt(s, 23, 31, 21), "Premi <ESC> per Menu'");
        EXPECT_EQ(s.cursorRow(), 10);
        EXPECT_EQ(s.cursorColumn(), 44);
    });
    // The hemisphere letter is accepted in lower case and shown as a capital. It also completes
    // the field: the cursor moves on to the longitude without Enter.
    type("12 34 56 s").look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 10, 44, 10), "12 34 56 S");
        EXPECT_EQ(textAt(s, 18, 27, 27), "Immetti : GGG PP SS (W-E) ?");
        EXPECT_EQ(s.cursorColumn(), 62);
    });
    // Longitude degrees take three digits, so 98 needs a leading zero.
    type("098 07 06 w");
    run();
    EXPECT_EQ(text(6, 60, 6), "EH07WK");
    EXPECT_EQ(text(10, 43, 15), " 12° 33' 45''S ");
    EXPECT_EQ(text(10, 61, 15), " 98° 7' 30''W  ");
    EXPECT_EQ(text(23, 18, 46), "Premi <SPAZIO> per continuare  <ESC> per Menu'");
    EXPECT_EQ(bells(), 0u);
}

// JO22AA spans 52° 0' to 52° 2' 30'' north and 4° 0' to 4° 5' east. The typed point lies inside,
// though not at its centre, so the comparison has to work on the locator and not on the typed
// numbers.
TEST_F(Coordinates, PointInTheOwnSubSquareIsTheSameLocator) {
    ownStation("jo22aa").byCoordinates().type("52 01 00 N").type("004 02 00 E");
    run();
    EXPECT_EQ(text(6, 60, 6), "JO22AA");
    EXPECT_EQ(text(18, 33, 16), "Medesimo Locator");
}

// One refused keystroke: the field, the text it already holds and the key that must not be taken
// next. The printed form names the field and the number of characters typed, which is the position
// the refusal belongs to.
struct RefusedCoordinateKey {
    bool longitude;
    const char* typed;  // accepted so far
    console::Key key;   // refused next
    friend void PrintTo(const RefusedCoordinateKey& refusal, std::ostream* out) {
        *out << (refusal.longitude ? "longitude_" : "latitude_") << std::string(refusal.typed).size() << "_typed_";
        console::PrintTo(refusal.key, out);
    }
};

class CoordinateFieldRefusal : public Journey, public ::testing::WithParamInterface<RefusedCoordinateKey> {};

TEST_P(CoordinateFieldRefusal, BeepsAndKeepsTheText) {
    const RefusedCoordinateKey& refusal = GetParam();
    ownStation("jo22aa").byCoordinates();
    // The longitude field is reached only through a complete latitude.
    if (refusal.longitude) type("12 34 56 N");
    type(refusal.typed).press(refusal.key);
    run();
    // The columns where the two fields begin, the same ones the cursor checks use.
    const int column = refusal.longitude ? 62 : 44;
    const std::string typed = refusal.typed;
    EXPECT_EQ(bells(), 1u);
    // The extra blank in the comparison shows that the refused key left nothing behind the
    // accepted text.
    EXPECT_EQ(text(10, column, static_cast<int>(typed.size()) + 1), typed + " ");
    EXPECT_EQ(screen().cursorColumn(), column + static_cast<int>(typed.size()));
}

// What is accepted depends on the position alone: a digit, a blank or a hemisphere letter. After
// 12 the latitude wants a blank, so a third digit is refused; after 09 the longitude wants a third
// digit, so the blank is refused. At the end each field takes only its own letters, so E is
// refused for a latitude and N for a longitude.
INSTANTIATE_TEST_SUITE_P(ByPosition, CoordinateFieldRefusal,
                         ::testing::Values(RefusedCoordinateKey{false, "", console::characterKey('N')},
                                           RefusedCoordinateKey{false, "", keys::space},
                                           RefusedCoordinateKey{false, "1", keys::space},
                                           RefusedCoordinateKey{false, "12", console::characterKey('3')},
                                           RefusedCoordinateKey{false, "12", console::characterKey('S')},
                                           RefusedCoordinateKey{false, "12 34 56", console::characterKey('N')},
                                           RefusedCoordinateKey{false, "12 34 56 ", console::characterKey('E')},
                                           RefusedCoordinateKey{false, "12 34 56 ", console::characterKey('5')},
                                           RefusedCoordinateKey{false, "12 34 56 ", keys::enter},
                                           RefusedCoordinateKey{false, "1", keys::f1},
                                           RefusedCoordinateKey{true, "09", keys::space},
                                           RefusedCoordinateKey{true, "098 07 06 ", console::characterKey('N')},
                                           RefusedCoordinateKey{true, "098 07 06 ", keys::space}));

TEST_F(Coordinates, BackspaceOverABlankLeavesOnlyTheBlankAcceptedThere) {
    // The text looks the same after the backspace, and only the cursor tells: from column 47 it is
    // back at 46, on the place of the blank.
    ownStation("jo22aa").byCoordinates().type("12 ").press(keys::backspace).look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 10, 44, 3), "12 ");
        EXPECT_EQ(s.cursorColumn(), 46);
    });
    // The 3 is refused because a blank is due, which accounts for the single bell. Then the blank
    // and 34 are taken, giving 12 34.
    type("3 34");
    run();
    EXPECT_EQ(bells(), 1u);
    EXPECT_EQ(text(10, 44, 5), "12 34");
}

// The coordinate fields do not empty the keyboard buffer: the key that cut
// the message short is the first keystroke of the new entry.
TEST_F(Coordinates, ValueOutOfRangeIsAskedAgainAndKeepsTheKeyTypedAhead) {
    ownStation("jo22aa").byCoordinates().type("91 00 00 N").look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 18, 30, 24), "CAMPO CARATTERI ERRATO !");
    });
    // The digit ends the message and appears at once as the first character of the emptied field.
    // The compared text starts one column before the field, hence the leading blank.
    type("1").look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 10, 43, 15), " 1" + blanks(13));
        EXPECT_EQ(textAt(s, 18, 27, 27), "Immetti : GG PP SS (N-S) ? ");
    });
    // Completes the entry begun by the 1 above, so the field reads 12 34 56 S. Had that key been
    // dropped, the text would not fit the pattern.
    type("2 34 56 S");
    run();
    // The one bell belongs to the error message; the key that interrupted it was not refused.
    EXPECT_EQ(bells(), 1u);
    EXPECT_EQ(text(10, 44, 10), "12 34 56 S");
    EXPECT_EQ(text(18, 27, 27), "Immetti : GGG PP SS (W-E) ?");
}

TEST_F(Coordinates, LongitudeOutOfRangeBlanksOnlyItsOwnField) {
    // No key is pressed here, so the message runs its full three seconds before the field is asked
    // again.
    ownStation("jo22aa").byCoordinates().type("12 34 56 S").type("181 00 00 E").idle(3s);
    run();
    // The latitude was already accepted and survives the error in the longitude.
    EXPECT_EQ(text(10, 43, 15), " 12 34 56 S    ");
    EXPECT_EQ(text(10, 61, 15), blanks(15));
    EXPECT_EQ(text(18, 27, 27), "Immetti : GGG PP SS (W-E) ?");
    EXPECT_EQ(screen().cursorColumn(), 62);
}

// A point whose degrees, minutes and seconds add up to more than 90 (180)
// degrees is a wrong value like 91 degrees: the message, then the field
// blanked and asked again.
struct BeyondTheEdge {
    bool longitude;
    const char* typed;
    friend void PrintTo(const BeyondTheEdge& c, std::ostream* out) {
        *out << (c.longitude ? "longitude_" : "latitude_");
        // Blanks become underscores so that the printed case reads as a single word.
        for (const char* p = c.typed; *p; ++p) *out << (*p == ' ' ? '_' : *p);
    }
};

class CoordinateBeyondTheEdge : public Journey, public ::testing::WithParamInterface<BeyondTheEdge> {};

TEST_P(CoordinateBeyondTheEdge, IsAWrongValueAndTheFieldIsAskedAgain) {
    const BeyondTheEdge& c = GetParam();
    ownStation("jo22aa").byCoordinates();
    if (c.longitude) type("12 34 56 S");
    type(c.typed).look([](const TextScreen& s) { EXPECT_EQ(textAt(s, 18, 30, 24), "CAMPO CARATTERI ERRATO !"); });
    // Lets the message run out, so the checks below see the field asked again and not the error
    // display.
    idle(3s);
    run();
    const int column = c.longitude ? 62 : 44;
    EXPECT_EQ(bells(), 1u);
    // Blanked from one column before the field, over the whole width in which a value is shown.
    EXPECT_EQ(text(10, column - 1, 15), blanks(15));
    EXPECT_EQ(text(18, 27, 27), c.longitude ? "Immetti : GGG PP SS (W-E) ?" : "Immetti : GG PP SS (N-S) ? ");
    EXPECT_EQ(screen().cursorColumn(), column);
}

// The sum decides, not the degrees alone: 89 60 60 is 89 + 1 + 60/3600 = 90.017 degrees and is
// refused although its degrees are below 90. Minutes and seconds of 60 can therefore be typed, and
// the error comes only once the field is complete.
INSTANTIATE_TEST_SUITE_P(PastThePoleOrTheAntimeridian, CoordinateBeyondTheEdge,
                         ::testing::Values(BeyondTheEdge{false, "90 00 01 N"}, BeyondTheEdge{false, "90 30 00 N"},
                                           BeyondTheEdge{false, "90 60 60 S"}, BeyondTheEdge{false, "89 60 60 N"},
                                           BeyondTheEdge{true, "180 00 01 E"}, BeyondTheEdge{true, "180 30 00 E"},
                                           BeyondTheEdge{true, "180 60 60 W"}));

// The pole and the antimeridian themselves are accepted and belong to the
// last sub-square of the grid, whose locator the program shows and takes.
TEST_F(Coordinates, ThePoleAndTheAntimeridianSnapIntoTheLastSubSquare) {
    // Counting from the South Pole, 90 north is 180 degrees, and 180 / 10 = 18 would be one letter
    // past R. The edge is taken into the last sub-square instead, whose centre is 89° 58' 45'' N,
    // 179° 57' 30'' E.
    ownStation("jo22aa").byCoordinates().type("90 00 00 N").type("180 00 00 E");
    run();
    EXPECT_EQ(bells(), 0u);
    EXPECT_EQ(text(6, 60, 6), "RR99XX");
    EXPECT_EQ(text(10, 43, 15), " 89° 58' 45''N ");
    EXPECT_EQ(text(10, 61, 15), " 179° 57' 30''E");
    EXPECT_EQ(text(23, 18, 46), "Premi <SPAZIO> per continuare  <ESC> per Menu'");
}

// Esc works in the middle of an entry. The half-typed latitude is dropped and its place on the
// screen cleared.
TEST_F(Coordinates, EscInACoordinateFieldReturnsToTheMenu) {
    ownStation("jo22aa").byCoordinates().type("12 34").press(keys::escape);
    run();
    EXPECT_EQ(text(18, 30, 22), "Quale opzione scegli ?");
    EXPECT_EQ(text(10, 43, 15), blanks(15));
}

TEST_F(Coordinates, AltitudeAfterTheCoordinatesIgnoresRefusedKeysSilently) {
    // With an altitude given for the own station, the program goes on to ask for the
    // correspondent's once the coordinates are complete.
    ownStationAt("jo22aa", "100").byCoordinates().type("12 34 56 S").type("098 07 06 W");
    look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 18, 23, 36), "Altitudine corrispondente in metri ?");
        EXPECT_EQ(s.cursorColumn(), 49);
    });
    // Unlike the coordinate fields, this one ignores a letter, a function key and Enter on an
    // empty field without a bell. The altitude typed afterwards is still taken.
    type("x").press(keys::enter).press(keys::f1).altitude("100");
    run();
    EXPECT_EQ(bells(), 0u);
    EXPECT_EQ(text(6, 60, 6), "EH07WK");
    EXPECT_EQ(text(14, 65, 6), " 41 Km");
}

// A separator error cannot be typed through the field, which takes only
// blanks there; the error display is checked on its own.
TEST(EntryError, SeparatorErrorShowsBothMessagesThenBlanksTheField) {
    console::ScriptedDevice device;
    console::Console console{device};
    qthmenu::MenuState state;
    // The state alone tells showEntryError which field to blank and which messages to show, so
    // both values are set by hand.
    state.entryField = qthmenu::EntryField::correspondentLatitude;
    state.entryError = qthmenu::EntryError::badSeparator;
    // Puts text into the field first, so that the blanking at the end can be seen.
    console.writeAt(10, 43, " 12x34 56 S");
    // The script has to be complete before the call, because showEntryError plays it while it
    // waits: the first message, three seconds, the second message, three seconds.
    device.check([](const TextScreen& s) { EXPECT_EQ(textAt(s, 18, 30, 24), "CAMPO CARATTERI ERRATO !"); })
        .idleSeconds(3.0)
        .check([](const TextScreen& s) { EXPECT_EQ(textAt(s, 18, 23, 36), "     Separa i dati con <Spazio>     "); })
        .idleSeconds(3.0);
    qthmenu::showEntryError(state, console);
    // Shows that the call went through both waits, and so that both checks in the script were
    // carried out.
    EXPECT_TRUE(device.scriptExhausted());
    EXPECT_EQ(device.bells().size(), 2u);
    // Each message has its own bell, the second one sounding when the first message has run out.
    EXPECT_EQ(device.bells()[1] - device.bells()[0], std::chrono::seconds(3));
    EXPECT_EQ(console.screen().rowText(10, 43, 15), blanks(15));
    EXPECT_EQ(console.screen().rowText(18, 23, 36), blanks(36));
    // The error is cleared once shown, so the next entry starts without it.
    EXPECT_EQ(state.entryError, qthmenu::EntryError::none);
}

}  // namespace
}  // namespace qthmenu_test
