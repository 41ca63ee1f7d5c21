#include "console/devices/terminal_info.hpp"

#include <curses.h>
#include <term.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/core/alternate_scroll.hpp"
#include "console/core/colour_model.hpp"

namespace console {

std::string withoutPadding(const char* capability) {
    std::string out;
    for (const char* p = capability; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = std::strchr(p, '>');
            if (close != nullptr) {
                p = close;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

namespace {

// tigetstr gives a null pointer for an absent capability and (char*)-1 for
// a name that is not a string capability.
const char* stringCapability(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
    return value;
}

struct KeyName {
    const char* capability;
    Key key;
};

constexpr KeyName keyNames[] = {
    {"kf1", keys::f1},       {"kf2", keys::f2},     {"kf3", keys::f3},     {"kf4", keys::f4},
    {"kf5", keys::f5},       {"kf6", keys::f6},     {"kf7", keys::f7},     {"kf8", keys::f8},
    {"kf9", keys::f9},       {"kf10", keys::f10},   {"kf11", keys::f11},   {"kf12", keys::f12},
    {"kcuu1", keys::up},     {"kcud1", keys::down}, {"kcub1", keys::left}, {"kcuf1", keys::right},
    {"khome", keys::home},   {"kend", keys::end},   {"kpp", keys::pageUp}, {"knp", keys::pageDown},
    {"kich1", keys::insert}, {"kdch1", keys::del},  {"kent", keys::enter},
};

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// "\E[27m" and the like: the entry ends standout with an SGR of its own
// (ECMA-48's 2x codes), not with the SGR 0 that ends everything.
bool endsAloneBy(const char* capability) {
    if (capability == nullptr) return false;
    std::string end = withoutPadding(capability);
    return end.size() == 5 && end.starts_with("\x1b[2") && end[4] == 'm';
}

}  // namespace

TerminalProfile loadTerminalProfile(int fd) {
    TerminalProfile info;
    ColourFacts facts;
    facts.term = environment("TERM");
    facts.colorTerm = environment("COLORTERM");
    facts.noColour = !environment("NO_COLOR").empty();
    // An unknown terminal: colours that every ANSI terminal has, and
    // xterm's ways.
    info.style.colours = 8;
    info.style.colourModel = chooseColourModel(facts);
    const TerminalIdentity identity{facts.term, !environment("VTE_VERSION").empty(),
                                    !environment("KITTY_WINDOW_ID").empty()};
    if (!takesAlternateScroll(identity)) {
        info.saveModes.clear();
        info.enterModes.clear();
        info.leaveModes.clear();
    }
    int error = 0;
    if (setupterm(nullptr, fd, &error) != OK) return info;

    int colours = tigetnum("colors");
    info.style.colours = colours > 0 ? colours : 0;
    facts.terminfoColours = info.style.colours;
    info.style.colourModel = chooseColourModel(facts);
    info.style.endsAttributesAlone = endsAloneBy(stringCapability("rmso"));
    info.addressable = stringCapability("cup") != nullptr;
    // Writing the last cell scrolls a terminal that wraps at once (auto
    // margins without the "newline glitch" of the VT100's successors).
    info.style.scrollsAtLastCell = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
    if (const char* s = stringCapability("ich1")) info.style.insertCharacter = withoutPadding(s);
    if (const char* s = stringCapability("cnorm")) info.style.showCursor = withoutPadding(s);
    if (const char* s = stringCapability("civis")) info.style.hideCursor = withoutPadding(s);
    const char* enter = stringCapability("smcup");
    const char* leave = stringCapability("rmcup");
    if (enter != nullptr && leave != nullptr) {
        info.enterAlternateScreen = withoutPadding(enter);
        info.leaveAlternateScreen = withoutPadding(leave);
    } else {
        info.enterAlternateScreen.clear();  // the terminal says it has none
        info.leaveAlternateScreen.clear();
    }
    if (const char* s = stringCapability("bel")) info.bellSequence = withoutPadding(s);
    if (const char* s = stringCapability("acsc")) info.lineDrawing.pairs = withoutPadding(s);
    if (const char* s = stringCapability("smacs")) info.lineDrawing.enter = withoutPadding(s);
    if (const char* s = stringCapability("rmacs")) info.lineDrawing.leave = withoutPadding(s);
    for (const KeyName& name : keyNames)
        if (const char* s = stringCapability(name.capability)) info.keys.emplace_back(withoutPadding(s), name.key);
    return info;
}

}  // namespace console
