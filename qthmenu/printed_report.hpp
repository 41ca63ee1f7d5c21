// The printed table of results: the print question that opens a table with
// its header, the two halves of a result row, and the printer-fault screen.
// Every printing runs under the printer-fault recovery: a routine that meets
// a printer fault reports it as its result, and the caller then goes to the
// printer-fault screen.
#pragma once

#include "console/core/console.hpp"
#include "qthmenu/menu_state.hpp"
#include "qthmenu/screen.hpp"

namespace qthmenu {

enum class PrintOutcome { done, printerFault };

// "Vuoi stampare i dati ? [S]". On "S" the control bytes and the header
// have been printed when it returns done.
PrintOutcome askPrintChoice(MenuState& state, console::Console& console);

// The correspondent's locator and the own azimuths; the line stays open.
PrintOutcome printRowStart(const MenuState& state, console::Console& console);
// The correspondent's azimuth and the QRB, then the line end.
PrintOutcome printRowEnd(const MenuState& state, console::Console& console);

// "Controlla la Stampante !" for up to 3 seconds, then the option menu.
Screen onPrinterFault(MenuState& state, console::Console& console);

}  // namespace qthmenu
