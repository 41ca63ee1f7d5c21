#include "qthmenu/entry_error.hpp"

#include "qthmenu/main_screen.hpp"

namespace qthmenu {

namespace {

void blankField(int entryField, console::Console& console) {
    switch (entryField) {
    case fields::ownLocator: blankCells(console, 6, 13, 12); break;
    case fields::correspondentLocator: blankCells(console, 6, 57, 12); break;
    case fields::correspondentLatitude: blankCells(console, 10, 43, 15); break;
    case fields::correspondentLongitude: blankCells(console, 10, 61, 15); break;
    default: break;
    }
}

}  // namespace

void showEntryError(MenuState& state, console::Console& console) {
    clearMessageBox(console);
    console.beep();
    console.writeAt(18, 30, "CAMPO CARATTERI ERRATO !");
    console.waitSeconds(messageSeconds);
    clearMessageBox(console);
    if (state.entryError == entryErrors::badSeparator) {
        console.beep();
        console.writeAt(18, 28, "Separa i dati con <Spazio>");
        console.waitSeconds(messageSeconds);
    }
    clearMessageBox(console);
    blankField(state.entryField, console);
    state.entryError = entryErrors::none;
}

}  // namespace qthmenu
