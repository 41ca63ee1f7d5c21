// qthcalc's command line drawn from its tables: options that do not fit the
// mode are refused, --help fits the terminal, and the bash completion offers
// what the table takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fake_io.hpp"
#include "tools/qthcalc/option_table.hpp"
#include "tools/qthcalc/usage_text.hpp"

namespace {

using qthcalc_test::FakeStreams;

// A refusal means status 2, one complaint with the --help hint on standard error, nothing on
// standard output and no file. Each row holds options that clash, or an option given without a
// mode it applies to.
TEST(QthcalcCommandLine, OptionsThatDoNotFitTheModeAreRefused) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    // "do not go together" is for two options that are both present; "goes with" is for an option
    // whose mode is absent, as --long-path with JO22 alone, where one locator makes no path.
    // --rewrite refuses --format whatever its value, so text is listed too, while --overwrite
    // refuses only the values tsv and json and its message names the value.
    const Case cases[] = {
        {{"--long-path", "--edi", "x.edi"}, "--long-path and --edi do not go together"},
        {{"--edition=menu", "--edi=x.edi"}, "--edition and --edi do not go together"},
        {{"--format=json", "--map=x.svg", "JO22AA", "IO91WM"}, "--format and --map do not go together"},
        {{"--format=tsv", "--batch", "--map=x.svg"}, "--format and --map do not go together"},
        {{"--long-path", "JO22"}, "--long-path goes with OWN and CORRESPONDENT, --batch, --map, --adif or --entities"},
        {{"--long-path", "--units=mi", "JO22"},
         "--units goes with OWN and CORRESPONDENT, --batch, --map, --edi, --adif or --entities"},
        {{"--units=km", "--locate", "1", "2"}, "--units and --locate do not go together"},
        {{"--rotate-timeout=5", "JO22AA", "IO91WM"}, "--rotate-timeout goes with --rotate"},
        {{"--rotate", "--locate", "1", "2"}, "--rotate and --locate do not go together (--rotate points at one path)"},
        {{"--rewrite", "--adif=x.adi"}, "--rewrite goes with --edi"},
        {{"--locate", "--edi=x", "1", "2"}, "--edi and --locate do not go together"},
        {{"--batch", "--map=x.svg", "--locate"}, "--batch and --locate do not go together"},
        {{"--edi=x.edi", "--rewrite", "--format=tsv"},
         "--format and --rewrite do not go together (--rewrite writes the log, not a report)"},
        {{"--format", "text", "--edi=x.edi", "--rewrite"},
         "--format and --rewrite do not go together (--rewrite writes the log, not a report)"},
        {{"--overwrite", "--adif=x.adi", "--format=tsv"},
         "--format=tsv and --overwrite do not go together (--overwrite replaces fields of the copied log, and the "
         "table copies none)"},
        {{"--adif", "x.adi", "--format", "json", "--overwrite"},
         "--format=json and --overwrite do not go together (--overwrite replaces fields of the copied log, and the "
         "table copies none)"},
    };
    for (const Case& c : cases) {
        FakeStreams s;
        EXPECT_EQ(s.run(c.args), 2) << c.message;
        // The whole of standard error is compared, so a second complaint or a lost hint fails as
        // surely as a wrong wording.
        EXPECT_EQ(s.error, std::string("qthcalc: ") + c.message + "\nTry 'qthcalc --help'.\n");
        EXPECT_EQ(s.output, "");
        // Some rows name x.svg as a map to write: the refusal has to come before that file is
        // made.
        EXPECT_TRUE(s.files.empty());
    }
}

TEST(QthcalcCommandLine, EveryModeTakesTheOptionsItsSynopsisShows) {
    // Each synopsis line of --help runs as shown (operands and values filled
    // in), so what --help offers together is never refused.
    const struct {
        std::vector<std::string_view> args;
        // Standard input of the run: the --batch rows read their pair of locators from it, and
        // --adif=- reads an empty log, which must still end with 0.
        const char* input;
    } cases[] = {
        {{"--edition=menu", "--format=tsv", "--units=mi", "--long-path", "JO22AA", "IO91WM", "1", "1"}, ""},
        {{"--edition=menu", "--format=json", "JO22"}, ""},
        {{"--edition=menu", "--format=json", "--locate", "--precision=4", "1", "2"}, ""},
        {{"--edition=menu", "--format=json", "--units=mi", "--long-path", "--batch"}, "JO22AA IO91WM\n"},
        {{"--edition=menu", "--units=mi", "--long-path", "--map=m.svg", "--map-size=400", "JO22AA", "IO91WM"}, ""},
        {{"--edition=menu", "--units=mi", "--long-path", "--batch", "--map=m.svg", "--map-size=400"},
         "JO22AA IO91WM\n"},
        // The log copy is what --overwrite fills: the text format is that copy.
        {{"--format=text", "--adif=-", "--own=JO22AA", "--overwrite", "--by-call"}, ""},
    };
    for (const auto& c : cases) {
        FakeStreams s;
        s.input = c.input;
        EXPECT_EQ(s.run(c.args), 0) << s.error;
    }
}

TEST(QthcalcCommandLine, EveryEditionOfTheRegistryIsAChoice) {
    // The names come from the registry itself, so an edition added there is run and looked up in
    // the help without a change here.
    for (const std::string_view name : editions::editionNames) {
        FakeStreams s;
        const std::string option = "--edition=" + std::string(name);
        EXPECT_EQ(s.run({option, "--format=tsv", "JO22AA", "IO91WM"}), 0) << s.error;
        // The tabs on both sides make the name a whole field, so a longer name that merely
        // contains it does not count.
        EXPECT_NE(s.output.find("\t" + std::string(name) + "\t"), std::string::npos) << s.output;
        // The blank after the option does the same for the help text: a choice that only begins
        // with this name is not taken for it.
        EXPECT_NE(qthcalc::usageText().find("  " + option + " "), std::string::npos) << name;
    }
}

TEST(QthcalcCommandLine, HelpFitsAnEightyColumnTerminal) {
    std::istringstream lines(qthcalc::usageText());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // The size is in bytes, which equals columns only because the next check admits nothing
        // but printable ASCII; a tab or a UTF-8 letter would break that.
        EXPECT_LE(line.size(), qthcalc::helpWidth) << line;
        for (const char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
    }
    // An empty help text would pass the loop without a single check, so a minimum number of lines
    // is required.
    EXPECT_GT(count, 20);
    // A word longer than the line is kept whole rather than cut.
    EXPECT_EQ(qthcalc::wrapped(std::string(90, 'x') + " y", "  ", 2), "  " + std::string(90, 'x') + "\n  y\n");
}

TEST(QthcalcCommandLine, WhatAnOptionExcludesIsAnOptionAndAValueOfTheTable) {
    // A misspelt name or value would never be refused.
    const std::span<const qthcalc::OptionSpec> table = qthcalc::optionTable();
    for (const qthcalc::OptionSpec& option : table) {
        // The reason is set exactly when something is excluded: one without the other is a mistake
        // in the row.
        EXPECT_EQ(option.excludes.empty(), option.excludedBecause.empty()) << option.name;
        for (const std::string_view excluded : option.excludes) {
            // An entry is an option name, or a name with one value: "--format=tsv" gives
            // "--format". Without '=' find returns npos and substr keeps the whole entry.
            const std::string_view name = excluded.substr(0, excluded.find('='));
            const auto row = std::find_if(table.begin(), table.end(), [&](const auto& o) { return o.name == name; });
            // This must be an ASSERT, since row is dereferenced below and end() has no choices to
            // look at.
            ASSERT_NE(row, table.end()) << excluded;
            // Equal sizes mean there was no '=': the option is excluded with whatever value, and
            // there is no value to look up.
            if (name.size() == excluded.size()) continue;
            // The 1 skips the '=': in "--format=tsv" the name has 8 characters and the value
            // starts at 9.
            const std::string_view value = excluded.substr(name.size() + 1);
            EXPECT_TRUE(std::any_of(row->choices.begin(), row->choices.end(), [&](const qthcalc::Choice& c) {
                return c.value == value;
            })) << excluded;
        }
    }
}

// A file that cannot be opened gives an empty string, not an error, so the caller has to test for
// that.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A set drops order and repeats, so the script may list its options in another order than the
// table.
std::set<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::set<std::string> words;
    for (std::string word; in >> word;) words.insert(word);
    return words;
}

TEST(QthcalcCommandLine, TheBashCompletionOffersWhatTheTableTakes) {
    const std::string script = fileText(std::string(RBP_SOURCE_DIR) + "/packaging/bash-completion/qthcalc");
    ASSERT_FALSE(script.empty());
    std::smatch found;
    // The capture takes everything up to the closing quote, line breaks included. found holds
    // iterators into script, which therefore has to stay alive and unchanged until found[1] is
    // read at the end.
    ASSERT_TRUE(std::regex_search(script, found, std::regex("local options=\"([^\"]*)\"")));
    std::set<std::string> expected;
    for (const qthcalc::OptionSpec& option : qthcalc::optionTable()) {
        const std::string name(option.name);
        // An option whose argument is optional passes both tests and is expected twice, as name
        // and as "name="; one without an argument gives only the bare name, one that requires it
        // only the form with '='.
        if (option.argument != qthcalc::Argument::required) expected.insert(name);
        if (option.argument != qthcalc::Argument::none) expected.insert(name + "=");
        if (option.completion == qthcalc::Completion::choices) {
            std::string values;
            // Values are joined with single blanks in table order, and the script's line must
            // match exactly: choices a and b have to appear as "a b", not "b a".
            for (const qthcalc::Choice& choice : option.choices)
                values += (values.empty() ? "" : " ") + std::string(choice.value);
            EXPECT_NE(script.find(name + ") echo \"" + values + "\" ;;"), std::string::npos) << name;
        }
        if (option.completion == qthcalc::Completion::files) {
            // The blank after the name keeps "--map" from being found in a test for "--map-size".
            EXPECT_NE(script.find("$option == " + name + " "), std::string::npos) << name << " completes file names";
        }
    }
    // Equality of the sets works both ways: an option the script lacks fails, and so does one the
    // table does not have.
    EXPECT_EQ(wordsOf(found[1]), expected);
}

}  // namespace
