// Built only by the test beside it: a screen of a program reaching for a
// device header must not compile, since the programs' libraries see the
// console's core and never its devices.
#include "console/devices/tty.hpp"
