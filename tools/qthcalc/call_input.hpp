// Callsigns where a locator may stand: which texts are taken for calls,
// the country file of the run (loaded once, at the first call), and the
// entity of a call or the reason it has none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cty/call_lookup.hpp"
#include "cty/country_file.hpp"
#include "tools/qthcalc/batch.hpp"
#include "tools/qthcalc/options.hpp"
#include "tools/qthcalc/station_input.hpp"

namespace qthcalc {

// A correspondent that is not a locator is a call when it is letters,
// digits and '/' with a letter and a digit, and does not start as a
// locator does (two letters A-R and two digits, or two letters A-R alone)
// unless it has what no locator has there (a '/', a digit after the two):
// IO91W stays a mistyped locator and is refused as one, GB100ZET is a call.
bool takenAsCall(std::string_view text);

// The country file of one run: chosen by --cty, RBP_CTY or the default,
// read at the first need, kept for the rest of the run.
class CountryFileSource {
public:
    CountryFileSource(const Options& options, Io& io) : options_(options), io_(io) {}
    // The file; nullptr when it cannot be read (error() says why).
    const cty::CountryFile* file();
    const std::string& error() const { return error_; }

private:
    const Options& options_;
    Io& io_;
    bool tried_ = false;
    std::optional<cty::CountryFile> file_;
    std::string error_;
};

// The entity of a call: found, or the reason in words ("maritime mobile
// (/MM) has no entity", "no prefix of the country file fits QQ1ABC").
Parsed<cty::CallEntity> entityOfCall(const cty::CountryFile& file, std::string_view call);

}  // namespace qthcalc
