/*
 * Builds the line for a failed write, adding the cause only when outputFailure is set and returns
 * one.
 */
#include "tools/qthcalc/io.hpp"

namespace qthcalc {

std::string outputFailedMessage(const Io& io, std::string_view what) {
    const std::string cause = io.outputFailure ? io.outputFailure() : std::string();
    return "qthcalc: cannot write " + std::string(what) + " to standard output" + (cause.empty() ? "" : ": " + cause) +
           "\n";
}

}  // namespace qthcalc
