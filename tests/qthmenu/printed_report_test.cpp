// The printed table: the print question, the exact bytes sent, and the
// printer faults.
#include "journey.hpp"

#include "console/core/cp437.hpp"

namespace qthmenu_test {
namespace {

// What reaches the printer for a table from JO22AA: set-up bytes, an empty
// line, the title line after byte 15, the three header lines.
std::string tableHeader() {
    // The braces build the string from single characters, so the closing 0 is kept as a sixth
    // byte; a plain literal would end there.
    std::string bytes{27, 'U', 1, 27, 'R', 0};
    // The escape must end its literal here: the "Da" of "Dal" are hex digits and would be read as
    // part of \x0f.
    bytes += "\r\n\r\n\x0f";
    bytes += "Dal Locator di JO22AA\r\n";
    // Each line is 53 characters wide, so with one byte per box character it takes 55 bytes
    // including CR LF.
    bytes += console::utf8ToCp437(
        "┌─────────┬─────────────────┬─────────────────┬─────┐\r\n"
        "│ LOCATOR │ AZIMUTH PROPRIO │ AZIMUTH CORRISP.│ QRB │\r\n"
        "└─────────┴─────────────────┴─────────────────┴─────┘\r\n");
    return bytes;
}

std::string row(std::string_view utf8) { return console::utf8ToCp437(utf8) + "\r\n"; }

using PrintedReport = Journey;

// The bracketed figure is the own azimuth turned by 180 degrees: 260.7 gives 80.7 and 270.0 gives
// 90.0.
TEST_F(PrintedReport, PrintsTheHeaderAndOneRowPerOrdinaryResult) {
    ownStation("jo22aa").printingByLocator().type("io91wm");
    press(keys::space).type("jo22aa");  // the same locator adds no row
    press(keys::space).type("ad27bx");
    run();
    EXPECT_EQ(device.printerBytes(), tableHeader() + row("  IO91WM    260.7° [ 80.7°]    77.4°            292 ") +
                                         row("  AD27BX    270.0° [ 90.0°]    90.0°            20009 "));
    // Box characters and the degree sign go out as single CP437 bytes, and
    // a five-digit QRB stands in columns 49-53, under the last bar.
    const std::string& bytes = device.printerBytes();
    // Three lines of 55 bytes back from the end of the header stands the top left corner. Without
    // the cast, a signed char would hold 0xDA as a negative number and never match.
    EXPECT_EQ(static_cast<unsigned char>(bytes[tableHeader().size() - 3 * 55]), 0xDA);
    // Two blanks, six locator characters, four blanks and "260.7" put the first degree sign at
    // offset 17 of the row.
    EXPECT_EQ(static_cast<unsigned char>(bytes[tableHeader().size() + 17]), 0xF8);
    const std::string lastRow = bytes.substr(bytes.size() - 56);
    EXPECT_EQ(lastRow.substr(48, 5), "20009");
    EXPECT_EQ(bells(), 1u) << "only the beep before the printer is switched on";
}

TEST_F(PrintedReport, AsksThenWaitsForThePrinterToBeSwitchedOn) {
    ownStation("jo22aa").option('1').look(
        [](const TextScreen& s) { EXPECT_EQ(textAt(s, 18, 23, 36), "     Vuoi stampare i dati ? [S]     "); });
    type("S").look([this](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 23, 20, 41), "Accendi la stampante, poi premi un tasto.");
        EXPECT_EQ(textAt(s, 18, 23, 36), blanks(36));
        EXPECT_EQ(device.bells().size(), 1u);
        EXPECT_TRUE(device.printerBytes().empty());
    });
    type(" ");
    run();
    // The header goes out on the key press itself, before a correspondent has been typed.
    EXPECT_EQ(device.printerBytes(), tableHeader());
    EXPECT_EQ(text(23, 4, 74), blanks(27) + "Premi <ESC> per Menu'" + blanks(26));
    EXPECT_EQ(text(18, 30, 24), "Locator Corrispondente ?");
}

class NoPrinting : public Journey, public ::testing::WithParamInterface<console::Key> {};

TEST_P(NoPrinting, AnyOtherAnswerPrintsNothing) {
    // The parameter answers the print question, so even Esc is used up there and the locator after
    // it still leads to a result.
    ownStation("jo22aa").option('1').press(GetParam()).type("io91wm");
    run();
    EXPECT_TRUE(device.printerBytes().empty());
    EXPECT_EQ(bells(), 0u);
    EXPECT_EQ(text(6, 38, 5), " 292 ");
}

INSTANTIATE_TEST_SUITE_P(NotS, NoPrinting,
                         ::testing::Values(console::characterKey('N'), console::characterKey('x'), keys::enter,
                                           keys::escape, keys::f1));

TEST_F(PrintedReport, HeaderStaysWhenTheEntryIsLeftAndANewTableStartsNextTime) {
    ownStation("jo22aa").printingByLocator().press(keys::escape).printingByLocator().type("io91wm");
    run();
    EXPECT_EQ(device.printerBytes(),
              tableHeader() + tableHeader() + row("  IO91WM    260.7° [ 80.7°]    77.4°            292 "));
}

TEST_F(PrintedReport, PrinterThatIsOffFailsAtTheFirstByteAndReturnsToTheMenu) {
    device.failPrinterAfter(0);
    ownStation("jo22aa").printingByLocator().look(
        [](const TextScreen& s) { EXPECT_EQ(textAt(s, 18, 30, 24), "Controlla la Stampante !"); });
    // The looks at 2.9 s and, after the next idle, 3.1 s bracket the time the fault message stays
    // up.
    idle(2900ms).look([](const TextScreen& s) { EXPECT_EQ(textAt(s, 18, 30, 24), "Controlla la Stampante !"); });
    idle(200ms);
    run();
    EXPECT_TRUE(device.printerBytes().empty());
    // One beep asks for the printer to be switched on, the other comes with the fault.
    EXPECT_EQ(bells(), 2u);
    EXPECT_EQ(text(18, 23, 36), "       Quale opzione scegli ?       ");
    EXPECT_EQ(text(23, 4, 74), " 1. WW LOCATOR  2. COORDINATE GEOGRAFICHE   3. CAMBIO WW LOCATOR  4. FINE ");
}

TEST_F(PrintedReport, PrinterFailingInARowKeepsWhatWasPrintedAndAsksAgainNextTime) {
    // Ten bytes into the row is just past "  IO91WM  ", so the fault strikes before the first
    // azimuth is printed.
    device.failPrinterAfter(tableHeader().size() + 10);
    ownStation("jo22aa").printingByLocator().type("io91wm").look([](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 18, 30, 24), "Controlla la Stampante !");
        EXPECT_EQ(textAt(s, 18, 7, 13), "260.7°/ 80.7°");
        EXPECT_EQ(textAt(s, 18, 62, 14), blanks(14)) << "the rest of the results is not shown";
    });
    idle(3s).look([this](const TextScreen& s) {
        EXPECT_EQ(textAt(s, 18, 30, 22), "Quale opzione scegli ?");
        device.repairPrinter();
    });
    printingByLocator().type("io91wm");
    run();
    // The broken row is neither finished nor repeated: the second table's set-up bytes follow it
    // directly, without a CR LF between.
    EXPECT_EQ(device.printerBytes(), tableHeader() + "  IO91WM  " + tableHeader() +
                                         row("  IO91WM    260.7° [ 80.7°]    77.4°            292 "));
}

// With the covered path the altitude question is still in the message box
// while the row is printed: the fault message replaces it whole.
TEST_F(PrintedReport, FaultMessageStandsAloneOverTheAltitudeQuestion) {
    device.failPrinterAfter(tableHeader().size() + 10);
    ownStationAt("jo22aa", "100").printingByLocator().type("io91wm").altitude("100");
    run();
    // The question takes columns 24-58 and the message only 30-53, so the whole box is compared to
    // catch leftovers on either side.
    EXPECT_EQ(text(18, 23, 36), "       Controlla la Stampante !     ");
}

}  // namespace
}  // namespace qthmenu_test
