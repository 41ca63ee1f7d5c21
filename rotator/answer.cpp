/*
 * Parses the daemon's replies from bytes already received. readAnswer goes line by line and stores
 * labels with their values until an RPRT line completes the answer; labelledNumber then finds a
 * label and passes its text through checkedNumber. Nothing is remembered between calls: after an
 * incomplete result the caller has to pass the same bytes again from the start, with the new ones
 * appended.
 */
#include "rotator/answer.hpp"

#include <charconv>
#include <cmath>

namespace rotator {

namespace {

// A carriage return is dropped only at the end, so lines ending in CR LF read like those ending in
// LF.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

bool printable(std::string_view line) {
    for (char c : line) {
        // Without the cast, a byte such as 0xC3 would be negative where char is signed and would
        // count as a control character.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7F) return false;
    }
    return true;
}

// "RPRT -1" gives -1; any other line nothing.
std::optional<int> reportCode(std::string_view line) {
    constexpr std::string_view prefix = "RPRT ";
    if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = trimmed(line.substr(prefix.size()));
    int code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // The whole rest must be a number from -1000 to 0: "RPRT 5" and "RPRT -1x" give nothing, and
    // readAnswer then calls the line unreadable.
    if (error != std::errc() || end != digits.data() + digits.size() || code > 0 || code < -1000) return std::nullopt;
    return code;
}

AnswerLine splitLine(std::string_view line) {
    // Only the first mark splits: "a: b=c" gives the label "a" and the value "b=c".
    const std::size_t mark = line.find_first_of(":=");
    if (mark == std::string_view::npos) return {"", std::string(trimmed(line))};
    return {std::string(trimmed(line.substr(0, mark))), std::string(trimmed(line.substr(mark + 1)))};
}

ReadResult unreadable(std::string problem) {
    ReadResult result;
    result.status = ReadStatus::unreadable;
    result.problem = std::move(problem);
    return result;
}

}  // namespace

ReadResult readAnswer(std::string_view bytes) {
    ReadResult result;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            // The limit holds for an unfinished line too; otherwise a stream without line feeds
            // would stay incomplete for ever.
            if (bytes.size() - start > maxLineLength) return unreadable("a line longer than 256 bytes");
            return result;  // incomplete
        }
        const std::string_view line = bytes.substr(start, end - start);
        if (line.size() > maxLineLength) return unreadable("a line longer than 256 bytes");
        if (!printable(line)) return unreadable("control characters in a line");
        start = end + 1;
        if (const std::optional<int> code = reportCode(trimmed(line))) {
            result.status = ReadStatus::complete;
            result.answer.code = *code;
            // Counts up to and including the line feed of the RPRT line, so bytes of a following
            // answer are left for the next call.
            result.consumed = start;
            return result;
        }
        if (trimmed(line).substr(0, 4) == "RPRT") return unreadable("an RPRT line without a code");
        if (result.answer.lines.size() >= maxAnswerLines) return unreadable("an answer of more than 64 lines");
        result.answer.lines.push_back(splitLine(line));
    }
}

std::optional<double> checkedNumber(std::string_view text) {
    text = trimmed(text);
    if (text.empty() || text.size() > 32) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over makes the number invalid, so "12.3 deg" gives nothing; neither does "+5", as
    // from_chars takes no leading plus.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars also accepts "inf" and "nan", hence the test for a finite value.
    if (!std::isfinite(value) || std::fabs(value) > 1e6) return std::nullopt;
    return value + 0.0;  // no -0.0
}

std::optional<double> labelledNumber(const Answer& answer, std::string_view label) {
    for (const AnswerLine& line : answer.lines) {
        // The first matching line decides: if its value is no number, later lines with the same
        // label are not tried.
        if (line.label == label) return checkedNumber(line.value);
    }
    return std::nullopt;
}

std::string errorMeaning(int code) {
    static constexpr const char* meanings[] = {
        "done",
        "invalid parameter",
        "invalid configuration",
        "memory shortage",
        "function not implemented",
        "communication timed out",
        "input/output error",
        "internal Hamlib error",
        "protocol error",
        "command rejected by the rotator",
        "argument truncated",
        "function not available",
        "target not accessible",
        "communication bus error",
        "communication bus collision",
        "invalid handle or pointer",
        "invalid VFO",
        "argument out of domain",
        "function deprecated",
        "security error",
        "rotator not powered on",
    };
    // Codes are negated to index the table: -5 picks entry 5, "communication timed out". Positive
    // codes and those past the end give "unknown error".
    const int index = -code;
    if (index >= 0 && index < static_cast<int>(std::size(meanings))) return meanings[index];
    return "unknown error";
}

}  // namespace rotator
