// editions::shortestText beside std::to_chars for one value: the unit
// tests and the checker of every float (benchmarks/) judge it by this.
#pragma once

#include <charconv>
#include <cstddef>
#include <string_view>

#include "editions/shortest_text.hpp"

namespace shortest_text_oracle {

// Both texts of a value, in buffers of their own.
struct BothTexts {
    char ours[64];
    char theirs[64];
    std::to_chars_result oursEnd;
    std::to_chars_result theirsEnd;

    std::string_view oursText() const { return {ours, static_cast<std::size_t>(oursEnd.ptr - ours)}; }
    std::string_view theirsText() const { return {theirs, static_cast<std::size_t>(theirsEnd.ptr - theirs)}; }
    bool same() const { return oursEnd.ec == theirsEnd.ec && oursText() == theirsText(); }
};

template <class R>
BothTexts bothTexts(R value) {
    BothTexts texts;
    texts.oursEnd = editions::shortestText(texts.ours, texts.ours + sizeof texts.ours, value);
    texts.theirsEnd = std::to_chars(texts.theirs, texts.theirs + sizeof texts.theirs, value);
    return texts;
}

}  // namespace shortest_text_oracle
