// A structure-aware form of the ADIF fuzz target's input: bytes that begin
// with "\0ADI" are a recipe for a whole log (a header or none, line ends,
// and up to some hundred thousand records varied by a small generator), so
// that a short input reaches what only a large log holds: field lengths of
// every shape (-5, +4, " 4", 16 digits, 99999999999, the 1 MiB limit and one
// past it), squares of blanks, old DISTANCE and ANT_AZ fields, bytes that
// are not UTF-8, records too long to hold and a log cut short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_input.hpp"

namespace fuzz {

// The most bytes a recipe expands to: a few MiB, like the largest real logs.
inline constexpr std::size_t maxGeneratedAdifBytes = 4u << 20;

inline bool isAdifRecipe(std::string_view bytes) { return bytes.substr(0, 4) == std::string_view("\0ADI", 4); }

namespace adif_detail {

inline std::uint32_t nextRandom(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

template <std::size_t N>
std::string_view pick(std::uint32_t r, const std::string_view (&choices)[N]) {
    return choices[r % N];
}

// One field, its length written right or, now and then, in a shape that is
// not a length.
inline std::string field(std::string_view name, std::string_view data, std::uint32_t r) {
    static constexpr std::string_view badLengths[] = {
        "-5", "+4", " 4", "4 ", "", "x", "1234567890123456", "99999999999", "1048577", "0004"};
    std::string out = "<" + std::string(name) + ":";
    if (r % 64 == 0) {
        out += pick(r >> 6, badLengths);
    } else if (r % 64 == 1) {
        out += std::to_string(data.size() + (r >> 6) % 3);  // too long by 0 to 2
    } else {
        out += std::to_string(data.size());
    }
    if (r % 32 == 2) out += ":S";
    return out + ">" + std::string(data);
}

}  // namespace adif_detail

inline std::string generateAdifLog(const std::uint8_t* data, std::size_t size) {
    using adif_detail::field;
    using adif_detail::pick;
    FuzzInput in(data + 4, size - 4);
    static constexpr std::string_view ends[] = {"\r\n", "\n", " ", ""};
    static constexpr std::string_view squares[] = {"IO91WM", "JO22AA", "jo22aa", "FN42AA01",  "JO22",
                                                   "JO",     " ",      "  ",     "",          "ZZ99",
                                                   "IO91W",  "AD27AX", "RR99XX", "JO22AA01AB"};
    static constexpr std::string_view extensions[] = {"AB", "ab", "AY", "AB12", "", " "};
    static constexpr std::string_view calls[] = {"G4ABC",
                                                 "K1JT",
                                                 "OZ\xF8XX",
                                                 "J\xC3\xB8rgen",
                                                 "\xE2\x82",
                                                 "\x9B"
                                                 "2J",
                                                 "W1\0AW",
                                                 "<EOR>",
                                                 ""};
    static constexpr std::string_view names[] = {"CALL", "call", "QSO_DATE", "NAME", "COMMENT", "APP_X_1", "EOR_X"};

    const unsigned choice = in.byte();
    const std::string_view end = ends[choice % 4];
    std::string log;
    if ((choice & 0x04) != 0) {
        log += "ADIF export" + std::string(end) + "<ADIF_VER:5>3.1.4" + std::string(end);
        if ((choice & 0x08) != 0) log += "<PROGRAMID:-5>X";
        if ((choice & 0x10) == 0) log += "<EOH>" + std::string(end);
    }
    // Mostly a few dozen records, which run fast; now and then tens of
    // thousands, up to the size limit.
    const unsigned count = in.byte() < 224 ? in.below(64) : in.below(65536) * (1u + in.below(4));
    const bool mixed = (choice & 0x20) != 0;
    std::uint32_t state = 0x9E3779B9u ^ (static_cast<std::uint32_t>(in.byte()) << 8 | in.byte());
    for (unsigned i = 0; i < count && log.size() < maxGeneratedAdifBytes; ++i) {
        const std::uint32_t r = adif_detail::nextRandom(state);
        const bool odd = mixed && r % 8 == 0;
        log += field("CALL", pick(r >> 3, calls), odd ? r >> 7 : 2);
        log += " " + field("GRIDSQUARE", pick(r >> 9, squares), odd ? r >> 11 : 2);
        if ((r >> 13) % 4 == 0) log += field("GRIDSQUARE_EXT", pick(r >> 15, extensions), 2);
        if ((r >> 17) % 3 == 0) log += field("MY_GRIDSQUARE", pick(r >> 19, squares), 2);
        if ((r >> 21) % 3 == 0) log += field("DISTANCE", (r >> 23) % 2 == 0 ? "612" : "", 2);
        if ((r >> 24) % 3 == 0) log += field("ANT_AZ", (r >> 26) % 2 == 0 ? "81.5" : "", 2);
        if (odd && (r >> 27) % 8 == 0) {
            // A field as long as a record may be, or longer than any.
            const std::size_t length = (r >> 30) % 2 == 0 ? 600000 : (1u << 20) + 1;
            log += field(pick(r >> 28, names), std::string(length, 'n'), 2);
        }
        log += (r >> 29) % 2 == 0 ? std::string(end) : std::string(" ");
        log += (r >> 30) % 4 == 0 ? "<eor>" : "<EOR>";
        log += end;
    }
    log += in.rest();
    return log;
}

}  // namespace fuzz
