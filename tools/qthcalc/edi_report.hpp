// qthcalc --edi: a REG1TEST contest log scored by the IARU rule, reported
// or rewritten with the computed points.
#pragma once

#include "tools/qthcalc/io.hpp"
#include "tools/qthcalc/options.hpp"

namespace qthcalc {

// EDI logs are a few MiB at most; a larger input is refused unread.
inline constexpr std::size_t maxEdiBytes = 64u << 20;

// Gives the exit status: 0 the claims agree, 1 a claim differs or a line
// was refused (or the output failed), 2 the log cannot be read or its score
// is more than a log holds. With --rewrite: 0 the log was written whole, 1 a
// line could not be taken (it is kept as it was), nothing could be scored,
// or the output failed.
int runEdi(const Options& options, Io& io);

}  // namespace qthcalc
