#include "qthmenu/help_pages.hpp"

#include "qthmenu/main_screen.hpp"

namespace qthmenu {

namespace {

// Each line is followed by a line end; on page 1 the end of the 24th line,
// given on row 24, scrolls the page up by one row.
void writePage(console::Console& console, const HelpPage& page) {
    for (const HelpLine& line : page.lines) {
        setColours(console, line.colours);
        console.writeLine(line.text);
    }
}

// The footer sits on row 25, which never scrolls. Any key turns the page,
// keys typed ahead included.
void waitForPageTurn(console::Console& console) {
    setColours(console, colours::banner);
    writeAt(console, layout::helpFooter, " Premi un tasto... ");
    setColours(console, colours::prose);
    console.waitKey();
    console.clearScreen();
}

}  // namespace

Screen showHelpPages(console::Console& console) {
    console.showCursor(false);
    setColours(console, colours::prose);
    console.clearScreen();

    const auto pages = helpPages();
    for (std::size_t index = 0; index < pages.size(); ++index) {
        if (index == 1) {
            // The instructions start on a screen cleared in their heading colours.
            setColours(console, colours::credit);
            console.clearScreen();
        }
        writePage(console, pages[index]);
        waitForPageTurn(console);
    }
    return Screen::mainScreen;
}

}  // namespace qthmenu
