// Properties over every locator and over many random pairs, both editions.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "editions.hpp"
#include "geometry/great_circle.hpp"
#include "geometry/locator.hpp"
#include "path_sets.hpp"

namespace {

using path_sets::axisCount;
using path_sets::locatorOf;

// The decoding expressions evaluated left to right in extended precision,
// the other way of rounding once.
template <class R>
geometry::LatLon<R> decodeLeftToRight(const std::string& t) {
    const long double c[6] = {
        static_cast<long double>(t[0]), static_cast<long double>(t[1]), static_cast<long double>(t[2]),
        static_cast<long double>(t[3]), static_cast<long double>(t[4]), static_cast<long double>(t[5]),
    };
    geometry::LatLon<R> centre;
    centre.longitude = static_cast<R>((20 * c[0] - 1480) + (2 * c[2] - 96) + (c[4] - 64.5L) / 12);
    centre.latitude = static_cast<R>((10 * c[1] - 740) + (c[3] - 48) + (c[5] - 64.5L) / 24);
    return centre;
}

// Runs check(lonIndex) for every longitude index on all cores and gives the
// number of failures it reported.
template <class Check>
long forEveryLongitude(Check check) {
    std::atomic<int> next{0};
    std::atomic<long> failures{0};
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            for (int lon = next++; lon < axisCount; lon = next++) failures += check(lon);
        });
    }
    for (std::thread& t : threads) t.join();
    return failures;
}

template <class R>
class AllLocators : public ::testing::Test {};
TYPED_TEST_SUITE(AllLocators, geometry_test::Editions);

TYPED_TEST(AllLocators, RoundTripAndAntipodes) {
    using R = TypeParam;
    const long failures = forEveryLongitude([](int lon) {
        long bad = 0;
        for (int lat = 0; lat < axisCount; ++lat) {
            const std::string text = locatorOf(lon, lat);
            const geometry::LatLon<R> centre = geometry::decodeLocator<R>(text);
            const geometry::LatLon<R> other = decodeLeftToRight<R>(text);
            const bool roundedOnce = centre.latitude == other.latitude && centre.longitude == other.longitude;
            const bool roundTrip = geometry::encodeLocator<R>(centre.latitude, centre.longitude) == text;

            const geometry::LatLon<R> anti =
                geometry::decodeLocator<R>(locatorOf((lon + axisCount / 2) % axisCount, axisCount - 1 - lat));
            R latO = centre.latitude, lonO = centre.longitude, latT = anti.latitude, lonT = anti.longitude;
            const bool antipodal =
                geometry::computeLeg(latO, lonO, latT, lonT).pathCase == geometry::PathCase::antipodes;
            if (!(roundedOnce && roundTrip && antipodal)) {
                if (bad == 0)
                    ADD_FAILURE() << text << " once " << roundedOnce << " round trip " << roundTrip << " antipodes "
                                  << antipodal;
                ++bad;
            }
        }
        return bad;
    });
    EXPECT_EQ(failures, 0);
}

template <class R>
bool sound(R value, R highest) {
    return !std::isnan(value) && !std::signbit(value) && value <= highest;
}

template <class R>
bool soundSolution(const geometry::PathSolution<R>& s) {
    return sound(s.qrbKm, R{20015}) && sound(s.returnQrbKm, R{20015}) && std::nearbyint(s.qrbKm) == s.qrbKm &&
           std::nearbyint(s.returnQrbKm) == s.returnQrbKm && sound(s.ownAzimuth, R{360}) &&
           sound(s.ownAzimuthTurned, R{360}) && sound(s.correspondentAzimuth, R{360});
}

// solvePath as its two legs, each computed on its own: solvePath shares
// work between them, which must not change a bit.
template <class R>
bool sameAsSeparateLegs(const geometry::Station<R>& own, const geometry::Station<R>& correspondent,
                        const geometry::PathSolution<R>& s) {
    R latO = own.latitude, lonO = own.longitude, latT = correspondent.latitude, lonT = correspondent.longitude;
    const geometry::Leg<R> outward = geometry::computeLeg(latO, lonO, latT, lonT);
    if (outward.pathCase != s.pathCase || outward.qrbKm != s.qrbKm) return false;
    if (outward.pathCase != geometry::PathCase::ordinary) return true;
    R backLat = own.latitude, backLon = own.longitude;
    const geometry::Leg<R> back = geometry::computeLeg(latT, lonT, backLat, backLon);
    return outward.azimuth == s.ownAzimuth && back.azimuth == s.correspondentAzimuth && back.qrbKm == s.returnQrbKm;
}

TYPED_TEST(AllLocators, RandomPairsGiveSoundValues) {
    using R = TypeParam;
    const long failures = forEveryLongitude([](int lon) {
        // A fixed seed per longitude keeps the pairs the same on every run
        // and on any number of threads.
        std::mt19937 random(static_cast<unsigned>(lon) * 2654435761u + 17u);
        std::uniform_int_distribution<int> index(0, axisCount - 1);
        long bad = 0;
        for (int i = 0; i < 120; ++i) {
            const int lat = index(random);
            const auto own = geometry_test::stationAt<R>(locatorOf(lon, lat));
            // An arbitrary correspondent, and one exactly half a turn away.
            const auto anywhere = geometry_test::stationAt<R>(locatorOf(index(random), index(random)));
            const auto opposite =
                geometry_test::stationAt<R>(locatorOf((lon + axisCount / 2) % axisCount, index(random)));
            for (const auto* correspondent : {&anywhere, &opposite}) {
                const geometry::PathSolution<R> s = geometry::solvePath(own, *correspondent);
                if (!soundSolution(s) || !sameAsSeparateLegs(own, *correspondent, s)) {
                    if (bad == 0) ADD_FAILURE() << own.locator << " " << correspondent->locator;
                    ++bad;
                }
            }
        }
        return bad;
    });
    EXPECT_EQ(failures, 0);
}

// On one meridian the path runs due north or due south, whatever residues
// the conversions back leave: a shown bearing of 0.0 (or 360.0) towards a
// target to the north, 180.0 towards one to the south. Among the pairs,
// some exactly a quarter circle apart, where the meridian rule changes.
TYPED_TEST(AllLocators, MeridianPathsPointDueNorthOrSouth) {
    using R = TypeParam;
    const long failures = forEveryLongitude([](int lon) {
        std::mt19937 random(static_cast<unsigned>(lon) * 40503u + 3u);
        std::uniform_int_distribution<int> index(0, axisCount - 1);
        std::uniform_int_distribution<int> southern(0, axisCount / 2 - 1);
        const auto shownNorth = [](R azimuth) { return geometry_test::tenths(azimuth) % 3600 == 0; };
        const auto shownSouth = [](R azimuth) { return geometry_test::tenths(azimuth) == 1800; };
        long bad = 0;
        for (int i = 0; i < 24; ++i) {
            int south = index(random);
            int north = index(random);
            if (i % 3 == 0) {
                south = southern(random);
                north = south + axisCount / 2;
            }
            if (south == north) continue;
            if (south > north) std::swap(south, north);
            const auto a = geometry_test::stationAt<R>(locatorOf(lon, south));
            const auto b = geometry_test::stationAt<R>(locatorOf(lon, north));
            const geometry::PathSolution<R> up = geometry::solvePath(a, b);
            const geometry::PathSolution<R> down = geometry::solvePath(b, a);
            if (!(shownNorth(up.ownAzimuth) && shownSouth(up.correspondentAzimuth) && shownSouth(down.ownAzimuth) &&
                  shownNorth(down.correspondentAzimuth))) {
                if (bad == 0) ADD_FAILURE() << a.locator << " " << b.locator;
                ++bad;
            }
        }
        return bad;
    });
    EXPECT_EQ(failures, 0);
}

}  // namespace
