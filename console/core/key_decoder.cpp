#include "console/core/key_decoder.hpp"

#include <vector>

#include "console/core/cp437.hpp"
#include "text/utf8.hpp"

namespace console {

namespace {

constexpr char esc = '\x1b';

// A PC key by its terminal name.
std::optional<Key> functionKey(int number) {
    if (number >= 1 && number <= 10) return extendedKey(static_cast<std::uint8_t>(58 + number));
    if (number == 11) return keys::f11;
    if (number == 12) return keys::f12;
    return std::nullopt;
}

// CSI <number> ~ (and rxvt's ^ $ @ modified forms): the VT220 editing and
// function keys. 1/7 and 4/8 are Home and End in the VT220 and rxvt
// numberings; rxvt sends its shifted F3-F10 as 25-34.
Key tildeKey(int number) {
    switch (number) {
        case 1:
        case 7: return keys::home;
        case 2: return keys::insert;
        case 3: return keys::del;
        case 4:
        case 8: return keys::end;
        case 5: return keys::pageUp;
        case 6: return keys::pageDown;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return *functionKey(number - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return *functionKey(number - 11);
        case 23: return keys::f11;
        case 24: return keys::f12;
        case 25:
        case 26: return *functionKey(number - 22);
        case 28:
        case 29: return *functionKey(number - 23);
        case 31:
        case 32:
        case 33:
        case 34: return *functionKey(number - 24);
        default: return keys::unknown;
    }
}

// The final letter of a CSI or SS3 key sequence.
Key letterKey(char letter, bool ss3) {
    switch (letter) {
        case 'A':
        case 'a': return keys::up;
        case 'B':
        case 'b': return keys::down;
        case 'C':
        case 'c': return keys::right;
        case 'D':
        case 'd': return keys::left;
        case 'H': return keys::home;
        case 'F': return keys::end;
        case 'P': return keys::f1;
        case 'Q': return keys::f2;
        case 'R': return keys::f3;
        case 'S': return keys::f4;
        case 'Z': return extendedKey(15);  // Shift+Tab, as on the PC
        default: break;
    }
    if (ss3) {
        // The keypad in application mode.
        if (letter == 'M') return keys::enter;
        if (letter >= 'p' && letter <= 'y') return characterKey(static_cast<std::uint8_t>('0' + letter - 'p'));
        switch (letter) {
            case 'j': return characterKey('*');
            case 'k': return characterKey('+');
            case 'l': return characterKey(',');
            case 'm': return characterKey('-');
            case 'n': return characterKey('.');
            case 'o': return characterKey('/');
            case 'X': return characterKey('=');
            default: break;
        }
    }
    return keys::unknown;
}

// A character typed as a code point: its CP437 code, or a refused code.
Key characterOf(std::uint32_t codePoint) {
    if (codePoint >= 0x20 && codePoint < 0x7F) return characterKey(static_cast<std::uint8_t>(codePoint));
    if (codePoint < 0x80) return keys::unknown;
    std::optional<std::uint8_t> code = unicodeToCp437(static_cast<char32_t>(codePoint));
    // CP437 also gives glyphs to the control codes (☺ is 1): those must not
    // turn into control keys.
    if (code && *code >= 0x80) return characterKey(*code);
    return unmappedCharacter;
}

// CSI u (the "fixterms" form some terminals use for modified keys).
Key csiUKey(int number) {
    switch (number) {
        case 13: return keys::enter;
        case 27: return keys::escape;
        case 9: return keys::tab;
        case 8:
        case 127: return keys::backspace;
        default: return characterOf(static_cast<std::uint32_t>(number));
    }
}

Key controlKey(unsigned char byte) {
    switch (byte) {
        case 0x7F:
        case 0x08: return keys::backspace;
        case '\r':
        case '\n': return keys::enter;
        case 0x00: return keys::unknown;
        default: return characterKey(byte);
    }
}

bool isParameterByte(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediateByte(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool isFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

std::vector<int> numbersOf(std::string_view parameters) {
    std::vector<int> numbers{0};
    for (char c : parameters) {
        if (c == ';' || c == ':') {
            numbers.push_back(0);
        } else if (c >= '0' && c <= '9') {
            int& n = numbers.back();
            if (n < 100000) n = n * 10 + (c - '0');
        }
    }
    return numbers;
}

// A mouse report in the SGR form (CSI < b;x;y M or m) or the urxvt one
// (CSI b;x;y M): a click or a wheel notch, which a PC keyboard never sends.
bool isMouseReport(std::string_view parameters, char final) {
    if (parameters.starts_with('<')) return final == 'M' || final == 'm';
    return final == 'M' && numbersOf(parameters).size() == 3;
}

// A complete CSI sequence (after "ESC ["), from its parameters and final
// byte; nothing for a mouse report.
std::optional<Key> csiKey(std::string_view parameters, char final) {
    if (isMouseReport(parameters, final)) return std::nullopt;
    if (final == 't') return std::nullopt;  // a window report (size, state): no key sends it
    if (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';'))
        return keys::unknown;  // private forms (<, =, >, ?) are reports, not keys
    std::vector<int> numbers = numbersOf(parameters);
    switch (final) {
        case '~':
        case '^':
        case '$':
        case '@': return tildeKey(numbers[0]);
        case 'u': return csiUKey(numbers[0]);
        default: return letterKey(final, false);
    }
}

// The escape sequence at the start of bytes (bytes[0] is Esc): its length,
// or 0 when more bytes may still complete it. final: nothing more is coming.
// A mouse report leaves key empty: it is dropped, not refused with a beep.
std::size_t escapeSequence(std::string_view bytes, bool final, std::optional<Key>& key) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Whatever arrived so far, when nothing more will: an unknown key.
    auto cut = [&](std::size_t length) -> std::size_t {
        if (!final) return 0;
        key = length == 1 ? keys::escape : keys::unknown;
        return length;
    };
    if (bytes.size() == 1) return cut(1);
    unsigned char second = at(1);

    if (second == '[') {
        if (bytes.size() == 2) return cut(2);
        if (at(2) == '[') {  // Linux console F1-F5: ESC [ [ A ... E
            if (bytes.size() == 3) return cut(3);
            unsigned char letter = at(3);
            key = letter >= 'A' && letter <= 'E' ? *functionKey(letter - 'A' + 1) : keys::unknown;
            return 4;
        }
        if (at(2) == 'M') {
            // An X10 mouse report: CSI M and three bytes of button and
            // place, whatever their values. A report, not a key.
            if (bytes.size() < 6) return cut(bytes.size());
            key = std::nullopt;
            return 6;
        }
        std::size_t i = 2;
        while (i < bytes.size() && isParameterByte(at(i))) ++i;
        std::size_t parametersEnd = i;
        // rxvt ends its shifted keys with '$', which is otherwise an
        // intermediate byte.
        if (i < bytes.size() && at(i) == '$' && parametersEnd > 2) {
            key = csiKey(bytes.substr(2, parametersEnd - 2), '$');
            return i + 1;
        }
        while (i < bytes.size() && isIntermediateByte(at(i))) ++i;
        if (i == bytes.size()) return cut(i);
        if (!isFinalByte(at(i))) {  // a broken sequence: drop what came
            key = keys::unknown;
            return i;
        }
        key = i == parametersEnd ? csiKey(bytes.substr(2, parametersEnd - 2), static_cast<char>(at(i))) : keys::unknown;
        return i + 1;
    }

    if (second == 'O') {
        std::size_t i = 2;
        // Old xterms put a modifier digit between O and the letter.
        while (i < bytes.size() && ((at(i) >= '0' && at(i) <= '9') || at(i) == ';')) ++i;
        if (i == bytes.size()) return cut(i);
        if (!isFinalByte(at(i))) {
            key = keys::unknown;
            return i;
        }
        key = letterKey(static_cast<char>(at(i)), true);
        return i + 1;
    }

    if (second == esc) {
        // rxvt sends Alt+key as Esc before the key's own sequence.
        if (bytes.size() == 2) {
            if (!final) return 0;
            key = keys::escape;
            return 1;
        }
        if (at(2) == '[' || at(2) == 'O') {
            std::size_t length = escapeSequence(bytes.substr(1), final, key);
            return length == 0 ? 0 : length + 1;
        }
        key = keys::escape;
        return 1;
    }

    if (second >= 0x20 && second < 0x7F) {
        // Alt+key. Alt+1 ... Alt+0 stand in for F1 ... F10 on terminals
        // that keep the function keys for themselves.
        if (second >= '1' && second <= '9')
            key = *functionKey(second - '0');
        else if (second == '0')
            key = keys::f10;
        else
            key = keys::unknown;
        return 2;
    }

    key = keys::escape;  // Esc, then a control byte or a character of its own
    return 1;
}

}  // namespace

void KeyDecoder::addSequence(std::string_view bytes, Key key) {
    if (bytes.size() < 2 || bytes[0] != esc) return;
    sequences_[std::string(bytes)] = key;
}

void KeyDecoder::useEightBitSet(const std::array<std::optional<char32_t>, 128>& highBytes) { eightBit_ = highBytes; }

void KeyDecoder::feed(std::string_view bytes) {
    pending_.append(bytes);
    decode(false);
}

std::optional<Key> KeyDecoder::next() {
    if (keys_.empty()) return std::nullopt;
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

bool KeyDecoder::holding() const { return !pending_.empty() || droppingSequence_; }

std::size_t KeyDecoder::heldBytes() const { return pending_.size(); }

void KeyDecoder::timeOut() {
    droppingSequence_ = false;  // after a silence, bytes are keys again
    decode(true);
}

std::optional<WindowSizeReport> KeyDecoder::takeWindowSizeReport() {
    std::optional<WindowSizeReport> report = windowSizeReport_;
    windowSizeReport_.reset();
    return report;
}

void KeyDecoder::reset() {
    pending_.clear();
    droppingSequence_ = false;
    keys_.clear();
}

std::size_t KeyDecoder::decodeEscape(bool final, std::optional<Key>& key) const {
    // The terminal's own key strings first: the longest that matches.
    std::size_t best = 0;
    for (const auto& [sequence, sequenceKey] : sequences_) {
        if (pending_.starts_with(sequence)) {
            if (sequence.size() > best) {
                best = sequence.size();
                key = sequenceKey;
            }
        } else if (!final && sequence.starts_with(pending_)) {
            return 0;  // may still become this one
        }
    }
    if (best > 0) return best;
    return escapeSequence(pending_, final, key);
}

std::size_t KeyDecoder::decodeUtf8(bool final, Key& key) const {
    text::utf8::Decoded d = text::utf8::decodeFront(pending_);
    key = unmappedCharacter;  // bytes that are no character: one refused key
    if (d.status == text::utf8::Status::incomplete) return final ? d.length : 0;
    if (d.status == text::utf8::Status::complete) key = characterOf(d.codePoint);
    return d.length;
}

void KeyDecoder::decode(bool final) {
    while (!pending_.empty()) {
        unsigned char first = static_cast<unsigned char>(pending_[0]);
        if (droppingSequence_) {
            // The tail of an over-long sequence: its parameters, then its
            // final byte, are no keys of their own.
            auto at = [&](std::size_t i) { return static_cast<unsigned char>(pending_[i]); };
            std::size_t tail = 0;
            while (tail < pending_.size() && (isParameterByte(at(tail)) || isIntermediateByte(at(tail)))) ++tail;
            if (tail == pending_.size()) {
                pending_.clear();
                return;
            }
            droppingSequence_ = false;
            if (isFinalByte(at(tail))) ++tail;
            pending_.erase(0, tail);
            continue;
        }
        std::optional<Key> key = Key{};  // empty: bytes that are no key (a mouse report)
        std::size_t length = 1;
        if (first == static_cast<unsigned char>(esc)) {
            length = decodeEscape(final, key);
            if (length == 0 && pending_.size() >= longestKeySequence) {
                // Still no end in sight: one unknown key, and the bytes held
                // so far are not kept waiting for the rest.
                key = keys::unknown;
                length = pending_.size();
                droppingSequence_ = true;
            }
        } else if (first >= 0x80 && eightBit_) {
            std::optional<char32_t> c = (*eightBit_)[static_cast<std::size_t>(first - 0x80)];
            key = c ? characterOf(*c) : unmappedCharacter;
        } else if (first >= 0x80) {
            Key character{};
            length = decodeUtf8(final, character);
            key = character;
        } else if (first < 0x20 || first == 0x7F) {
            key = controlKey(first);
            // CR LF from one press (serial lines, telnet) is one Enter.
            if (first == '\r' && pending_.size() > 1 && pending_[1] == '\n') length = 2;
        } else {
            key = characterKey(first);
        }
        if (length == 0) return;  // wait for more bytes
        if (key)
            keys_.push_back(*key);
        else if (length > 3 && pending_[1] == '[' && pending_[length - 1] == 't') {
            const std::vector<int> numbers = numbersOf(std::string_view(pending_).substr(2, length - 3));
            if (numbers.size() == 3 && numbers[0] == 8 && numbers[1] > 0 && numbers[2] > 0)
                windowSizeReport_ = WindowSizeReport{numbers[1], numbers[2]};
        }
        pending_.erase(0, length);
    }
}

}  // namespace console
