// The six pages of help shown on F1 in the own-locator field.
#pragma once

#include <span>
#include <string_view>

#include "console/core/console.hpp"
#include "qthmenu/layout.hpp"
#include "qthmenu/screen.hpp"

namespace qthmenu {

struct HelpLine {
    ColourPair colours;
    std::string_view text;  // from column 1; "" is an empty line
};

struct HelpPage {
    std::span<const HelpLine> lines;
};

// The texts, in help_texts.cpp.
std::span<const HelpPage> helpPages();

// Shows every page, each until a key; then the main screen comes back.
Screen showHelpPages(console::Console& console);

}  // namespace qthmenu
