// A structure-aware form of the EDI fuzz target's input: bytes that begin
// with "\0EDI" are a recipe for a whole contest log (line ends, byte-order
// mark, mail headers, identifier, header claims, remarks, and up to a
// million QSO lines varied by a small generator), so that a short input
// reaches what only a large log holds: totals past nine digits, huge band
// multipliers, record counts that disagree, best DX among many.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_input.hpp"

namespace fuzz {

// The most bytes a recipe expands to: a few MiB, like the largest real logs.
inline constexpr std::size_t maxGeneratedBytes = 4u << 20;

inline bool isEdiRecipe(std::string_view bytes) { return bytes.substr(0, 4) == std::string_view("\0EDI", 4); }

namespace detail {

template <std::size_t N>
std::string_view choose(FuzzInput& in, const std::string_view (&choices)[N]) {
    return choices[in.below(static_cast<unsigned>(N))];
}

// xorshift: the QSO lines vary without taking a byte of input each.
inline std::uint32_t nextRandom(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace detail

inline std::string generateEdiLog(const std::uint8_t* data, std::size_t size) {
    using detail::choose;
    FuzzInput in(data + 4, size - 4);
    static constexpr std::string_view ends[] = {"\r\n", "\n", "\r"};
    static constexpr std::string_view identifiers[] = {"[REG1TEST;1]", "[reg1test;1]", "[REGITEST;1]",
                                                       "REG1TEST",     "[REG1TEST]",   ""};
    static constexpr std::string_view owns[] = {"JO55WW", "JO22AA", "JN55KK", "jo55", "JO5", "RR99XX", "AA00AA", ""};
    static constexpr std::string_view multipliers[] = {"1",      "2",         "4", "27", "0",
                                                       "999999", "999999999", "",  "x",  "1000000000"};
    static constexpr std::string_view totals[] = {"0", "44", "999999999", "1000000000", "", "-5", "12;3"};
    static constexpr std::string_view bestDx[] = {
        "DL1XX;JO62QM;393", "DL1XX;JO62QM;392", "X;AD27AX;20017", "dl1xx;jo62qm", ";;", ""};
    static constexpr std::string_view locators[] = {"JO65FR", "JO62QM", "JO55WW", "JN56KQ", "JN55KK", "AD27AX",
                                                    "jo56",   "JO6",    "SO55WW", "JO55WY", "",       "RR99XX"};
    static constexpr std::string_view points[] = {"44",        "393",        "1",  "0",   "",
                                                  "999999999", "1000000000", "4x", "140", "20017"};
    static constexpr std::string_view tails[] = {";;N;;", ";;N;;;", ";;N;;D", ";;N;; ", ";;N;;;x", ";;", ";;N;;d\t"};
    static constexpr std::string_view dates[] = {"260704", "2607", "26070x", ""};

    const unsigned choice = in.byte();
    const std::string_view end = ends[choice % 3];
    const bool mixedEnds = (choice & 0x10) != 0;
    std::string log;
    if ((choice & 0x20) != 0) log += "\xEF\xBB\xBF";
    for (unsigned i = in.below(4); i > 0; --i) log += "Subject: log " + std::to_string(i) + std::string(end);
    log += std::string(choose(in, identifiers)) + std::string(end);
    const std::string_view own = choose(in, owns);
    if (!own.empty()) log += "PWWLo=" + std::string(own) + std::string(end);
    // Mostly a few dozen QSOs, which run fast; now and then tens of
    // thousands, up to the size limit.
    const unsigned count = in.byte() < 224 ? in.below(64) : in.below(65536) * (1u + in.below(16));
    const unsigned claimedCount = in.byte() < 128 ? count : in.below(65536);
    log += "CQSOs=" + std::to_string(claimedCount) + ";" + std::string(choose(in, multipliers)) + std::string(end);
    const std::string_view total = choose(in, totals);
    log += "CQSOP=" + std::string(total) + std::string(end);
    if (in.byte() < 128) log += "CToSc=" + std::string(in.byte() < 128 ? total : "4000") + std::string(end);
    log += "CODXC=" + std::string(choose(in, bestDx)) + std::string(end);
    if (in.byte() < 100) log += "[Remarks]" + std::string(end) + "[see the web log]" + std::string(end);
    log += "[QSORecords;" + std::to_string(in.byte() < 200 ? count : claimedCount) + "]" + std::string(end);
    std::uint32_t state = 0x9E3779B9u ^ (static_cast<std::uint32_t>(in.byte()) << 8 | in.byte());
    for (unsigned i = 0; i < count && log.size() < maxGeneratedBytes; ++i) {
        const std::uint32_t r = detail::nextRandom(state);
        // Mostly well-formed lines: the rarer shapes every so often.
        const bool odd = r % 16 == 0;
        log += std::string(odd ? dates[(r >> 4) % 4] : "260704") + ";1400;DL" + std::to_string(i % 1000) +
               "X;1;59;001;59;001;;" + std::string(locators[(r >> 8) % (odd ? 12 : 6)]) + ";" +
               std::string(points[(r >> 12) % (odd ? 10 : 4)]) + std::string(tails[(r >> 16) % (odd ? 7 : 2)]);
        log += mixedEnds ? std::string(ends[(r >> 20) % 3]) : std::string(end);
    }
    if (in.byte() < 128) log += "[END;" + std::string(own) + "]" + std::string(end);
    log += in.rest();
    return log;
}

}  // namespace fuzz
