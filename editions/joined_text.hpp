// Constant texts joined at compile time, so that a fact written once (an
// edition's version text) can stand inside longer constant texts, such as
// the lines of a help page, without being copied into them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace editions {

namespace detail {
template <const std::string_view&... parts>
struct JoinedText {
    static constexpr std::size_t length = (parts.size() + ... + 0);
    static constexpr std::array<char, length> characters = [] {
        std::array<char, length> joined{};
        std::size_t at = 0;
        for (const std::string_view part : {parts...}) {
            for (const char c : part) joined[at++] = c;
        }
        return joined;
    }();
};
}  // namespace detail

// The parts one after the other, as one text of static storage.
template <const std::string_view&... parts>
inline constexpr std::string_view joinedText{detail::JoinedText<parts...>::characters.data(),
                                             detail::JoinedText<parts...>::length};

}  // namespace editions
