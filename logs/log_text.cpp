#include "logs/log_text.hpp"

#include "text/utf8.hpp"

namespace logs {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The length of the well-formed UTF-8 character starting at i, or 0.
std::size_t utf8Length(std::string_view text, std::size_t i) { return text::utf8::wellFormedLength(text.substr(i)); }

}  // namespace

bool equalNoCase(std::string_view a, std::string_view b) {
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
    for (std::size_t i = 0; i < bytes.size() && i < most; ++i) {
        const unsigned char u = static_cast<unsigned char>(bytes[i]);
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

void appendCellText(std::string& out, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char u = static_cast<unsigned char>(bytes[i]);
        if (const std::size_t length = u >= 0x80 ? utf8Length(bytes, i) : 0; length > 0) {
            out.append(bytes.substr(i, length));  // a whole UTF-8 character, whatever its continuation bytes
            i += length;
            continue;
        }
        // C0 controls, DEL, and 0x80-0x9F, the C1 controls of an 8-bit set.
        out += u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F) ? '?' : static_cast<char>(u);
        ++i;
    }
}

std::string cellText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    appendCellText(out, bytes);
    return out;
}

void appendJsonText(std::string& out, std::string_view bytes) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char u = static_cast<unsigned char>(bytes[i]);
        if (u == '"' || u == '\\') {
            out += '\\';
            out += static_cast<char>(u);
            ++i;
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
            ++i;
        } else if (u < 0x80) {
            out += static_cast<char>(u);
            ++i;
        } else if (const std::size_t length = utf8Length(bytes, i); length > 0) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            // Latin-1: the byte is the code point, written as UTF-8.
            text::utf8::append(out, u);
            ++i;
        }
    }
    out += '"';
}

std::string jsonText(std::string_view bytes) {
    std::string out;
    appendJsonText(out, bytes);
    return out;
}

}  // namespace logs
