// Typed degree-minute-second texts (check and parse) and the display texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "geometry/types.hpp"

namespace geometry {

// "DD MM SS H" (10 characters) and "DDD MM SS H" (11 characters).
TextCheck checkLatitudeText(std::string_view text);
TextCheck checkLongitudeText(std::string_view text);

// Signed degrees (north and east positive) of a text that checked valid.
template <EditionReal R>
R parseLatitudeText(std::string_view text);
template <EditionReal R>
R parseLongitudeText(std::string_view text);

// The display text, UTF-8 (the degree sign is U+00B0).
template <EditionReal R>
std::string formatLatitude(R degrees, DmsLayout layout);
template <EditionReal R>
std::string formatLongitude(R degrees, DmsLayout layout);
// The same texts appended to a caller's buffer.
template <EditionReal R>
void appendLatitude(std::string& out, R degrees, DmsLayout layout);
template <EditionReal R>
void appendLongitude(std::string& out, R degrees, DmsLayout layout);
// The same texts written at `at`, which has room for dmsTextRoom bytes;
// the end is returned.
inline constexpr std::size_t dmsTextRoom = 48;
template <EditionReal R>
char* putLatitude(char* at, R degrees, DmsLayout layout);
template <EditionReal R>
char* putLongitude(char* at, R degrees, DmsLayout layout);

}  // namespace geometry
