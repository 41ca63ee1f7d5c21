#include "cty/call_lookup.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "cty/cty_text.hpp"

namespace cty {

namespace {

const Alias* findAlias(const std::vector<Alias>& aliases, std::string_view text) {
    const auto at = std::lower_bound(aliases.begin(), aliases.end(), text,
                                     [](const Alias& a, std::string_view t) { return a.text < t; });
    return at != aliases.end() && at->text == text ? &*at : nullptr;
}

// The longest prefix of the file that text starts with, of at most
// longest characters.
const Alias* longestPrefix(const CountryFile& file, std::string_view text, std::size_t longest) {
    for (std::size_t n = std::min({text.size(), file.longestPrefix, longest}); n > 0; --n) {
        if (const Alias* alias = findAlias(file.prefixes, text.substr(0, n))) return alias;
    }
    return nullptr;
}

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The prefix of a whole call (no slash). KG4 with a suffix of other than
// two letters is a United States call, so the file's KG4 prefix is passed
// over for a shorter one.
const Alias* prefixOfCall(const CountryFile& file, std::string_view call) {
    const Alias* alias = longestPrefix(file, call, call.size());
    if (alias == nullptr || alias->text != "KG4" || call.substr(0, 3) != "KG4") return alias;
    const std::string_view suffix = call.substr(3);
    const bool twoLetters = suffix.size() == 2 && isLetter(suffix[0]) && isLetter(suffix[1]);
    return twoLetters ? alias : longestPrefix(file, call, 2);
}

// How the station works, not where it is.
bool isOperatingMark(std::string_view part) {
    static constexpr std::array<std::string_view, 7> marks = {"P", "M", "A", "B", "QRP", "QRPP", "LH"};
    return std::find(marks.begin(), marks.end(), part) != marks.end();
}

// The call moved to another call area: the digit before the suffix
// replaced, W1ABC with 6 is W6ABC; a call without a digit gets it at the end.
std::string inCallArea(std::string_view call, char digit) {
    std::string moved(call);
    for (std::size_t at = moved.size(); at > 0; --at) {
        if (isDigit(moved[at - 1])) {
            moved[at - 1] = digit;
            return moved;
        }
    }
    return moved + digit;
}

CallEntity entityOf(const CountryFile& file, CallEntity result, const Alias& alias, bool exact) {
    const Entity& entity = file.entities[alias.entity];
    const Overrides& o = alias.overrides;
    result.outcome = CallOutcome::found;
    result.matched = (exact ? "=" : "") + alias.text;
    result.name = entity.name;
    result.primaryPrefix = entity.primaryPrefix;
    result.waeOnly = entity.waeOnly;
    result.dxcc = entity.dxcc;
    result.cqZone = o.cqZone != 0 ? o.cqZone : entity.cqZone;
    result.ituZone = o.ituZone != 0 ? o.ituZone : entity.ituZone;
    result.continent = o.continent.empty() ? entity.continent : o.continent;
    result.latitude = o.hasPoint ? o.latitude : entity.latitude;
    result.longitude = o.hasPoint ? o.longitude : entity.longitude;
    result.utcOffset = o.hasUtcOffset ? o.utcOffset : entity.utcOffset;
    return result;
}

CallEntity without(CallEntity result, CallOutcome outcome, std::string reason) {
    result.outcome = outcome;
    result.reason = std::move(reason);
    return result;
}

std::string joined(const std::vector<std::string_view>& parts) {
    std::string text;
    for (std::string_view part : parts) {
        if (!text.empty()) text += '/';
        text += part;
    }
    return text;
}

}  // namespace

CallEntity lookupCall(const CountryFile& file, std::string_view call) {
    CallEntity result;
    if (call.empty() || call.size() > maxCallChars) {
        result.call = printable(call);
        return without(result, CallOutcome::notACall,
                       "a callsign has 1 to " + std::to_string(maxCallChars) + " characters");
    }
    for (char c : call) result.call += upperCase(c);
    const std::string_view whole = result.call;
    const bool shape =
        std::all_of(whole.begin(), whole.end(), [](char c) { return isLetter(c) || isDigit(c) || c == '/'; }) &&
        std::any_of(whole.begin(), whole.end(), isLetter) && whole.front() != '/' && whole.back() != '/' &&
        whole.find("//") == std::string_view::npos;
    if (!shape) {
        result.call = printable(call);
        return without(result, CallOutcome::notACall, "a callsign is letters and digits, parts separated by one '/'");
    }

    // A call the file lists whole, as it is written.
    if (const Alias* exact = findAlias(file.calls, whole)) return entityOf(file, result, *exact, true);

    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = whole.find('/', start);
        parts.push_back(whole.substr(start, slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // Only what follows the call says how it works: M before a slash is
    // England, MM Scotland.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "MM")
            return without(result, CallOutcome::maritimeMobile, "maritime mobile (/MM) has no entity");
        if (parts[i] == "AM") {
            return without(result, CallOutcome::aeronauticalMobile, "aeronautical mobile (/AM) has no entity");
        }
    }
    std::vector<std::string_view> kept{parts.front()};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (!isOperatingMark(parts[i])) kept.push_back(parts[i]);
    }
    parts = std::move(kept);
    char area = 0;
    if (parts.size() > 1 && parts.back().size() == 1 && isDigit(parts.back()[0])) {
        area = parts.back()[0];
        parts.pop_back();
    }
    if (parts.size() != 1 || area == 0) {
        // G8ERJ/P is still the G8ERJ the file lists.
        if (const Alias* exact = findAlias(file.calls, joined(parts))) return entityOf(file, result, *exact, true);
    }

    if (parts.size() == 1) {
        const std::string base = area != 0 ? inCallArea(parts.front(), area) : std::string(parts.front());
        if (const Alias* alias = prefixOfCall(file, base)) return entityOf(file, result, *alias, false);
        return without(result, CallOutcome::unknown, "no prefix of the country file fits " + base);
    }
    // The shorter part first (the left one of two as long), then the others.
    std::vector<std::string_view> byLength = parts;
    std::stable_sort(byLength.begin(), byLength.end(),
                     [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
    for (std::size_t i = 0; i < byLength.size(); ++i) {
        // The part that is the call itself is matched as a call (the KG4
        // rule); a part taken for a prefix is matched as a prefix.
        const bool asCall = i + 1 == byLength.size();
        const Alias* alias =
            asCall ? prefixOfCall(file, byLength[i]) : longestPrefix(file, byLength[i], byLength[i].size());
        if (alias != nullptr) return entityOf(file, result, *alias, false);
    }
    return without(result, CallOutcome::unknown, "no prefix of the country file fits " + joined(parts));
}

}  // namespace cty
