// Which terminals are sent xterm's alternate scroll mode.
#include "console/core/alternate_scroll.hpp"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(AlternateScroll, OnlyWhereTheTerminalIsKnownToTakeIt) {
    struct Case {
        TerminalIdentity identity;
        bool takes;
    };
    const Case cases[] = {
        {{"xterm", false, false}, true},
        {{"xterm-256color", false, false}, true},
        {{"rxvt-unicode-256color", false, false}, true},
        {{"screen-256color", true, false}, true},  // VTE under its own TERM setting
        {{"xterm-kitty", false, false}, false},
        {{"xterm-256color", false, true}, false},  // kitty calling itself xterm
        {{"st-256color", false, false}, false},
        {{"alacritty", false, false}, false},
        {{"linux", false, false}, false},
        {{"screen", false, false}, false},
        {{"", false, false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(takesAlternateScroll(c.identity), c.takes)
            << c.identity.term << " vte " << c.identity.vte << " kitty " << c.identity.kitty;
}

}  // namespace
}  // namespace console
