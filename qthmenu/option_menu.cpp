/*
 * Offers the four options, carries out the chosen one and confirms the end of the program. Each
 * function returns the next Screen instead of calling it, except that the two correspondent
 * options return whatever their entry routine gives. The choice travels from optionMenu to
 * optionStart in state.menuChoice.
 */
#include "qthmenu/option_menu.hpp"

#include <array>
#include <cstdint>
#include <string_view>

#include "editions/number_format.hpp"
#include "qthmenu/correspondent_entry.hpp"
#include "qthmenu/entry_fields.hpp"
#include "qthmenu/main_screen.hpp"
#include "qthmenu/start_up.hpp"

namespace qthmenu {

namespace {

// Together the pieces take 74 cells, exactly the width of the prompt bar (columns 4-77); a longer
// text would run over the frame at column 78.
constexpr std::array<std::string_view, 8> menuPieces{
    " 1.", " WW LOCATOR", "  2.", " COORDINATE GEOGRAFICHE", "   3.", " CAMBIO WW LOCATOR", "  4.", " FINE ",
};

// The value of the key as a number: its digit, or 0 for any other key.
int keyNumber(const console::Key& key) {
    // Extended keys are ruled out first, because their code could fall in the digit range without
    // being a digit.
    if (key.isExtended() || key.code < '0' || key.code > '9') return 0;
    return key.code - '0';
}

// The plain console colours are selected before clearing, so the screen is not left in the
// program's colours.
void endProgram(console::Console& console) {
    setColours(console, colours::prose);
    console.selectTextMode();
    console.clearScreen();
}

}  // namespace

Screen optionMenu(MenuState& state, console::Console& console) {
    clearOwnAzimuth(console);
    clearCorrespondentFields(console);
    clearMessageBox(console);
    clearPromptBar(console);
    state.printChoice = PrintChoice::notAsked;

    setColours(console, colours::label);
    placeCursor(console, layout::prompts::optionMenu);
    for (std::string_view piece : menuPieces) console.write(piece);
    setColours(console, colours::value);

    int choice = 0;
    for (;;) {
        placeCursor(console, layout::messages::optionQuestion);
        console.showCursor(false);
        console.write("Quale opzione scegli ?");
        flushKeyboard(console);
        choice = keyNumber(console.waitKey());
        // Key 3 gives 3 and ends the loop; 7 gives 7 and a letter gives 0, and both beep and ask
        // again. This check also keeps the cast to MenuOption below within the named options.
        if (choice >= static_cast<int>(MenuOption::byLocator) && choice <= static_cast<int>(MenuOption::end)) break;
        console.beep();
    }
    writeAt(console, layout::messages::optionChosen, editions::plainNumber(choice, Edition::digits));
    // Keeps the chosen digit in view for a second before the next screen replaces it.
    console.waitSeconds(1.0);
    state.menuChoice = static_cast<MenuOption>(choice);
    return Screen::optionStart;
}

Screen optionStart(MenuState& state, console::Console& console) {
    switch (state.menuChoice) {
        case MenuOption::byLocator: return correspondentByLocator(state, console);
        case MenuOption::byCoordinates: return correspondentByCoordinates(state, console);
        case MenuOption::newOwnLocator:
            // Changes the wording of the next own-locator prompt to "Introduci il nuovo WW
            // LOCATOR".
            state.ownPromptWord = "nuovo";
            clearMessageBox(console);
            clearPromptBar(console);
            removeAltitudeBoxes(console);
            clearOwnFields(console);
            clearCorrespondentFields(console);
            return Screen::ownLocator;
        case MenuOption::none:
        // An unset choice is treated like the end option, and still passes through the
        // confirmation.
        case MenuOption::end: break;
    }
    return Screen::quitConfirmation;
}

Screen quitConfirmation(MenuState& state, console::Console& console) {
    for (;;) {
        setColours(console, colours::value);
        console.clearScreen();
        placeCursor(console, layout::quitQuestion);
        console.showCursor(false);
        console.write("SEI SICURO DI VOLER TERMINARE ? (S/N)");

        std::uint8_t answer = 0;
        do {
            answer = upperCaseKey(console.waitKey());
        } while (answer != 'S' && answer != 'N');

        if (answer == 'S') {
            endProgram(console);
            return Screen::end;
        }
        // After a display that could not be used, the main screen needs a
        // usable one now; otherwise the question is asked again.
        if (state.videoSegment != 0 || checkDisplayMode(state, console)) return Screen::mainScreen;
    }
}

}  // namespace qthmenu
