// The keyboard type-ahead queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "console/core/keys.hpp"

namespace console {

class KeyBuffer {
public:
    // Like the PC's, the buffer holds at most this many keys; a key typed
    // into a full buffer is dropped and push() returns false.
    static constexpr std::size_t capacity = 15;

    bool push(Key key);
    std::optional<Key> pop();
    void flush();
    bool empty() const;
    std::size_t size() const;
    // How many keys were ever accepted: a wait compares it with the count at
    // its start to see whether a key arrived meanwhile.
    std::uint64_t arrivals() const;

private:
    std::deque<Key> keys_;
    std::uint64_t arrivals_ = 0;
};

}  // namespace console
