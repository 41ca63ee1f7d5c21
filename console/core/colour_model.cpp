#include "console/core/colour_model.hpp"

namespace console {

namespace {

bool takesBrightCodes(std::string_view term) {
    for (std::string_view family : {"xterm", "rxvt", "screen", "tmux"})
        if (term.starts_with(family)) return true;
    return term == "linux";
}

}  // namespace

ColourModel chooseColourModel(const ColourFacts& facts) {
    if (facts.noColour || facts.terminfoColours < 8) return ColourModel::monochrome;
    if (facts.colorTerm == "truecolor" || facts.colorTerm == "24bit") return ColourModel::trueColour;
    if (facts.terminfoColours >= 256) return ColourModel::palette256;
    if (facts.terminfoColours >= 16) return ColourModel::sixteen;
    if (!facts.colorTerm.empty() || takesBrightCodes(facts.term)) return ColourModel::sixteen;
    return ColourModel::eight;
}

}  // namespace console
