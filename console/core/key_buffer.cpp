/*
 * Keys leave in the order they were typed: push() adds at the back, pop() takes from the front.
 */
#include "console/core/key_buffer.hpp"

namespace console {

bool KeyBuffer::push(Key key) {
    if (keys_.size() >= capacity) return false;  // a full buffer drops the key
    keys_.push_back(key);
    ++arrivals_;
    return true;
}

std::optional<Key> KeyBuffer::pop() {
    if (keys_.empty()) return std::nullopt;
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

// arrivals_ keeps its count, so a wait that began before the flush still sees later keys.
void KeyBuffer::flush() { keys_.clear(); }

bool KeyBuffer::empty() const { return keys_.empty(); }

std::size_t KeyBuffer::size() const { return keys_.size(); }

std::uint64_t KeyBuffer::arrivals() const { return arrivals_; }

}  // namespace console
