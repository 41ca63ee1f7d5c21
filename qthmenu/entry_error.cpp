/*
 * Reports a refused entry with timed messages, then blanks the field for a new try. The entry
 * loops set entryField and entryError beforehand and ask again after the return.
 */
#include "qthmenu/entry_error.hpp"

#include "qthmenu/main_screen.hpp"

namespace qthmenu {

namespace {

void blankEntryField(EntryField entryField, console::Console& console) {
    switch (entryField) {
        case EntryField::ownLocator: blankValueField(console, layout::ownLocator); break;
        case EntryField::correspondentLocator: blankValueField(console, layout::correspondentLocator); break;
        case EntryField::correspondentLatitude: blankValueField(console, layout::correspondentLatitude); break;
        case EntryField::correspondentLongitude: blankValueField(console, layout::correspondentLongitude); break;
        case EntryField::none: break;
    }
}

}  // namespace

void showEntryError(MenuState& state, console::Console& console) {
    clearMessageBox(console);
    console.beep();
    writeAt(console, layout::messages::badCharacters, "CAMPO CARATTERI ERRATO !");
    console.waitSeconds(messageSeconds);
    clearMessageBox(console);
    // A wrong separator gets this second message after the general one, so the display then takes
    // two waits of 3 seconds, 6 in all.
    if (state.entryError == EntryError::badSeparator) {
        console.beep();
        writeAt(console, layout::messages::badSeparator, "Separa i dati con <Spazio>");
        console.waitSeconds(messageSeconds);
    }
    clearMessageBox(console);
    // entryField keeps its value; only the error is reset, so the next pass starts without one.
    blankEntryField(state.entryField, console);
    state.entryError = EntryError::none;
}

}  // namespace qthmenu
