// Does not compile, on purpose: the rotator protocol library does not show
// the header of the programs' antenna, which is another library's.
#include "rotator/antenna.hpp"
