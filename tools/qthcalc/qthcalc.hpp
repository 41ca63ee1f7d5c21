// The whole of qthcalc behind its command line.
#pragma once

#include <string_view>
#include <vector>

#include "tools/qthcalc/io.hpp"
#include "tools/qthcalc/usage_text.hpp"

namespace qthcalc {

// args without the program name. Gives the exit status: 0 done, 1 a batch
// line was refused or the streams failed, 2 the command line was refused.
int runQthcalc(const std::vector<std::string_view>& args, Io& io);

}  // namespace qthcalc
