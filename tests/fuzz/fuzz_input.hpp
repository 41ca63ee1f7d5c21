// The fuzzer's bytes read as a small program of choices: a byte, a number in
// a range, a piece of text. Reading past the end gives zeros, so every input
// is a whole program and a short one simply ends early.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return position_ >= size_; }
    std::size_t left() const { return empty() ? 0 : size_ - position_; }

    std::uint8_t byte() { return empty() ? 0 : data_[position_++]; }

    // A number from 0 to count - 1 (count at most 65536).
    unsigned below(unsigned count) {
        if (count <= 1) return 0;
        unsigned value = byte();
        if (count > 256) value = value << 8 | byte();
        return value % count;
    }

    // Up to length bytes as they stand.
    std::string bytes(std::size_t length) {
        if (length > left()) length = left();
        std::string out(reinterpret_cast<const char*>(data_ + position_), length);
        position_ += length;
        return out;
    }

    // Everything not read yet.
    std::string rest() { return bytes(left()); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// Cuts text at the byte `separator` (the last piece may be empty).
template <class Out>
void splitAt(std::string_view text, char separator, Out& out) {
    for (;;) {
        std::size_t end = text.find(separator);
        out.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

}  // namespace fuzz
