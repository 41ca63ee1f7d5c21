// The whole map as an SVG document.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "map/map_layout.hpp"
#include "map/projection.hpp"

namespace map {

// One correspondent and the texts that go with its path.
struct MapPath {
    std::string locator;
    GeoPoint position;
    std::string shortPathLabel;  // QRB and azimuth of the short path
    std::string longPathLabel;   // empty: the long path is not drawn
};

// A point marked without its path: a dot and a short label (the entities
// of a country file, by their prefixes).
struct MapMark {
    std::string label;
    GeoPoint position;
};

struct MapRequest {
    std::string ownLocator;
    GeoPoint centre;         // the own station
    double kmPerDegree = 0;  // the sphere of the edition
    std::string title;       // the top line
    std::vector<MapPath> paths;
    std::vector<MapMark> marks;  // drawn under the paths
    int sizePx = defaultMapSizePx;
    // Where the sun stands in the zenith, for the night side; none: no sun.
    std::optional<GeoPoint> subsolar;
    std::string sunLabel;  // what the night side shows, for the corner note
};

// The colours, by name, so that tests look for the same ones.
inline constexpr const char* seaColour = "#cfe8f6";
inline constexpr const char* landColour = "#e2d3a0";
inline constexpr const char* paperColour = "#ffffff";
inline constexpr const char* nightColour = "#0b1d4a";
inline constexpr const char* terminatorColour = "#e08a00";

std::string svgMap(const MapRequest& request);

}  // namespace map
