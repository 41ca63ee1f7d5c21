/*
 * Turns raw log bytes into text for messages, table cells and JSON, and compares or upper-cases
 * ASCII. The cell and JSON writers share one loop, appendCharacters, which splits the bytes into
 * UTF-8 characters and hands each well-formed one to the writer's lambda. The other cell and JSON
 * forms end in the appending form that takes replaced. That count is added to and not reset, so
 * one counter can run over many fields.
 */
#include "logs/log_text.hpp"

#include "text/utf8.hpp"

namespace logs {

namespace {

// Independent of the locale; bytes above 0x7F, negative where char is signed, pass unchanged.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr char32_t replacementCharacter = 0xFFFD;

}  // namespace

bool equalNoCase(std::string_view a, std::string_view b) {
    // Must come first: the loop indexes b by a's length.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper(c);
    return out;
}

std::string shown(std::string_view bytes, std::size_t most) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "'";
    // most bounds the bytes read, not the text made: an escaped byte takes four characters, so 40
    // bytes can give 160 and the quotes.
    for (std::size_t i = 0; i < bytes.size() && i < most; ++i) {
        const unsigned char u = static_cast<unsigned char>(bytes[i]);
        // The backslash is escaped as well, so that \x41 written out in a log shows as \x5Cx41 and
        // is not taken for an escaped byte.
        if (u >= 0x20 && u < 0x7F && u != '\\') {
            out += static_cast<char>(u);
        } else {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    if (bytes.size() > most) out += "...";
    return out + "'";
}

namespace {

// The bytes character by character onto out: each well-formed one to take,
// each sequence that is none replaced by U+FFFD and counted.
template <class Take>
void appendCharacters(std::string& out, std::string_view bytes, std::size_t& replaced, Take take) {
    for (std::size_t i = 0; i < bytes.size();) {
        const text::utf8::Decoded d = text::utf8::decodeFront(bytes.substr(i));
        if (d.status == text::utf8::Status::complete) {
            take(d.codePoint, bytes.substr(i, d.length));
        } else {
            text::utf8::append(out, replacementCharacter);
            ++replaced;
        }
        // Moves on after a bad sequence too; this needs a length of at least 1, or the loop would
        // never end.
        i += d.length;
    }
}

}  // namespace

void appendCellText(std::string& out, std::string_view bytes, std::size_t& replaced) {
    appendCharacters(out, bytes, replaced, [&out](char32_t c, std::string_view raw) {
        // C0 controls, DEL, and the C1 controls.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            out += '?';
        else
            out.append(raw);
    });
}

void appendCellText(std::string& out, std::string_view bytes) {
    std::size_t replaced = 0;
    appendCellText(out, bytes, replaced);
}

std::string cellText(std::string_view bytes, std::size_t& replaced) {
    std::string out;
    // Not a limit: one bad byte grows to the three bytes of U+FFFD.
    out.reserve(bytes.size());
    appendCellText(out, bytes, replaced);
    return out;
}

std::string cellText(std::string_view bytes) {
    std::size_t replaced = 0;
    return cellText(bytes, replaced);
}

void appendJsonText(std::string& out, std::string_view bytes, std::size_t& replaced) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    appendCharacters(out, bytes, replaced, [&out](char32_t c, std::string_view raw) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            // C1 controls pass here, unlike in a cell.
            out.append(raw);
        }
    });
    out += '"';
}

void appendJsonText(std::string& out, std::string_view bytes) {
    std::size_t replaced = 0;
    appendJsonText(out, bytes, replaced);
}

std::string jsonText(std::string_view bytes, std::size_t& replaced) {
    std::string out;
    appendJsonText(out, bytes, replaced);
    return out;
}

std::string jsonText(std::string_view bytes) {
    std::size_t replaced = 0;
    return jsonText(bytes, replaced);
}

}  // namespace logs
