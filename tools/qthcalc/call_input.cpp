/*
 * Judges from its shape alone whether a text is handled as a callsign, then finds the entity of
 * one in the country file. The file is loaded on the first call of file() and kept in its
 * CountryFileSource, together with the error if loading failed. entityOfCall takes a reference, so
 * its caller has to check the pointer from file() for nullptr first.
 */
#include "tools/qthcalc/call_input.hpp"

#include <algorithm>

#include "cty/country_file_load.hpp"
#include "tools/qthcalc/output_text.hpp"

namespace qthcalc {

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isFieldLetter(char c) { return (c >= 'A' && c <= 'R') || (c >= 'a' && c <= 'r'); }

}  // namespace

bool takenAsCall(std::string_view text) {
    if (text.empty() || text.size() > cty::maxCallChars) return false;
    const bool shape =
        std::all_of(text.begin(), text.end(), [](char c) { return isLetter(c) || isDigit(c) || c == '/'; }) &&
        std::any_of(text.begin(), text.end(), isLetter) && std::any_of(text.begin(), text.end(), isDigit);
    if (!shape) return false;
    const bool startsAsLocator =
        text.size() >= 4 && isFieldLetter(text[0]) && isFieldLetter(text[1]) && isDigit(text[2]) && isDigit(text[3]);
    // No locator has a '/' or a third digit after the field: AO150ITU,
    // GB100ZET and DM19ERZ/BB are calls the country file lists.
    const bool neverALocator = text.find('/') != std::string_view::npos || (text.size() > 4 && isDigit(text[4]));
    // JN45 starts as a locator and has no fifth character to look at, so it is refused; JN45/P has
    // the '/' and is taken.
    return !startsAsLocator || neverALocator;
}

const cty::CountryFile* CountryFileSource::file() {
    if (!tried_) {
        // Set before loading, so a failure is not retried: later calls return nullptr and the
        // first error stays.
        tried_ = true;
        const char* setting = io_.countryFileSetting ? io_.countryFileSetting->c_str() : nullptr;
        const cty::CountryFileChoice choice = cty::chooseCountryFile(options_.countryFile, setting);
        cty::LoadedCountryFile loaded =
            io_.loadCountryFile ? io_.loadCountryFile(choice) : cty::loadCountryFile(choice);
        if (loaded.ok) {
            file_ = std::move(loaded.file);
        } else {
            error_ = loaded.error;
        }
    }
    // Points into this object, so it must not outlive the source.
    return file_ ? &*file_ : nullptr;
}

Parsed<cty::CallEntity> entityOfCall(const cty::CountryFile& file, std::string_view call) {
    Parsed<cty::CallEntity> parsed;
    cty::CallEntity entity = cty::lookupCall(file, call);
    if (entity.outcome != cty::CallOutcome::found) {
        parsed.error = "call " + quoted(call) + ": " + entity.reason;
        parsed.value = std::move(entity);  // the outcome tells a bad call from one without entity
        return parsed;
    }
    parsed.ok = true;
    parsed.value = std::move(entity);
    return parsed;
}

}  // namespace qthcalc
