// The fixed set of random locator pairs every benchmark runs over.
#pragma once

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace benchmarks {

inline std::string randomLocator(std::mt19937& random) {
    std::uniform_int_distribution<int> field(0, 17), square(0, 9), subSquare(0, 23);
    std::string text(6, ' ');
    text[0] = static_cast<char>('A' + field(random));
    text[1] = static_cast<char>('A' + field(random));
    text[2] = static_cast<char>('0' + square(random));
    text[3] = static_cast<char>('0' + square(random));
    text[4] = static_cast<char>('A' + subSquare(random));
    text[5] = static_cast<char>('A' + subSquare(random));
    return text;
}

// The same pairs on every run.
inline const std::vector<std::pair<std::string, std::string>>& locatorPairs() {
    static const std::vector<std::pair<std::string, std::string>> pairs = [] {
        std::mt19937 random(20150401u);
        std::vector<std::pair<std::string, std::string>> made;
        for (int i = 0; i < 4096; ++i) {
            std::string own = randomLocator(random);
            made.emplace_back(std::move(own), randomLocator(random));
        }
        return made;
    }();
    return pairs;
}

}  // namespace benchmarks
