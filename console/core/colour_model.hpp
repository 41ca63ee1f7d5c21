// How the 16 PC text colours reach a terminal, and which way a terminal
// gets: its own ANSI palette (8 colours with bold for the bright ones, or
// 16 with SGR 90-97), the PC's own colours (the VGA palette values) as
// 256-colour indices or as RGB, or no colour at all (bold and reverse).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace console {

enum class ColourModel {
    monochrome,  // bold for bright, reverse video for a light background
    eight,       // SGR 30-37/40-47, bright foregrounds as bold
    sixteen,     // SGR 90-97 for the bright foregrounds
    palette256,  // SGR 38;5;n / 48;5;n, the nearest 256-colour entry to the PC colour
    trueColour,  // SGR 38;2;r;g;b / 48;2;r;g;b, the PC colour itself
};

struct Rgb {
    std::uint8_t red, green, blue;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The PC's 16 text colours as the VGA shows them (brown is 0xAA5500).
inline constexpr std::array<Rgb, 16> vgaPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The colour of an entry 16-255 of the 256-colour palette (the 6x6x6 cube,
// then 24 greys), as xterm and the others that took it define them.
constexpr Rgb palette256Colour(int index) {
    if (index >= 232) {
        auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return {grey, grey, grey};
    }
    int cube = index - 16;
    auto level = [](int step) { return static_cast<std::uint8_t>(step == 0 ? 0 : 55 + 40 * step); };
    return {level(cube / 36), level((cube / 6) % 6), level(cube % 6)};
}

// The entry 16-255 nearest to a PC colour. Entries 0-15 are left out: they
// are the terminal's own ANSI palette, which is what this model avoids.
constexpr int palette256IndexOf(int pcColour) {
    Rgb want = vgaPalette[static_cast<std::size_t>(pcColour & 15)];
    int best = 16;
    long bestDistance = -1;
    for (int index = 16; index < 256; ++index) {
        Rgb have = palette256Colour(index);
        long dr = have.red - want.red, dg = have.green - want.green, db = have.blue - want.blue;
        long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

// What is known of the terminal for the choice.
struct ColourFacts {
    int terminfoColours = 8;     // the description's colour count (8 when it cannot be read)
    std::string_view term;       // $TERM
    std::string_view colorTerm;  // $COLORTERM
    bool noColour = false;       // $NO_COLOR set and not empty
};

// NO_COLOR or a description without colours: monochrome. COLORTERM
// "truecolor" or "24bit": RGB. 256 colours, or a TERM of the xterm family
// (unless its description says 88): the 256-colour palette. 16: SGR
// 90-97. 8: SGR 90-97 where the terminal is known to take them (xterm,
// rxvt, screen and tmux families, the Linux console, and whenever COLORTERM
// is set), else bold.
ColourModel chooseColourModel(const ColourFacts& facts);

}  // namespace console
