#include "editions/shortest_text.hpp"

#include "editions/digit_words.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace editions {

namespace {

__extension__ typedef unsigned __int128 Wide128;

// The binary layout of each width, and the exponents worked out here: the
// value m * 2^e with m of mantissaBits + 1 bits, for e from lowestE to
// highestE (magnitudes from 2^-11 to just below 2^20). The value times a
// power of ten is worked out in fixed point, with fractionBits binary
// places, in Wide. A float's digits fit in 9 places, a double's in 17.
template <class R>
struct Layout;

template <>
struct Layout<float> {
    using Bits = std::uint32_t;
    using Wide = std::uint64_t;
    static constexpr int mantissaBits = 23;
    static constexpr int exponentBias = 150;
    static constexpr int lowestE = -34;
    static constexpr int highestE = -4;
    static constexpr int fractionBits = 32;
    static constexpr bool longDigits = false;
};

template <>
struct Layout<double> {
    using Bits = std::uint64_t;
    using Wide = Wide128;
    static constexpr int mantissaBits = 52;
    static constexpr int exponentBias = 1075;
    static constexpr int lowestE = -63;
    static constexpr int highestE = -33;
    static constexpr int fractionBits = 60;
    static constexpr bool longDigits = true;
};

// For the exponent e: p0 = -floor(e log10 2), the power of ten with
// 10^-p0 <= 2^e < 10^(1-p0), and 2^e 10^p0 (from 1 to 10, the width of the
// interval of reals that read back as the value, in units of 10^-p0) in
// fixed point. As 10^p0 = 5^p0 2^p0, that is 5^p0 shifted by
// p0 + e + fractionBits places, a whole number where that is not negative.
// The whole numbers of the binade's intervals at p0 have digits or
// digits + 1 decimal digits, the more from tenToDigits on.
struct Scale {
    std::uint64_t width = 0;
    std::uint64_t tenToDigits = 0;
    int power = 0;
    int digits = 0;
};

template <class L>
struct ScaleTable {
    Scale scales[L::highestE - L::lowestE + 1];
    bool sound = true;  // every width whole, a multiple of 4, from 1 to 10, and every product in 64 bits
};

constexpr int digitsOf(std::uint64_t n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

template <class L>
constexpr ScaleTable<L> scaleTable() {
    using Wide = typename L::Wide;
    ScaleTable<L> table;
    for (int e = L::lowestE; e <= L::highestE; ++e) {
        const int power = -((e * 78913) >> 18);
        const int places = power + e + L::fractionBits;
        std::uint64_t fivePower = 1;
        for (int i = 0; i < power; ++i) fivePower *= 5;
        if (power < 1 || power > 19 || places < 2 || places > 63) {
            table.sound = false;
            continue;
        }
        // 5^p0 < 2^(64 - places) keeps the shift exact.
        if (fivePower >= (std::uint64_t{1} << (64 - places))) table.sound = false;
        const std::uint64_t width = fivePower << places;
        const std::uint64_t unit = std::uint64_t{1} << L::fractionBits;
        if (width < unit || width / 10 >= unit) table.sound = false;
        // The whole part of (m + 1/2) times the width, the interval's top,
        // and the width and a half that the fraction part reaches, fit in 64 bits.
        const Wide mantissas = Wide{1} << (L::mantissaBits + 1);
        const Wide top = ((mantissas << 1) + 1) * width;
        if (top / width != (mantissas << 1) + 1 || (top >> (L::fractionBits + 1)) >> 63 != 0) table.sound = false;
        if ((width >> 1) + unit >= (std::uint64_t{1} << 63)) table.sound = false;
        // The candidates lie from (2^mantissaBits - 1/4) to
        // (2^(mantissaBits+1) - 1/2) widths.
        const auto lowest = static_cast<std::uint64_t>((((mantissas << 1) - 1) * width) >> (L::fractionBits + 2));
        const auto highest = static_cast<std::uint64_t>(((mantissas * 2 - 1) * width) >> (L::fractionBits + 1)) + 1;
        const int digits = digitsOf(lowest);
        if (digitsOf(highest) > digits + 1 || digits > 18) table.sound = false;
        std::uint64_t tenToDigits = 1;
        for (int i = 0; i < digits; ++i) tenToDigits *= 10;
        table.scales[e - L::lowestE] = {width, tenToDigits, power, digits};
    }
    return table;
}

template <class L>
constexpr ScaleTable<L> scales = scaleTable<L>();
static_assert(scales<Layout<float>>.sound);
static_assert(scales<Layout<double>>.sound);

// The text of a number from its n digits at the end of three words of
// digits, in the form std::to_chars chooses: plain, unless the exponent
// form is shorter. The words are laid out in a row in memory, and pieces
// of a fixed size are copied from it, which the compiler copies without a
// call: the bytes past the text, up to detail::shortestTextRoom from out,
// are scratch.
template <int piece>
[[gnu::noinline]] char* writeFromRow(char* out, std::uint64_t first, std::uint64_t middle, std::uint64_t last, int n,
                                     int p) {
    alignas(8) char row[24 + 24];
    const std::uint64_t words[6] = {first, middle, last, 0, 0, 0};
    std::memcpy(row, words, sizeof words);
    const char* const digits = row + 24 - n;
    const int x = n - 1 - p;  // the decimal exponent of the first digit, from -4 to 6
    if (x >= 0) {
        // The whole digits, the point over the first digit after them, and
        // the rest one place on. Never longer than the exponent form: there
        // is a digit after the point.
        const int whole = x + 1;
        std::memcpy(out, digits, 8);
        std::memcpy(out + whole + 1, digits + whole, piece);
        out[whole] = '.';
        return out + n + 1;
    }
    // "0.", up to three zeros and the digits: n + 1 - x bytes, against
    // n + 4 for the exponent form of a single digit, n + 5 of more.
    if (x >= (n > 1 ? -4 : -3)) {
        std::memcpy(out, "0.000000", 8);
        std::memcpy(out + 1 - x, digits, piece + 8);
        return out + 1 - x + n;
    }
    *out++ = digits[0];
    *out = '.';
    out += n > 1 ? 1 : 0;
    std::memcpy(out, digits + 1, piece);
    out += n - 1;
    *out++ = 'e';
    *out++ = '-';
    *out++ = static_cast<char>('0' - x / 10);
    *out++ = static_cast<char>('0' - x % 10);
    return out;
}

// The n digits of d (no trailing zero) times 10^-p (p >= 1) as
// std::to_chars writes them. A float's digits are a first digit (or 0) and
// eight more, a double's a first digit and twice eight, each eight in the
// bytes of one word. The forms of the tables' numbers, a whole part and
// (for a double) more than eight places, are put together in the words and
// only stored; any other goes through a row in memory.
template <bool longDigits>
char* writeDigits(char* out, std::uint64_t d, int n, int p, bool negative) {
    if (negative) *out++ = '-';
    const int whole = n - p;  // the digits before the point, if any: at most 7
    if constexpr (longDigits) {
        // d below 10^17.
        const std::uint64_t top = d / 10000000000000000ULL;
        const std::uint64_t rest = d - top * 10000000000000000ULL;
        const auto middle = static_cast<std::uint32_t>(rest / 100000000);
        const std::uint64_t middleDigits = eightDigits(middle) + asciiZeros;
        const std::uint64_t lowDigits =
            eightDigits(static_cast<std::uint32_t>(rest - middle * 100000000ULL)) + asciiZeros;
        if (whole >= 1 && p > 8) {
            // The whole digits are among the first and the middle eight,
            // the places the rest of the middle eight and the low eight.
            const std::uint64_t wholeDigits = ((middleDigits << 8) | (top + '0')) >> (8 * (17 - n));
            const std::uint64_t firstPlaces = middleDigits >> (8 * (16 - p));
            std::memcpy(out, &wholeDigits, 8);
            out[whole] = '.';
            std::memcpy(out + whole + 1, &firstPlaces, 8);
            std::memcpy(out + whole + 1 + (p - 8), &lowDigits, 8);
            return out + n + 1;
        }
        return writeFromRow<16>(out, (top << 56) + asciiZeros, middleDigits, lowDigits, n, p);
    } else {
        // d below 10^9.
        const auto small = static_cast<std::uint32_t>(d);
        const std::uint32_t top = small / 100000000;
        const std::uint64_t lowDigits = eightDigits(small - top * 100000000) + asciiZeros;
        if (whole >= 1) {
            // The whole digits are among the first and the eight, the places
            // the rest of the eight.
            const std::uint64_t wholeDigits = ((lowDigits << 8) | (top + '0')) >> (8 * (9 - n));
            const std::uint64_t places = lowDigits >> (8 * (8 - p));
            std::memcpy(out, &wholeDigits, 8);
            out[whole] = '.';
            std::memcpy(out + whole + 1, &places, 8);
            return out + n + 1;
        }
        return writeFromRow<8>(out, 0, (std::uint64_t{top} << 56) + asciiZeros, lowDigits, n, p);
    }
}

// writeDigits writes no more than a sign, "0.000" and a piece of 24 digits.
static_assert(detail::shortestTextRoom >= 1 + 5 + 24);

template <class R>
char* shortestOf(char* out, R value) {
    using L = Layout<R>;
    using Bits = typename L::Bits;
    using Wide = typename L::Wide;
    const Bits bits = std::bit_cast<Bits>(value);
    constexpr int exponentBits = static_cast<int>(sizeof(Bits)) * 8 - 1 - L::mantissaBits;
    const int biased = static_cast<int>((bits >> L::mantissaBits) & ((Bits{1} << exponentBits) - 1));
    const int e = biased - L::exponentBias;
    if (e < L::lowestE || e > L::highestE) return nullptr;
    const Bits fraction = bits & ((Bits{1} << L::mantissaBits) - 1);
    const bool negative = (bits >> (L::mantissaBits + exponentBits)) != 0;
    const std::uint64_t m = fraction | (Bits{1} << L::mantissaBits);
    // The reals that read back as this value, times 10^p0 in units of
    // 2^-fractionBits: from lo to hi, half the width either side of the
    // value (a quarter below at a power of two), the ends included when m
    // is even, as reading rounds a tie to the even neighbour. The width is
    // 1 to 10 units, so the interval holds one to ten whole numbers (but at
    // a power of two, where it may hold none: that rare value goes to
    // std::to_chars). The value is whole + rest; the first and the last
    // whole number of the interval are whole plus the floor of a signed
    // sum of fractions, all in 64 bits. (A whole number, below 10^5 or not,
    // comes here only when it is not written by shortestTextOf: its
    // interval holds it times 10^p0, a multiple of 10, whose zeros are
    // dropped down to p = 0, which std::to_chars writes.)
    const Scale scale = scales<L>.scales[e - L::lowestE];
    const Wide value10 = Wide{m} * scale.width;  // one 64 x 64-bit product for a double
    const auto whole = static_cast<std::uint64_t>(value10 >> L::fractionBits);
    constexpr std::uint64_t unitMask = (std::uint64_t{1} << L::fractionBits) - 1;
    const std::uint64_t rest = static_cast<std::uint64_t>(value10) & unitMask;
    const std::uint64_t below = scale.width >> (fraction == 0 ? 2 : 1);
    const std::uint64_t above = scale.width >> 1;
    const std::uint64_t odd = m & 1;
    const std::uint64_t lowest =
        whole + static_cast<std::uint64_t>(static_cast<std::int64_t>(rest + unitMask + odd - below) >> L::fractionBits);
    const std::uint64_t highest =
        whole + static_cast<std::uint64_t>(static_cast<std::int64_t>(rest + above - odd) >> L::fractionBits);
    if (lowest > highest) return nullptr;
    // The shortest text is a multiple of 10^-p in the interval with the
    // least p. At p0 - 1 the interval is narrower than one unit, so it
    // holds at most one whole number, and so at every smaller p: there the
    // text has a single candidate, found by dropping the trailing zeros of
    // the one at p0 - 1 (one that would need p = 0, a whole number, goes to
    // std::to_chars); each dropped digit is one digit less. Otherwise it is
    // the whole number at p0 nearest to the value, a tie to the even: within
    // half a unit of the value, inside the interval, but below it at a
    // power of two, where the interval is narrower below. Both are worked
    // out and one chosen without a branch: which it is cannot be foreseen.
    const std::uint64_t tenth = highest / 10;
    const bool shorter = tenth * 10 >= lowest;
    constexpr std::uint64_t half = std::uint64_t{1} << (L::fractionBits - 1);
    std::uint64_t nearest = whole + (rest + (whole & 1) > half ? 1 : 0);
    nearest = nearest < lowest ? lowest : nearest;
    std::uint64_t d = shorter ? tenth : nearest;
    int p = scale.power - (shorter ? 1 : 0);
    int n = scale.digits - (shorter ? 1 : 0) + ((shorter ? highest : nearest) >= scale.tenToDigits ? 1 : 0);
    if (shorter && d % 10 == 0) {
        do {
            d /= 10;
            --p;
            --n;
        } while (d % 10 == 0);
    }
    if (p <= 0) return nullptr;
    return writeDigits<L::longDigits>(out, d, n, p, negative);
}

}  // namespace

namespace detail {

char* shortestFractionText(char* out, float value) { return shortestOf(out, value); }
char* shortestFractionText(char* out, double value) { return shortestOf(out, value); }

}  // namespace detail

}  // namespace editions
