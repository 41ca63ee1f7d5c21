// Helpers shared by the geometry tests.
#pragma once

#include <cmath>
#include <span>
#include <string>
#include <string_view>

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

// A locator and the centre it decodes to, exact in long double.
struct CentreCase {
    const char* locator;
    long double latitude;
    long double longitude;
};

// Each locator decodes to its centre rounded once to R.
template <class R>
void expectCentres(geometry::LatLon<R> (*decode)(std::string_view), std::span<const CentreCase> cases) {
    for (const CentreCase& c : cases) {
        const geometry::LatLon<R> centre = decode(c.locator);
        EXPECT_EQ(centre.latitude, static_cast<R>(c.latitude)) << c.locator;
        EXPECT_EQ(centre.longitude, static_cast<R>(c.longitude)) << c.locator;
    }
}

}  // namespace geometry_test
