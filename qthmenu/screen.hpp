// The screens of the program. Each screen runs until it knows where to go
// and returns the next one; the program loop dispatches them, so a session
// of any length runs at a constant stack depth.
#pragma once

namespace qthmenu {

enum class Screen {
    startUp,           // text mode, display check, initial state
    mainScreen,        // clear, frame and banner, title line
    ownLocator,        // the own locator typed into its box
    coverageQuestion,  // covered path wanted? then the own altitude
    helpPages,         // the six pages of help
    optionMenu,        // the four options on the prompt bar
    optionStart,       // the option in menuChoice, from the menu or from Space on the results
    results,           // the results of one calculation
    printerFault,      // the printer failed while the recovery was on
    quitConfirmation,  // "SEI SICURO ...": end, or the main screen again
    end,
};

}  // namespace qthmenu
