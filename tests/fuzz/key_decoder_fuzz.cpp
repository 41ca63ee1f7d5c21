// The key decoder under any byte stream, fed in chunks of any size with
// silences between them: it gives only keys the PC keyboard has, never more
// keys than bytes, holds fewer than longestKeySequence bytes, and a silence
// decides everything it held.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/core/key_decoder.hpp"
#include "tests/fuzz/fuzz_check.hpp"
#include "tests/fuzz/fuzz_input.hpp"

namespace {

using console::Key;
namespace keys = console::keys;

bool isPcKey(Key key, Key added) {
    if (!key.isExtended()) return true;
    if (key == added) return true;
    const int scan = key.scan;
    return scan == 15 || (scan >= 59 && scan <= 68) || scan == 133 || scan == 134 || scan == 71 || scan == 72 ||
           scan == 73 || scan == 75 || scan == 77 || (scan >= 79 && scan <= 83) || key == keys::unknown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    console::KeyDecoder decoder;
    const std::uint8_t flags = in.byte();
    // Key strings a terminal description may add: a few real ones and one
    // made up by the fuzzer.
    if (flags & 1) {
        decoder.addSequence("\x1bOP", keys::f1);
        decoder.addSequence("\x1b[11~", keys::f1);
        decoder.addSequence("\x1b[A", keys::up);
        decoder.addSequence("\x1b[1;5A", keys::up);
    }
    Key added = keys::unknown;
    if (flags & 2) {
        added = console::extendedKey(in.byte());
        decoder.addSequence("\x1b" + in.bytes(in.below(40)), added);
    }

    std::size_t fed = 0;
    std::size_t decoded = 0;
    auto drain = [&] {
        while (std::optional<Key> key = decoder.next()) {
            fuzz::expect(isPcKey(*key, added), "a key the PC keyboard does not have");
            ++decoded;
        }
        fuzz::expect(decoded <= fed, "more keys than bytes");
    };
    while (!in.empty()) {
        const std::uint8_t op = in.byte();
        if (op < 0x30) {
            // A silence: whatever is held is decided now.
            decoder.timeOut();
            drain();
            fuzz::expect(!decoder.holding(), "bytes still held after a silence");
            continue;
        }
        const std::string chunk = in.bytes(1 + (op - 0x30) % 64u);
        decoder.feed(chunk);
        fed += chunk.size();
        fuzz::expect(decoder.heldBytes() < console::longestKeySequence, "too many bytes held");
        if (op & 0x80) drain();  // the caller may also let keys pile up
    }
    decoder.timeOut();
    drain();
    fuzz::expect(!decoder.holding(), "bytes still held at the end");
    return 0;
}
