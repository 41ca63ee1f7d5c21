#include "console/devices/terminal_info.hpp"

#include <curses.h>
#include <term.h>

#include <cstring>

namespace console {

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
    {"kf1", keys::f1},     {"kf2", keys::f2},     {"kf3", keys::f3},      {"kf4", keys::f4},
    {"kf5", keys::f5},     {"kf6", keys::f6},     {"kf7", keys::f7},      {"kf8", keys::f8},
    {"kf9", keys::f9},     {"kf10", keys::f10},   {"kf11", keys::f11},    {"kf12", keys::f12},
    {"kcuu1", keys::up},   {"kcud1", keys::down}, {"kcub1", keys::left},  {"kcuf1", keys::right},
    {"khome", keys::home}, {"kend", keys::end},   {"kpp", keys::pageUp},  {"knp", keys::pageDown},
    {"kich1", keys::insert}, {"kdch1", keys::del}, {"kent", keys::enter},
};

}  // namespace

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

TerminalProfile loadTerminalProfile(int fd) {
    TerminalProfile info;
    info.style.colours = 8;  // an unknown terminal: colours that every ANSI terminal has
    int error = 0;
    if (setupterm(nullptr, fd, &error) != OK) return info;

    int colours = tigetnum("colors");
    info.style.colours = colours > 0 ? colours : 0;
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
    for (const KeyName& name : keyNames)
        if (const char* s = stringCapability(name.capability)) info.keys.emplace_back(withoutPadding(s), name.key);
    return info;
}

}  // namespace console
