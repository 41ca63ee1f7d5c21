/*
 * Matches tag names as plain text rather than parsing the packet. The public functions put angle
 * brackets round a name and hand the result to findFolded, which returns an offset into the packet
 * or npos. The bracket is part of the pattern, so a tag carrying attributes does not match.
 */
#include "rotator/tagged_text.hpp"

#include <string>

namespace rotator {

namespace {

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Where `needle` first occurs in `text` from `from`, ignoring case.
std::size_t findFolded(std::string_view text, std::string_view needle, std::size_t from = 0) {
    if (needle.size() > text.size()) return std::string_view::npos;
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && lower(text[i + k]) == lower(needle[k])) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

}  // namespace

// For "<Az>120</az>" and the name "AZ", the opening tag is at 0, the value starts at 4 and the
// closing tag is at 7, which gives "120". The value is a view into the packet, so the packet's
// storage must outlive it.
TagValue tagValue(std::string_view packet, std::string_view name) {
    TagValue result;
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const std::size_t start = findFolded(packet, open);
    if (start == std::string_view::npos) return result;
    const std::size_t valueAt = start + open.size();
    const std::size_t end = findFolded(packet, close, valueAt);
    // A value of exactly maxTagValue bytes still passes.
    if (end == std::string_view::npos || end - valueAt > maxTagValue) {
        result.found = TagFound::unreadable;
        return result;
    }
    result.found = TagFound::found;
    result.value = packet.substr(valueAt, end - valueAt);
    return result;
}

bool hasElement(std::string_view packet, std::string_view name) {
    const std::string open = "<" + std::string(name) + ">";
    // Searching for the closing tag from the end of the opening one keeps an earlier stray closing
    // tag from counting.
    const std::size_t start = findFolded(packet, open);
    return start != std::string_view::npos &&
           findFolded(packet, "</" + std::string(name) + ">", start + open.size()) != std::string_view::npos;
}

bool hasTag(std::string_view packet, std::string_view name) {
    return findFolded(packet, "<" + std::string(name) + ">") != std::string_view::npos ||
           findFolded(packet, "<" + std::string(name) + "/>") != std::string_view::npos;
}

}  // namespace rotator
