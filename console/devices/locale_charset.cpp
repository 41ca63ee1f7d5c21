/*
 * Finds the codeset of the user's locale and builds a character set from a codeset name. For a
 * name other than UTF-8, loadCharset opens one iconv converter each way and wraps them in an
 * encoder and a decoder, which pass single characters through convert as UTF-32LE. The two
 * functions keep the converters open for as long as a copy of them lives.
 */
#include "console/devices/locale_charset.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <memory>

namespace console {

namespace {

using Converter = std::shared_ptr<void>;  // an iconv_t, closed with the last copy

Converter openConverter(const std::string& to, const std::string& from) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    // iconv_open reports failure as -1, not null; the null returned here is what loadCharset
    // tests.
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    return Converter(cd, [](void* handle) { iconv_close(static_cast<iconv_t>(handle)); });
}

// Runs one conversion from the initial state; the bytes out, or nothing
// when the input has no form in the target.
std::optional<std::string> convert(const Converter& converter, std::string input) {
    iconv_t cd = static_cast<iconv_t>(converter.get());
    // Copies of a converter share one handle, so state left by an earlier or failed conversion
    // must be cleared first.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char output[16];
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output;
    std::size_t outLeft = sizeof output;
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    return std::string(output, sizeof output - outLeft);
}

// Low byte first whatever the machine's byte order: U+2500 becomes 00 25 00 00.
std::string utf32(char32_t c) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>((c >> (8 * i)) & 0xFF);
    return bytes;
}

}  // namespace

std::string localeCodeset() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied, because the next setlocale may overwrite the string. The change below holds for the
    // whole process until it is restored.
    std::string saved = current != nullptr ? current : "C";
    std::string codeset;
    // Stays empty when the environment names a locale the system does not have.
    if (std::setlocale(LC_CTYPE, "") != nullptr) codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, saved.c_str());
    return codeset;
}

std::optional<TerminalCharset> loadCharset(const std::string& name, const LineDrawing& lines) {
    if (isUtf8Name(name)) return TerminalCharset();
    Converter toSet = openConverter(name, "UTF-32LE");
    Converter fromSet = openConverter("UTF-32LE", name);
    if (!toSet || !fromSet) return std::nullopt;
    EightBitEncoder encode = [toSet](char32_t c) -> std::optional<std::uint8_t> {
        std::optional<std::string> bytes = convert(toSet, utf32(c));
        if (!bytes || bytes->size() != 1) return std::nullopt;  // one cell, one byte
        return static_cast<std::uint8_t>((*bytes)[0]);
    };
    EightBitDecoder decode = [fromSet](std::uint8_t byte) -> std::optional<char32_t> {
        std::optional<std::string> bytes = convert(fromSet, std::string(1, static_cast<char>(byte)));
        // Four bytes are exactly one code point; a byte that is only part of a character gives
        // nothing.
        if (!bytes || bytes->size() != 4) return std::nullopt;
        char32_t c = 0;
        for (std::size_t i = 0; i < 4; ++i)
            c |= static_cast<char32_t>(static_cast<unsigned char>((*bytes)[i])) << (8 * i);
        return c;
    };
    return TerminalCharset::eightBit(encode, decode, lines);
}

}  // namespace console
