/*
 * Builds the help text from the mode and option tables, so a new option appears in it without a
 * change here. A synopsis is written for each mode, then an entry for each operand and option, and
 * last the exit status. All of these are broken into lines by wordsWrapped; wrapped is the way in
 * for running text, which it first splits at blanks.
 */
#include "tools/qthcalc/usage_text.hpp"

#include <algorithm>
#include <vector>

#include "tools/qthcalc/option_table.hpp"

namespace qthcalc {

namespace {

constexpr std::size_t labelIndent = 2;
constexpr std::size_t textColumn = 26;  // the widest option label is 22 characters

struct Operand {
    std::string_view label;
    std::string_view help;
};

constexpr Operand operands[] = {
    {"OWN, CORRESPONDENT, LOCATOR",
     "WW Locators of 2, 4, 6, 8 or 10 characters such as JO, JO22, JO22AA, JO22AA01, JO22AA01AB (lower case is "
     "accepted); 6 give the programs' sub-square centre, the others the centre of their own square, and the text "
     "output names that precision"},
    {"OWN_ALT CORR_ALT",
     "altitudes in whole metres, 0 to 9999 (0 = none; 00001 is 1): both or neither; with both, the radio horizons and "
     "the "
     "coverage verdict"},
    {"LAT LON",
     "signed decimal degrees (-12.5822 -98.1183), or typed as \"12 34 56 S\" \"098 07 06 W\" (the degrees "
     "also without leading zeros: \"98 07 06 W\"); the point is snapped to the centre of its sub-square"},
};

constexpr std::string_view exitStatus =
    "Exit status: 0 done, 1 a batch line was refused (or the input or output failed), or with --rotate the "
    "rotator was not reached, refused, failed, stopped short or timed out, 2 the command line was refused. With "
    "--edi: 0 the claims agree, 1 a claim differs or a line was refused, 2 a bad command line, an unreadable "
    "log or points of more than 9 digits; with --rewrite: 0 the log was written whole, 1 a line was kept as it "
    "was (refused) or nothing could be scored. Out of memory: 2. With --adif: 1 a record or field could not be taken "
    "(it is copied unchanged).";

// Tells whether naming this option is what chooses the mode; synopsis then leaves off its
// brackets.
bool selects(const ModeSpec& mode, std::string_view name) {
    return std::find(mode.selectors.begin(), mode.selectors.end(), name) != mode.selectors.end();
}

// --name, --name=METAVAR or --name[=METAVAR]; the choices in place of the
// metavar when `choices` is set.
std::string optionForm(const OptionSpec& option, bool choices) {
    // An option that requires an argument and has the choices km and mi comes out as
    // "--units=km|mi" with choices set, and with its metavar otherwise. An attached argument is
    // bracketed together with its equals sign, and other kinds leave the bare name.
    std::string form(option.name);
    std::string value(option.metavar);
    if (choices && !option.choices.empty()) {
        value.clear();
        for (const Choice& choice : option.choices) value += (value.empty() ? "" : "|") + std::string(choice.value);
    }
    if (option.argument == Argument::required) form += "=" + value;
    if (option.argument == Argument::attached) form += "[=" + value + "]";
    return form;
}

bool isHelpOrVersion(const OptionSpec& option) { return option.name == "--help" || option.name == "--version"; }

// One synopsis line of a mode: the options that go with it in table order,
// those that choose it without brackets, then its operands.
std::string synopsis(const ModeSpec& mode) {
    std::vector<std::string> words;
    for (const OptionSpec& option : optionTable()) {
        // modes holds one bit for each mode, so an option can belong to several synopses. Help and
        // version are left out because usageText gives them a line of their own.
        if (isHelpOrVersion(option) || (option.modes & modeBit(mode.mode)) == 0) continue;
        const std::string form = optionForm(option, true);
        // Each option goes in as one word, brackets included, so a line never breaks inside it.
        words.push_back(selects(mode, option.name) ? form : "[" + form + "]");
    }
    if (!mode.operands.empty()) words.emplace_back(mode.operands);
    // "  qthcalc " is 10 characters wide, so continued lines begin under the first option.
    return wordsWrapped(words, "  qthcalc ", 10) + wrapped(mode.summary, "      ", 6);
}

// A label and its paragraph: the paragraph beside the label, or below it
// when the label reaches the paragraph's column.
std::string entry(std::string_view label, std::string_view help) {
    std::string first(labelIndent, ' ');
    first += label;
    // A label of 22 characters gives 2 + 22 + 1 = 25 and still has its text beside it, two blanks
    // away. One of 23 reaches 26 and gets the text on the next line.
    if (first.size() + 1 >= textColumn) return first + "\n" + wrapped(help, std::string(textColumn, ' '), textColumn);
    first.resize(textColumn, ' ');
    return wrapped(help, first, textColumn);
}

std::string optionEntries(const OptionSpec& option) {
    // The first choice decides for the whole option: if it has help, every choice gets its own
    // entry, and the option's general help, metavar and alias are not printed. Choices should
    // therefore have help either throughout or not at all.
    const bool eachChoice = !option.choices.empty() && !option.choices.front().help.empty();
    if (!eachChoice)
        return entry(optionForm(option, false) + (option.alias.empty() ? "" : ", " + std::string(option.alias)),
                     option.help);
    std::string text;
    for (const Choice& choice : option.choices) {
        text += entry(std::string(option.name) + "=" + std::string(choice.value),
                      std::string(choice.help) + (choice.isDefault ? " (the default)" : ""));
    }
    return text;
}

}  // namespace

// A line of 70 characters takes a word of 8, as 70 + 1 + 8 = 79 just fits; a word of 9 starts the
// next line. The last line is closed with a line break too, so with no words the result is still
// `first` on its own line.
std::string wordsWrapped(std::span<const std::string> words, std::string_view first, std::size_t indent) {
    std::string out;
    std::string line(first);
    bool lineHasWord = false;
    for (const std::string& word : words) {
        // A line without a word is never broken, so a word too wide for any line stands alone and
        // runs over instead of leaving empty lines before it.
        if (lineHasWord && line.size() + 1 + word.size() > helpWidth) {
            out += line + "\n";
            line.assign(indent, ' ');
            lineHasWord = false;
        }
        if (lineHasWord) line += ' ';
        line += word;
        lineHasWord = true;
    }
    return out + line + "\n";
}

std::string wrapped(std::string_view text, std::string_view first, std::size_t indent) {
    std::vector<std::string> words;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        // A blank at the very start means two in a row or a leading one; no word is stored, so
        // such runs shrink to a single blank in the output.
        if (blank != 0) words.emplace_back(text.substr(0, blank));
        // Without a further blank the word just stored was the last, and the empty view ends the
        // loop.
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    }
    return wordsWrapped(words, first, indent);
}

std::string usageText() {
    std::string text = "qthcalc: QRB, azimuths and radio horizons between two WW Locators\n\nUsage:\n";
    // Modes and options appear in the order of their tables, so reordering a table reorders the
    // help.
    for (const ModeSpec& mode : modeTable()) text += synopsis(mode);
    text += "  qthcalc --help | --version\n\n";
    for (const Operand& operand : operands) text += entry(operand.label, operand.help);
    text += "\n";
    for (const OptionSpec& option : optionTable()) text += optionEntries(option);
    text += "\n" + wrapped(exitStatus, "", 0);
    return text;
}

}  // namespace qthcalc
