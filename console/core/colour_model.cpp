#include "console/core/colour_model.hpp"

namespace console {

namespace {

bool takesBrightCodes(std::string_view term) {
    for (std::string_view family : {"xterm", "rxvt", "screen", "tmux"})
        if (term.starts_with(family)) return true;
    return term == "linux";
}

// xterm has taken 256-colour SGR whatever its description says (Debian's
// "xterm" entry names 8 colours), and so do the terminals that call
// themselves xterm (VTE, kitty, alacritty, PuTTY...). Their ANSI palette
// makes bright white on grey unreadable (xterm's grey is #E5E5E5), so they
// get the PC's own colours. A description of 88 colours is a palette that
// really is smaller: its entries above 87 do not exist.
bool takes256Colours(const ColourFacts& facts) {
    return facts.term.starts_with("xterm") && facts.terminfoColours != 88;
}

}  // namespace

ColourModel chooseColourModel(const ColourFacts& facts) {
    if (facts.noColour || facts.terminfoColours < 8) return ColourModel::monochrome;
    if (facts.colorTerm == "truecolor" || facts.colorTerm == "24bit") return ColourModel::trueColour;
    if (facts.terminfoColours >= 256 || takes256Colours(facts)) return ColourModel::palette256;
    if (facts.terminfoColours >= 16) return ColourModel::sixteen;
    if (!facts.colorTerm.empty() || takesBrightCodes(facts.term)) return ColourModel::sixteen;
    return ColourModel::eight;
}

}  // namespace console
