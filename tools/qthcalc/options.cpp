/*
 * Turns the argument list into an Options value or a single refusal text, driven by the rows of
 * optionTable() and modeTable(). A first pass over the arguments collects operands and lets a row
 * store its value straight away, while two vectors indexed by table row record which options were
 * given and their last value. Only afterwards is the mode chosen from those vectors, since an
 * option's fitness depends on the whole line; then options given, --call and the operand count are
 * checked against it. Refusals are returned as strings, an empty string meaning no objection, and
 * the first non-empty one ends the parse.
 */
#include "tools/qthcalc/options.hpp"

#include <algorithm>

#include "geometry/locator_characters.hpp"
#include "tools/qthcalc/option_table.hpp"
#include "tools/qthcalc/output_text.hpp"

namespace qthcalc {

namespace {

// A leading minus followed by a digit or a point is a negative number (a
// coordinate for --locate), not an option.
bool looksLikeOption(std::string_view arg) {
    // A lone "-" is too short to be an option and stays an operand, and so do "-5" and "-.5". "--"
    // does pass as an option, which is how parseOptions gets to see it as the end of options.
    if (arg.size() < 2 || arg[0] != '-') return false;
    const char second = arg[1];
    return !(geometry::isDigit(static_cast<unsigned char>(second)) || second == '.');
}

// ok stays false and options keeps its defaults, so nothing stored before the refusal reaches the
// caller.
ParsedOptions refused(std::string error) {
    ParsedOptions parsed;
    parsed.error = std::move(error);
    return parsed;
}

// "a, b or c".
template <class Items, class NameOf>
std::string listed(const Items& items, NameOf nameOf) {
    std::string text;
    const std::size_t count = std::size(items);
    for (std::size_t i = 0; i < count; ++i) {
        // The separator goes before an item: with three items, i = 1 adds ", " and i = 2 adds " or
        // ". A single item gets none.
        if (i > 0) text += i + 1 == count ? " or " : ", ";
        text += nameOf(items[i]);
    }
    return text;
}

// A row without its own missing text falls back to its choices, so a row that takes a value should
// have one or the other for the refusal to be complete.
std::string missingValue(const OptionSpec& option) {
    if (!option.missing.empty()) return std::string(option.name) + " " + std::string(option.missing);
    return std::string(option.name) +
           " needs a value: " + listed(option.choices, [](const Choice& c) { return std::string(c.value); });
}

// The match is exact, case included. The refusal lists the choices from the same row, so a new
// choice shows up in it without further work.
std::string takeChoice(const OptionSpec& option, std::string_view value, Options& options) {
    for (const Choice& choice : option.choices) {
        if (choice.value != value) continue;
        choice.set(options);
        return {};
    }
    return "unknown " + std::string(option.noun) + " " + quoted(value) + ": use " +
           listed(option.choices, [](const Choice& c) { return std::string(c.value); }) +
           std::string(option.choiceUnit);
}

// The row of the option an argument names, "--name" or "--name=value".
const OptionSpec* optionNamed(std::string_view arg, bool& attachedValue) {
    for (const OptionSpec& option : optionTable()) {
        if (arg == option.name || (!option.alias.empty() && arg == option.alias)) {
            attachedValue = false;
            return &option;
        }
        // The character after the name must be '=', so a longer name that merely begins with this
        // one does not match. An option that takes no value is not matched with "=value" and ends
        // up as unknown; an alias is matched only on its own, never with '='.
        if (option.argument != Argument::none && arg.size() > option.name.size() &&
            arg.substr(0, option.name.size()) == option.name && arg[option.name.size()] == '=') {
            attachedValue = true;
            return &option;
        }
    }
    return nullptr;
}

// Returns table.size() for an unknown name. Callers use the result as an index without checking
// it, so each partner and excluded name in the tables, and --help and --version, must have a row.
std::size_t rowOf(std::string_view name) {
    const std::span<const OptionSpec> table = optionTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name) return i;
    }
    return table.size();
}

bool isSelector(std::string_view name) {
    for (const ModeSpec& mode : modeTable()) {
        if (std::find(mode.selectors.begin(), mode.selectors.end(), name) != mode.selectors.end()) return true;
    }
    return false;
}

bool fits(const OptionSpec& option, Mode mode) { return (option.modes & modeBit(mode)) != 0; }

// "--format" of "--format=tsv".
std::string_view nameOf(std::string_view option) { return option.substr(0, option.find('=')); }

// Puts the two names in table order, so the message reads the same whichever way round the caller
// found them.
std::string notTogether(std::string_view a, std::string_view b) {
    if (rowOf(nameOf(b)) < rowOf(nameOf(a))) std::swap(a, b);
    return std::string(a) + " and " + std::string(b) + " do not go together";
}

// The modes an option goes with, as a refusal names them: the operands of
// the modes they choose, then each choosing option once.
std::string fittingModes(const OptionSpec& option) {
    // Names are collected in mode table order and a selector shared by several modes is added
    // once: modes chosen by --map and by --map with --batch give "--map or --batch".
    std::vector<std::string> names;
    for (const ModeSpec& mode : modeTable()) {
        if (!fits(option, mode.mode)) continue;
        if (mode.selectors.empty()) {
            names.emplace_back(mode.named);
            continue;
        }
        for (const std::string_view selector : mode.selectors) {
            if (std::find(names.begin(), names.end(), selector) == names.end()) names.emplace_back(selector);
        }
    }
    return listed(names, [](const std::string& name) { return name; });
}

// The first option given, or value given ("--format=tsv"), that the option
// excludes; empty when none.
std::string_view excludedGiven(const OptionSpec& option, const std::vector<bool>& given,
                               const std::vector<std::string_view>& values) {
    for (const std::string_view excluded : option.excludes) {
        const std::size_t row = rowOf(nameOf(excluded));
        if (!given[row]) continue;
        // An entry without '=' excludes the option whatever its value. For "--format=tsv" the name
        // is 8 characters long, so the text from position 9, "tsv", is compared with the last
        // value given.
        const bool anyValue = excluded.size() == nameOf(excluded).size();
        if (anyValue || excluded.substr(nameOf(excluded).size() + 1) == values[row]) return excluded;
    }
    return {};
}

// Why an option given does not go with the mode, or empty.
std::string misfit(const OptionSpec& option, const ModeSpec& mode, const std::vector<bool>& given,
                   const std::vector<std::string_view>& values) {
    // The partner is checked before the mode, so a missing partner is the reason reported even
    // when the mode does not fit either.
    if (!option.partner.empty() && !given[rowOf(option.partner)]) {
        if (!option.withoutPartner.empty()) return std::string(option.withoutPartner);
        return std::string(option.name) + " goes with " + std::string(option.partner);
    }
    if (fits(option, mode.mode)) {
        const std::string_view excluded = excludedGiven(option, given, values);
        if (excluded.empty()) return {};
        // The option is named again inside the parentheses because notTogether may have swapped
        // the two, and the reason belongs to this option.
        return notTogether(option.name, excluded) + " (" + std::string(option.name) + " " +
               std::string(option.excludedBecause) + ")";
    }
    // A mode chosen by options can be named by its last selector. One chosen by operands has none,
    // so the refusals below list the modes that would fit instead.
    if (!mode.selectors.empty()) {
        std::string why = notTogether(option.name, mode.selectors.back());
        if (!option.purpose.empty()) why += " (" + std::string(option.name) + " " + std::string(option.purpose) + ")";
        return why;
    }
    if (!option.purpose.empty()) {
        return std::string(option.name) + " " + std::string(option.purpose) + ": it needs " + fittingModes(option);
    }
    return std::string(option.name) + " goes with " + fittingModes(option);
}

// The mode the choosing options given select, or the first two of them that
// no mode takes together.
const ModeSpec* chosenMode(const std::vector<bool>& given, std::size_t operandCount, std::string& clash) {
    const std::span<const OptionSpec> table = optionTable();
    std::vector<std::string_view> chosen;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (given[i] && isSelector(table[i].name)) chosen.push_back(table[i].name);
    }
    const auto takes = [](const ModeSpec& mode, std::string_view name) {
        return std::find(mode.selectors.begin(), mode.selectors.end(), name) != mode.selectors.end();
    };
    // Looks for a pair that no mode has among its selectors, so that the refusal can name the two
    // culprits. Three options may pass pair by pair and still match no mode; they get the general
    // message at the end.
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        for (std::size_t j = i + 1; j < chosen.size(); ++j) {
            const bool together = std::any_of(modeTable().begin(), modeTable().end(), [&](const ModeSpec& mode) {
                return takes(mode, chosen[i]) && takes(mode, chosen[j]);
            });
            if (!together) {
                clash = notTogether(chosen[i], chosen[j]);
                return nullptr;
            }
        }
    }
    for (const ModeSpec& mode : modeTable()) {
        // Equal counts plus every chosen name being a selector make this an exact match: --map
        // alone does not select a mode that needs both --map and --batch.
        if (mode.selectors.size() != chosen.size()) continue;
        if (!std::all_of(chosen.begin(), chosen.end(), [&](std::string_view name) { return takes(mode, name); })) {
            continue;
        }
        // Without choosing options the operands decide: one locator or a path.
        if (chosen.empty() && (mode.mode == Mode::locator) != (operandCount == 1)) continue;
        return &mode;
    }
    clash = "no mode takes these options together";
    return nullptr;
}

}  // namespace

// Values are checked while reading, so an unknown option or a bad value is refused even when
// --help is also given. Mode, partner, exclusion and operand checks wait until all arguments are
// read, which makes them independent of the order typed.
ParsedOptions parseOptions(const std::vector<std::string_view>& args) {
    Options options;
    const std::span<const OptionSpec> table = optionTable();
    std::vector<bool> given(table.size(), false);
    std::vector<std::string_view> values(table.size());  // the last one given
    bool operandsOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (operandsOnly || !looksLikeOption(arg)) {
            options.operands.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            operandsOnly = true;
            continue;
        }
        bool attachedValue = false;
        const OptionSpec* option = optionNamed(arg, attachedValue);
        if (option == nullptr) return refused("unknown option " + quoted(arg));
        std::string_view value;
        if (attachedValue) {
            value = arg.substr(option->name.size() + 1);
            // An attached option written with '=' must have a value: leaving out '=' is the way to
            // give none. For a required one an empty value is refused here only if the row says
            // so; otherwise it goes on to the row's own check.
            if (value.empty() && (option->emptyIsMissing || option->argument == Argument::attached)) {
                return refused(option->argument == Argument::attached
                                   ? std::string(option->name) + "= " + std::string(option->missing)
                                   : missingValue(*option));
            }
        } else if (option->argument == Argument::required) {
            // The next argument is taken as the value whatever it looks like, even if it starts
            // with a minus or is "--".
            if (i + 1 >= args.size()) return refused(missingValue(*option));
            value = args[++i];
            if (value.empty() && option->emptyIsMissing) return refused(missingValue(*option));
        }
        // The pointer difference is the row number, which relies on optionTable() giving the same
        // storage at each call.
        given[static_cast<std::size_t>(option - table.data())] = true;
        values[static_cast<std::size_t>(option - table.data())] = value;
        // Runs for each occurrence in the order typed, whereas values keeps just the last. A row
        // with neither choices nor apply is merely marked as given.
        const std::string why = option->choices.empty() ? (option->apply ? option->apply(value, options) : "")
                                                        : takeChoice(*option, value, options);
        if (!why.empty()) return refused(why);
    }

    // --help wins over --version, and both skip the mode and operand checks, so stray operands do
    // not prevent them.
    if (given[rowOf("--help")]) {
        options.mode = Mode::help;
    } else if (given[rowOf("--version")]) {
        options.mode = Mode::version;
    } else {
        std::string clash;
        // --call is the correspondent: it counts as an operand.
        const std::size_t operandCount = options.operands.size() + (options.call.empty() ? 0 : 1);
        // With --call and one operand the count is 2, so the single-locator mode is not picked.
        const ModeSpec* mode = chosenMode(given, operandCount, clash);
        if (mode == nullptr) return refused(clash);
        // Goes by table row, so among several misfits the one reported does not depend on the
        // order typed.
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (!given[i]) continue;
            if (const std::string why = misfit(table[i], *mode, given, values); !why.empty()) return refused(why);
        }
        if (!options.call.empty() && options.operands.size() != 1) {
            return refused("with --call give OWN alone: the call is the correspondent");
        }
        if (const std::string why = mode->checkOperands(operandCount); !why.empty()) return refused(why);
        options.mode = mode->mode;
    }
    ParsedOptions parsed;
    parsed.ok = true;
    parsed.options = std::move(options);
    return parsed;
}

}  // namespace qthcalc
