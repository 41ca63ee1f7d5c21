#include "editions/shortest_text.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace editions {

namespace {

__extension__ typedef unsigned __int128 Wide128;

// The binary layout of each width, and the exponents worked out here: the
// value m * 2^e with m of mantissaBits + 1 bits, for e from lowestE to
// highestE (magnitudes from 2^-11 to just below 2^20), where every product
// below fits in Wide.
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
};

template <>
struct Layout<double> {
    using Bits = std::uint64_t;
    using Wide = Wide128;
    static constexpr int mantissaBits = 52;
    static constexpr int exponentBias = 1075;
    static constexpr int lowestE = -63;
    static constexpr int highestE = -33;
};

constexpr std::uint64_t powersOfTen[20] = {1ULL,
                                           10ULL,
                                           100ULL,
                                           1000ULL,
                                           10000ULL,
                                           100000ULL,
                                           1000000ULL,
                                           10000000ULL,
                                           100000000ULL,
                                           1000000000ULL,
                                           10000000000ULL,
                                           100000000000ULL,
                                           1000000000000ULL,
                                           10000000000000ULL,
                                           100000000000000ULL,
                                           1000000000000000ULL,
                                           10000000000000000ULL,
                                           100000000000000000ULL,
                                           1000000000000000000ULL,
                                           10000000000000000000ULL};

// "00" to "99".
constexpr char digitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of d (no trailing zero) times 10^-p in the form std::to_chars
// chooses: plain, unless the exponent form is shorter. The digits are
// written two at a time to the end of a scratch row, and the row is copied
// in pieces of a fixed size, which the compiler copies without a call: the
// bytes past the text, up to longestText from out, are scratch.
char* writeDigits(char* out, std::uint64_t d, int p, bool negative) {
    constexpr int rowEnd = 24;
    char row[rowEnd + 24] = {};
    int start = rowEnd;
    // The last eight digits of a long d in 32-bit steps, then the rest.
    if (d >= 100000000) {
        auto low = static_cast<std::uint32_t>(d % 100000000);
        d /= 100000000;
        for (int pair = 0; pair < 4; ++pair) {
            start -= 2;
            std::memcpy(row + start, digitPairs + 2 * (low % 100), 2);
            low /= 100;
        }
    }
    auto high = static_cast<std::uint32_t>(d);  // below 2^32: d is below 2^57, here over 10^8
    while (high >= 100) {
        start -= 2;
        std::memcpy(row + start, digitPairs + 2 * (high % 100), 2);
        high /= 100;
    }
    if (high >= 10) {
        start -= 2;
        std::memcpy(row + start, digitPairs + 2 * high, 2);
    } else {
        row[--start] = static_cast<char>('0' + high);
    }
    const char* const digits = row + start;
    const int n = rowEnd - start;
    const int x = n - 1 - p;  // the decimal exponent of the first digit, from -4 to 6
    const int plainLength = x >= 0 ? n + 1 : n + 1 - x;
    const int exponentLength = n + (n > 1 ? 1 : 0) + 4;  // d.ddde-XX
    if (negative) *out++ = '-';
    if (plainLength <= exponentLength) {
        if (x >= 0) {
            const int whole = x + 1;
            std::memcpy(out, digits, 8);
            out += whole;
            *out++ = '.';
            std::memcpy(out, digits + whole, 24);
            return out + (n - whole);
        }
        *out++ = '0';
        *out++ = '.';
        for (int zero = -1; zero > x; --zero) *out++ = '0';
        std::memcpy(out, digits, 24);
        return out + n;
    }
    *out++ = digits[0];
    *out = '.';
    out += n > 1 ? 1 : 0;
    std::memcpy(out, digits + 1, 24);
    out += n - 1;
    *out++ = 'e';
    *out++ = x < 0 ? '-' : '+';
    const int magnitude = x < 0 ? -x : x;
    *out++ = static_cast<char>('0' + magnitude / 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
}

// Room for what writeDigits may write: a sign, "0.000" or 7 whole digits
// and the point, and a piece of 24 digits.
constexpr long longestText = 40;

template <class R>
std::to_chars_result shortestOf(char* first, char* last, R value) {
    // Whole numbers below 10^5 are written in their digits: the exponent
    // form is never shorter there. -0 keeps its sign through std::to_chars.
    if (value > R(-100000) && value < R(100000)) {
        const long whole = static_cast<long>(value);
        if (static_cast<R>(whole) == value && (whole != 0 || !std::signbit(value))) {
            return std::to_chars(first, last, whole);
        }
    }
    using L = Layout<R>;
    using Bits = typename L::Bits;
    using Wide = typename L::Wide;
    const Bits bits = std::bit_cast<Bits>(value);
    constexpr int exponentBits = static_cast<int>(sizeof(Bits)) * 8 - 1 - L::mantissaBits;
    const int biased = static_cast<int>((bits >> L::mantissaBits) & ((Bits{1} << exponentBits) - 1));
    const int e = biased - L::exponentBias;
    if (e < L::lowestE || e > L::highestE || last - first < longestText) return std::to_chars(first, last, value);
    const Bits fraction = bits & ((Bits{1} << L::mantissaBits) - 1);
    const bool negative = (bits >> (L::mantissaBits + exponentBits)) != 0;
    const Bits m = fraction | (Bits{1} << L::mantissaBits);
    // The reals that read back as this value, in units of 2^(e-2): from lo
    // to hi (nearer below at a power of two), the ends included when m is
    // even, as reading rounds a tie to the even neighbour.
    const Wide v4 = Wide{m} << 2;
    const Wide lo4 = v4 - (fraction == 0 ? 1 : 2);
    const Wide hi4 = v4 + 2;
    const bool ends = (m & 1) == 0;
    const int shift = 2 - e;
    const Wide one = Wide{1} << shift;
    const Wide mask = one - 1;
    // The first and the last whole number in [lo, hi] times 10^p.
    const auto firstIn = [&](Wide lo) { return ends ? (lo + mask) >> shift : (lo >> shift) + 1; };
    const auto lastIn = [&](Wide hi) { return ends ? hi >> shift : (hi - 1) >> shift; };
    // The shortest text is a multiple of 10^-p in the interval with the
    // least p. 10^-p0 is at most 2^e, the interval's width (but at a power
    // of two, where the interval may hold none: that rare value goes to
    // std::to_chars, as does one that would need p = 0, a whole number).
    // The interval's whole numbers are worked out once at p0; those of a
    // smaller p are the multiples of 10^(p0 - p) among them.
    const int p0 = -((e * 78913) >> 18);  // -floor(e log10 2)
    const Wide ten = powersOfTen[p0];
    auto lowest = static_cast<std::uint64_t>(firstIn(lo4 * ten));  // below 2^57
    auto highest = static_cast<std::uint64_t>(lastIn(hi4 * ten));
    if (lowest > highest) return std::to_chars(first, last, value);
    int p = p0;
    std::uint64_t step = 1;  // 10^(p0 - p)
    while ((lowest + 9) / 10 <= highest / 10) {
        if (--p == 0) return std::to_chars(first, last, value);
        lowest = (lowest + 9) / 10;
        highest /= 10;
        step *= 10;
    }
    // Of the multiples there, the nearest to the value, a tie to the even:
    // the value at p0 is whole + fraction (of 2^shift), at p the same over
    // step.
    const Wide scaled = v4 * ten;
    const auto whole = static_cast<std::uint64_t>(scaled >> shift);
    const bool beyondWhole = (scaled & mask) != 0;
    const Wide half = one >> 1;
    const Wide rest = scaled & mask;
    std::uint64_t d = whole / step;
    const std::uint64_t remainder = whole % step;
    const bool up = step == 1 ? rest > half || (rest == half && (d & 1) != 0)
                              : remainder > step / 2 || (remainder == step / 2 && (beyondWhole || (d & 1) != 0));
    if (up) ++d;
    if (d < lowest) d = lowest;
    if (d > highest) d = highest;
    return {writeDigits(first, d, p, negative), std::errc()};
}

}  // namespace

std::to_chars_result shortestText(char* first, char* last, float value) { return shortestOf(first, last, value); }
std::to_chars_result shortestText(char* first, char* last, double value) { return shortestOf(first, last, value); }

}  // namespace editions
