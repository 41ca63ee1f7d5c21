#include "qthmenu/printed_report.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "editions/edition.hpp"
#include "editions/number_format.hpp"
#include "qthmenu/entry_fields.hpp"
#include "qthmenu/main_screen.hpp"

namespace qthmenu {

namespace {

// Printer set-up sent before every table (no line end after it).
constexpr std::array<std::uint8_t, 6> tableSetUp{27, 85, 1, 27, 82, 0};
// Sent at the start of the table's first text line.
constexpr std::array<std::uint8_t, 1> tableLineStart{15};

constexpr std::array<std::string_view, 3> headerLines{
    "┌─────────┬─────────────────┬─────────────────┬─────┐",
    "│ LOCATOR │ AZIMUTH PROPRIO │ AZIMUTH CORRISP.│ QRB │",
    "└─────────┴─────────────────┴─────────────────┴─────┘",
};

// The pieces of a printer line go out one after the other, as the line is
// built, so that a printer failing half-way keeps what it has taken.
bool printPieces(console::Console& console, std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces)
        if (!console.print(piece)) return false;
    return true;
}

// Prints under the printer-fault recovery: a printer that fails while the
// header or a row goes out leads to the printer-fault screen. Nothing else
// in the program can fail, so this is the only place the recovery covers.
template <class Printing>
PrintOutcome printUnderRecovery(Printing&& printing) {
    return printing() ? PrintOutcome::done : PrintOutcome::printerFault;
}

bool printTableStart(const MenuState& state, console::Console& console) {
    return console.printBytes(tableSetUp) && console.printLineEnd() && console.printLineEnd() &&
           console.printBytes(tableLineStart) && printPieces(console, {"Dal Locator di ", state.ownStation.locator}) &&
           console.printLineEnd() && console.print(headerLines[0]) && console.printLineEnd() &&
           console.print(headerLines[1]) && console.printLineEnd() && console.print(headerLines[2]) &&
           console.printLineEnd();
}

std::string azimuthField(Real azimuth, std::string_view pattern) {
    return editions::fieldText(azimuth, pattern, Edition::digits);
}

}  // namespace

PrintOutcome askPrintChoice(MenuState& state, console::Console& console) {
    writeAt(console, layout::messages::printQuestion, "Vuoi stampare i dati ? [S]");
    flushKeyboard(console);
    if (!isYes(console.waitKey())) {
        state.printChoice = PrintChoice::screenOnly;
        clearMessageBox(console);
        return PrintOutcome::done;
    }
    state.printChoice = PrintChoice::toPrinter;
    clearMessageBox(console);
    console.beep();
    writeAt(console, layout::prompts::printerOn, "Accendi la stampante, poi premi un tasto.");
    flushKeyboard(console);
    console.waitKey();

    const PrintOutcome printed = printUnderRecovery([&] { return printTableStart(state, console); });
    if (printed == PrintOutcome::done) clearPromptBar(console);
    return printed;
}

PrintOutcome printRowStart(const MenuState& state, console::Console& console) {
    const PathSolution& solution = state.solution;
    return printUnderRecovery([&] {
        return printPieces(console, {"  ", state.correspondent.locator, "    ",
                                     azimuthField(solution.ownAzimuth, editions::azimuthPattern), " ",
                                     azimuthField(solution.ownAzimuthTurned, "[###.#°]")});
    });
}

PrintOutcome printRowEnd(const MenuState& state, console::Console& console) {
    const PathSolution& solution = state.solution;
    return printUnderRecovery([&] {
        return printPieces(console, {"   ", azimuthField(solution.correspondentAzimuth, editions::azimuthPattern),
                                     "           ", editions::plainNumber(solution.returnQrbKm, Edition::digits)}) &&
               console.printLineEnd();
    });
}

Screen onPrinterFault(MenuState&, console::Console& console) {
    console.beep();
    // A fault while a result row is printed can meet the correspondent's
    // altitude question still in the box; the message must not mix with it.
    clearMessageBox(console);
    writeAt(console, layout::messages::printerFault, "Controlla la Stampante !");
    // A key that ends the wait early is discarded by the menu's flush.
    console.waitSeconds(3.0);
    return Screen::optionMenu;
}

}  // namespace qthmenu
