// The text of a tag in the small XML-like packets loggers send to rotor
// programs. These are not well-formed XML (no declaration, no escapes, tags
// in any case), so they are read by their tags: the first <tag> and the
// </tag> after it, with a bounded value.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace rotator {

inline constexpr std::size_t maxTagValue = 64;

enum class TagFound { absent, found, unreadable };

struct TagValue {
    TagFound found = TagFound::absent;
    std::string_view value;  // between the tags, as sent
};

// Tag names are compared without regard to case. An opening tag without its
// closing one, or a value longer than maxTagValue, is unreadable.
TagValue tagValue(std::string_view packet, std::string_view name);

// Whether the packet holds <name> and, after it, </name>: the whole of a
// packet, of any length.
bool hasElement(std::string_view packet, std::string_view name);

// Whether the packet holds <name> (or <name/>) anywhere.
bool hasTag(std::string_view packet, std::string_view name);

}  // namespace rotator
