/*
 * Turns the CSV text into pairs of prefix and DXCC number, then copies those numbers into the
 * entities of a country file. Bytes gather in a capped line head until a line end, when the head
 * is parsed and cleared. The first fault stops further parsing, and finish() then returns it
 * without the numbers already gathered.
 */
#include "cty/dxcc_numbers.hpp"

#include <optional>

#include "cty/cty_text.hpp"

namespace cty {

// The line read so far is whole.
void DxccNumberReader::endLine() {
    // Counted before parsing, so that a fault raised in takeLine() names this line, 1-based.
    ++lineNumber_;
    if (!fault_.failed) takeLine();
    head_.clear();
    lineStarted_ = false;
}

void DxccNumberReader::feed(std::string_view bytes) {
    bytes_ += bytes.size();
    fault_.checkSize(bytes_, maxFileBytes);
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        lineStarted_ = true;
        // The first three commas must fall within the kept bytes; what follows them may be cut.
        if (head_.size() < keptBytes) head_.append(piece.substr(0, keptBytes - head_.size()));
        // An unfinished line stays in head_ for the next feed() or for finish().
        if (end == std::string_view::npos) return;
        endLine();
        bytes.remove_prefix(end + 1);
    }
}

void DxccNumberReader::takeLine() {
    const std::string_view line = trimmed(head_);
    if (line.empty()) return;
    if (line.find('\0') != std::string_view::npos) return fail("a NUL byte: this is not a country file");
    const std::size_t first = line.find(',');
    // A missing comma carries npos forward, so the one test of third covers all three.
    const std::size_t second = first == std::string_view::npos ? first : line.find(',', first + 1);
    const std::size_t third = second == std::string_view::npos ? second : line.find(',', second + 1);
    if (third == std::string_view::npos) {
        return fail("a line needs its prefix, name and DXCC number first, separated by ','");
    }
    const std::string_view prefix = trimmed(line.substr(0, first));
    // In "EA8,Canary Islands,29,AF" the commas are at 3, 18 and 21, so two characters from 19 give
    // 29.
    const std::optional<int> number = wholeNumber(trimmed(line.substr(second + 1, third - second - 1)));
    // The extra character leaves room for the leading '*'.
    if (prefix.empty() || prefix.size() > maxAliasChars + 1) return fail("a line without its primary prefix");
    if (!number || *number < 1 || *number > 999) return fail("the DXCC number is not a number from 1 to 999");
    if (numbers_.size() >= maxEntities) return fail("more than " + std::to_string(maxEntities) + " entities");
    numbers_.push_back({std::string(prefix), *number});
}

DxccNumbersRead DxccNumberReader::finish() {
    if (lineStarted_) endLine();  // a last line without its line end
    DxccNumbersRead read;
    if (fault_.failed) {
        read.line = fault_.line;
        read.error = fault_.error;
        return read;
    }
    read.ok = true;
    read.numbers = std::move(numbers_);
    numbers_.clear();
    return read;
}

DxccNumbersRead readDxccNumbers(std::string_view bytes) {
    DxccNumberReader reader;
    reader.feed(bytes);
    return reader.finish();
}

std::size_t applyDxccNumbers(CountryFile& file, const std::vector<DxccNumber>& numbers) {
    std::size_t given = 0;
    for (Entity& entity : file.entities) {
        const std::string key = (entity.waeOnly ? "*" : "") + entity.primaryPrefix;
        for (const DxccNumber& number : numbers) {
            if (number.primaryPrefix != key) continue;
            entity.dxcc = number.dxcc;
            ++given;
            // The first of duplicate prefixes wins; an unmatched entity keeps its dxcc.
            break;
        }
    }
    return given;
}

}  // namespace cty
