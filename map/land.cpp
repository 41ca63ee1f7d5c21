/*
 * Unpacks the built-in outline tables into rings of latitude and longitude, making a new set at
 * each call.
 */
#include "map/land.hpp"

#include <cstddef>

namespace map {

namespace {
#include "map/data/land_110m.inc"
}  // namespace

std::vector<GeoRing> landRings() {
    std::vector<GeoRing> rings;
    rings.reserve(std::size(landRingSizes));
    // Runs on across the rings, through one flat list of longitude, latitude pairs.
    std::size_t next = 0;
    for (const int size : landRingSizes) {
        GeoRing ring;
        ring.reserve(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i, next += 2) {
            ring.push_back({landPositions[next + 1] * landLatScale + landLatOffset,
                            landPositions[next] * landLonScale + landLonOffset});
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

}  // namespace map
