// The grid of the locator codecs (the 6-character one and the others): the
// characters of each pair and the edge rule, written once for both.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>

#include "geometry/real_arithmetic.hpp"

namespace geometry::grid {

// One pair of characters: longitude character, latitude character.
struct PairRule {
    char first;
    char last;
    int divisions;  // how many of these squares make one of the pair before
};

// Field, square, sub-square, extended square, extended sub-square.
inline constexpr PairRule pairRules[5] = {
    {'A', 'R', 18}, {'0', '9', 10}, {'A', 'X', 24}, {'0', '9', 10}, {'A', 'X', 24},
};

// The character of the whole part of a work value. A value off the grid
// (NaN, or far outside it) gives '?', never a wrapped byte.
inline char codeOf(Extended value, char base) {
    const Extended code = std::floor(value) + static_cast<unsigned char>(base);
    if (!(code >= 0 && code <= 255)) return '?';
    return static_cast<char>(static_cast<int>(code));
}

// An axis whose work value of fields (0 to 18) lies on or past the grid's
// last field, or before its first, takes the square at that edge in every
// pair: a point on the pole or the antimeridian (or one that the edition's
// rounding carries there) belongs to the last square, so the locator is
// always one that the decoders accept.
template <EditionReal R>
void keepOnGrid(std::string& locator, std::size_t axis, R fields) {
    if (fields >= 0 && fields < pairRules[0].divisions) return;
    const bool last = !(fields < 0);
    for (std::size_t i = axis; i < locator.size(); i += 2) {
        const PairRule& rule = pairRules[i / 2];
        locator[i] = last ? rule.last : rule.first;
    }
}

}  // namespace geometry::grid
