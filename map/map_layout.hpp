// Where the parts of the map go on a square picture of a given size.
#pragma once

#include "map/projection.hpp"

namespace map {

struct PixelPoint {
    double x = 0;  // from the left
    double y = 0;  // from the top
};

struct MapLayout {
    int sizePx = 0;       // width and height of the picture
    PixelPoint centre;    // the own station
    double radiusPx = 0;  // the rim: the antipode
    double pxPerKm = 0;
    double titleBaselinePx = 0;
    double fontPx = 0;  // labels; the title is larger
};

inline constexpr int defaultMapSizePx = 800;
inline constexpr int minMapSizePx = 200;
inline constexpr int maxMapSizePx = 10000;

MapLayout mapLayout(int sizePx, const Projection& projection);

PixelPoint toPixels(const MapLayout& layout, PlanePoint point);

// The point at a distance from the centre, in a direction given as the
// azimuth (degrees clockwise from north).
PixelPoint atAzimuth(const MapLayout& layout, double azimuthDegrees, double distancePx);

struct Segment {
    PixelPoint from;
    PixelPoint to;
};

// A path from the own station to a correspondent as it lies on the map: the
// short path is one straight line from the centre to the correspondent; the
// long path leaves the centre the other way, reaches the rim at the
// antipode and comes back in from the rim on the correspondent's side.
struct PathLines {
    Segment shortPath;
    Segment longPathOut;        // centre to the rim, away from the correspondent
    Segment longPathBack;       // the rim to the correspondent
    bool hasDirection = false;  // false at the centre itself: no long path to draw
};

PathLines pathLines(const MapLayout& layout, const Projection& projection, GeoPoint correspondent);

}  // namespace map
