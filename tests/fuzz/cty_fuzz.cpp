// The country-file readers over any bytes fed in pieces of any size: the
// same answer as the whole at once, a damage named with a line that exists,
// a file that is read lies within its bounds, and every call it lists whole
// is found as itself by the lookup.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cty/call_lookup.hpp"
#include "cty/cty_reader.hpp"
#include "cty/dxcc_numbers.hpp"
#include "tests/fuzz/fuzz_check.hpp"
#include "tests/fuzz/fuzz_input.hpp"

namespace {

// Called only for a file that was read without error, since a refused one need not keep these
// bounds. It first checks the tables themselves, then uses them through lookupCall, so the lookups
// run on data whose order and entity indexes have already been checked.
void checkFile(const cty::CountryFile& file) {
    fuzz::expect(!file.entities.empty() && file.entities.size() <= cty::maxEntities, "entities out of bounds");
    // The limit covers both lists together, not each on its own.
    fuzz::expect(file.prefixes.size() + file.calls.size() <= cty::maxAliases, "aliases out of bounds");
    for (const cty::Entity& e : file.entities) {
        fuzz::expect(e.cqZone >= 1 && e.cqZone <= 40 && e.ituZone >= 1 && e.ituZone <= 90, "a zone out of range");
        fuzz::expect(e.latitude >= -90 && e.latitude <= 90 && e.longitude >= -180 && e.longitude <= 180,
                     "a point off the Earth");
    }
    // Each list must rise strictly by text, which rules out duplicates as well as disorder: two
    // equal neighbours fail the less-than. The first alias has no neighbour before it, so i == 0
    // passes without reading one.
    for (const auto* list : {&file.prefixes, &file.calls}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const cty::Alias& alias = (*list)[i];
            fuzz::expect(alias.entity < file.entities.size(), "an alias of no entity");
            fuzz::expect(!alias.text.empty() && alias.text.size() <= cty::maxAliasChars, "an alias out of bounds");
            fuzz::expect(i == 0 || (*list)[i - 1].text < alias.text, "aliases not sorted or not unique");
        }
    }
    // One count runs through both loops and bounds the lookups for a large file. With 10 calls,
    // 118 prefixes can follow; with more than 64 calls, the first loop stops at 65 and leaves 63.
    std::size_t looked = 0;
    for (const cty::Alias& call : file.calls) {
        if (++looked > 64) break;
        const cty::CallEntity found = cty::lookupCall(file, call.text);
        // The list may hold text that the lookup does not take for a call; such an entry has no
        // match to compare.
        if (found.outcome == cty::CallOutcome::notACall) continue;
        // The "=" marks a match on the whole call, so an answer that came by way of a prefix fails
        // here.
        fuzz::expect(found.outcome == cty::CallOutcome::found && found.matched == "=" + call.text,
                     "a listed call not found as itself");
    }
    for (const cty::Alias& prefix : file.prefixes) {
        if (++looked > 128) break;
        // For a prefix "K" these are "K1AB/P", "EA8/K" and "K/6". Which entity wins is left open:
        // a lookup must either find one or say why not.
        for (const std::string& call : {prefix.text + "1AB/P", "EA8/" + prefix.text, prefix.text + "/6"}) {
            const cty::CallEntity found = cty::lookupCall(file, call);
            fuzz::expect(found.outcome == cty::CallOutcome::found || !found.reason.empty(), "no entity and no reason");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    // The added 1 keeps the step above zero: with a piece of 0 the feeding loops below would never
    // advance.
    const std::size_t piece = 1 + in.byte();
    const std::string bytes = in.rest();
    // An upper bound for the line a damage may name: "a\nb" gives 2, and empty input gives 1.
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;

    const cty::CountryFileRead whole = cty::readCountryFile(bytes);
    cty::CountryFileReader reader;
    // substr cuts the last piece to what is left, so 10 bytes in pieces of 4 go in as 4, 4 and 2.
    // Empty input feeds nothing and goes straight to finish.
    for (std::size_t at = 0; at < bytes.size(); at += piece) reader.feed(std::string_view(bytes).substr(at, piece));
    const cty::CountryFileRead pieces = reader.finish();
    // Refusals must agree too, down to the words and the line, wherever the cuts fall.
    fuzz::expect(whole.ok == pieces.ok && whole.error == pieces.error && whole.line == pieces.line,
                 "pieces read otherwise than the whole");
    if (whole.ok) {
        fuzz::expect(whole.file.prefixes.size() == pieces.file.prefixes.size() &&
                         whole.file.calls.size() == pieces.file.calls.size(),
                     "pieces give other aliases");
        checkFile(whole.file);
    } else {
        fuzz::expect(!whole.error.empty() && whole.line <= lines, "a damage without words or line");
    }

    // The same bytes are now read as the other format, with the same piece size.
    const cty::DxccNumbersRead numbers = cty::readDxccNumbers(bytes);
    cty::DxccNumberReader numberReader;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        numberReader.feed(std::string_view(bytes).substr(at, piece));
    const cty::DxccNumbersRead numberPieces = numberReader.finish();
    fuzz::expect(numbers.ok == numberPieces.ok && numbers.error == numberPieces.error &&
                     numbers.numbers.size() == numberPieces.numbers.size(),
                 "numbers read otherwise in pieces");
    if (numbers.ok && whole.ok) {
        // The numbers go into a copy, so that whole.file stays as it was read for the last lookup.
        cty::CountryFile file = whole.file;
        fuzz::expect(cty::applyDxccNumbers(file, numbers.numbers) <= file.entities.size(),
                     "more numbers than entities");
    }
    (void)cty::lookupCall(whole.file, std::string_view(bytes).substr(0, 30));
    return 0;
}
