// What qthcalc --help prints, drawn from the tables of its command line.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qthcalc {

// The widest line --help may print: it fits the 80-column terminal the
// programs run in without wrapping.
inline constexpr std::size_t helpWidth = 79;

std::string usageText();

// The text broken into lines at blanks: the first after `first`, the others
// after `indent` blanks, none wider than helpWidth unless a single word is.
std::string wrapped(std::string_view text, std::string_view first, std::size_t indent);

// The same for words that must not be broken, such as "[--units=km|mi]".
std::string wordsWrapped(std::span<const std::string> words, std::string_view first, std::size_t indent);

}  // namespace qthcalc
