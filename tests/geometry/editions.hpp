// Helpers shared by the geometry tests.
#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "editions/edition.hpp"
#include "geometry/locator.hpp"
#include "geometry/types.hpp"

namespace geometry_test {

// The reals of the two editions, menu and panel.
using Editions = ::testing::Types<editions::MenuEdition::Real, editions::PanelEdition::Real>;

// The station of a locator, as both programs hold it.
using geometry::stationAt;

// A value as a one-decimal screen field shows it, in tenths: half up on the
// exact binary value.
template <class R>
long tenths(R value) {
    return static_cast<long>(std::floor(static_cast<long double>(value) * 10 + 0.5L));
}

}  // namespace geometry_test
