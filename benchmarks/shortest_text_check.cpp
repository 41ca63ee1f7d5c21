// editions::shortestText against std::to_chars on more values than a unit
// test can afford: every float from 2^-12 to 2^21 of both signs, and as
// many doubles as asked, of six kinds (random bits of the worked range,
// azimuths, distances, values of few bits whose exact decimal may be a tie,
// the neighbours of powers of two, the neighbours of short decimals). Run
// by hand, on all CPUs:
//   shortest_text_check [doubles per kind, default 10^8] [threads]
// It prints the counts checked and the first values that differ, and
// exits 1 if any did.
#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

#include "editions/shortest_text.hpp"
#include "shortest_text_oracle.hpp"

namespace {

std::atomic<long> differences{0};

template <class R>
void check(R value) {
    const shortest_text_oracle::BothTexts texts = shortest_text_oracle::bothTexts(value);
    if (texts.same()) return;
    if (differences++ < 20) {
        const std::string_view ours = texts.oursText();
        const std::string_view theirs = texts.theirsText();
        std::printf("%a: shortestText %.*s, std::to_chars %.*s\n", static_cast<double>(value),
                    static_cast<int>(ours.size()), ours.data(), static_cast<int>(theirs.size()), theirs.data());
    }
}

void floatsFrom(std::uint32_t from, std::uint32_t to) {
    for (std::uint32_t bits = from; bits < to; ++bits) {
        const auto value = std::bit_cast<float>(bits);
        check(value);
        check(-value);
    }
}

// Six doubles a round, each of its kind.
void doubles(std::uint64_t seed, long rounds) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> azimuth(0, 360);
    std::uniform_real_distribution<double> distance(-20100, 20100);
    for (long round = 0; round < rounds; ++round) {
        const std::uint64_t bits = random();
        const std::uint64_t more = random();
        const std::uint64_t binade = 1023 - 12 + (bits >> 52) % 34;
        check(std::bit_cast<double>((bits & 0x800FFFFFFFFFFFFFULL) | (binade << 52)));
        check(azimuth(random));
        check(distance(random));
        // Few significant bits: an exact decimal of few digits, so a text
        // at the tie of two candidates.
        check(std::ldexp(static_cast<double>((bits >> 11) >> (more % 53)), -static_cast<int>((more >> 8) % 45)));
        // A power of two of the range and a few places either side.
        const double power = std::ldexp(1.0, static_cast<int>((more >> 16) % 34) - 12);
        double near = power;
        const int places = static_cast<int>((more >> 24) % 8);
        for (int place = 0; place < places; ++place) near = std::nextafter(near, (more >> 40) & 1 ? 0.0 : 1e9);
        check((more >> 41) & 1 ? -near : near);
        // A short decimal (1 to 9 digits over 10^0 to 10^12) and a few
        // places either side of it.
        const auto digits = static_cast<double>(bits % std::uint64_t{1000000000} >> ((more >> 44) % 30));
        double decimal = digits / std::pow(10.0, static_cast<double>((more >> 50) % 13));
        const int steps = static_cast<int>((more >> 56) % 4);
        for (int step = 0; step < steps; ++step) decimal = std::nextafter(decimal, (more >> 62) & 1 ? 0.0 : 1e9);
        check(decimal);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const long perKind = argc > 1 ? std::atol(argv[1]) : 100000000L;
    const unsigned threads =
        argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : std::max(1U, std::thread::hardware_concurrency());
    const auto from = std::bit_cast<std::uint32_t>(0x1p-12F);
    const auto to = std::bit_cast<std::uint32_t>(0x1p21F);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        const std::uint32_t begin = from + static_cast<std::uint32_t>((std::uint64_t{to - from} * t) / threads);
        const std::uint32_t end = from + static_cast<std::uint32_t>((std::uint64_t{to - from} * (t + 1)) / threads);
        const long rounds = perKind / threads + (t < perKind % threads ? 1 : 0);
        workers.emplace_back([=] {
            floatsFrom(begin, end);
            doubles(20261226 + t, rounds);
        });
    }
    for (std::thread& worker : workers) worker.join();
    std::printf("floats checked: %ld (%u to %u, both signs)\ndoubles checked: %ld (6 kinds x %ld)\ndiffering: %ld\n",
                2L * (to - from), from, to, 6 * perKind, perKind, differences.load());
    return differences.load() == 0 ? 0 : 1;
}
