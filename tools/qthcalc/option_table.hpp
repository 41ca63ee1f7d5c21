// qthcalc's command line as two tables: the modes it runs in and the options
// it takes. Parsing, the refusals, --help and the checks of the manual page
// and the bash completion are all derived from them, so an option or a mode
// is added by adding one row (option_table.cpp).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tools/qthcalc/options.hpp"

namespace qthcalc {

// A set of modes, one bit each.
using ModeSet = std::uint32_t;

constexpr ModeSet modeBit(Mode mode) { return ModeSet{1} << static_cast<unsigned>(mode); }

template <class... Modes>
constexpr ModeSet modeSet(Modes... modes) {
    return (ModeSet{0} | ... | modeBit(modes));
}

struct ModeSpec {
    Mode mode;
    // The options that choose the mode, all of them given and no other
    // choosing option; none: the mode is chosen by the operands. The last is
    // the one named when an option does not go with the mode.
    std::span<const std::string_view> selectors;
    std::string_view operands;  // as --help shows them after the options
    std::string_view summary;   // what the mode gives, for --help
    std::string_view named;     // how a refusal names a mode without selectors
    // Why these operands do not fit the mode, or empty.
    std::string (*checkOperands)(std::size_t count);
};

enum class Argument {
    none,      // --long-path
    required,  // --format=tsv or --format tsv
    attached,  // --rotate or --rotate=HOST: a value only after '='
};

// What the bash completion offers for an option's value.
enum class Completion { none, choices, files };

struct Choice {
    std::string_view value;
    std::string_view help;  // empty: the values share the option's help
    void (*set)(Options& options);
    bool isDefault = false;  // --help says so
};

struct OptionSpec {
    std::string_view name{};   // "--format"
    std::string_view alias{};  // "-h", or empty
    Argument argument = Argument::none;
    std::string_view metavar{};  // "FILE.svg", shown as --map=FILE.svg
    std::span<const Choice> choices{};
    std::string_view noun{};            // "format" in "unknown format 'xml'"
    std::string_view choiceUnit{};      // " characters" after the choices of a refusal
    std::string_view missing{};         // "needs a log file (- for standard input)"
    bool emptyIsMissing = false;        // "--edi=" is a missing value, not an empty one
    std::string_view help{};            // one paragraph, wrapped when printed
    ModeSet modes = 0;                  // the modes the option goes with
    std::string_view partner{};         // the option it goes with, or empty
    std::string_view withoutPartner{};  // the refusal without it; empty: "--x goes with --y"
    std::string_view purpose{};         // "points at one path", in refusals
    // Options of the same mode it makes no sense with: "--format", or one
    // value of an option, "--format=tsv". The refusal names both and says
    // why: "(--rewrite writes the log, not a report)".
    std::span<const std::string_view> excludes{};
    std::string_view excludedBecause{};
    Completion completion = Completion::none;
    // Takes the value (empty when the option takes none) into the options;
    // empty, or why the value is refused. Null for options with choices.
    std::string (*apply)(std::string_view value, Options& options) = nullptr;
};

std::span<const ModeSpec> modeTable();
std::span<const OptionSpec> optionTable();

}  // namespace qthcalc
