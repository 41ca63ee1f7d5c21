/*
 * Lays the map out on a square picture and turns plane kilometres into pixels. mapLayout comes
 * first: its one scale puts the projection's rim at radiusPx, so pathLines needs the same
 * projection. Pixel y grows downward, so north is subtracted.
 */
#include "map/map_layout.hpp"

#include <cmath>
#include <numbers>

namespace map {

MapLayout mapLayout(int sizePx, const Projection& projection) {
    const double size = sizePx;
    MapLayout layout;
    layout.sizePx = sizePx;
    // The title takes the top; the bearing letters stand round the rim.
    layout.centre = {size / 2, size * 0.53};
    // At 800 px the centre is at y 424 and the radius is 328: the rim spans 96 to 752.
    layout.radiusPx = size * 0.41;
    layout.pxPerKm = layout.radiusPx / rimKm(projection);
    layout.titleBaselinePx = size * 0.04;
    layout.fontPx = size / 66;
    return layout;
}

PixelPoint toPixels(const MapLayout& layout, PlanePoint point) {
    return {layout.centre.x + point.eastKm * layout.pxPerKm, layout.centre.y - point.northKm * layout.pxPerKm};
}

PixelPoint atAzimuth(const MapLayout& layout, double azimuthDegrees, double distancePx) {
    const double angle = azimuthDegrees * std::numbers::pi / 180;
    return {layout.centre.x + std::sin(angle) * distancePx, layout.centre.y - std::cos(angle) * distancePx};
}

PathLines pathLines(const MapLayout& layout, const Projection& projection, GeoPoint correspondent) {
    const PlanePoint point = project(projection, correspondent);
    PathLines lines;
    lines.shortPath = {layout.centre, toPixels(layout, point)};
    const double distanceKm = std::hypot(point.eastKm, point.northKm);
    lines.hasDirection = distanceKm > 0;
    // Returns before the division by distanceKm, which is zero here.
    if (!lines.hasDirection) {
        lines.longPathOut = lines.longPathBack = lines.shortPath;
        return lines;
    }
    const double rim = rimKm(projection);
    // Stretched to the rim with the bearing kept: for a rim of 20000 km, 3000 east and 4000 north
    // become 12000 and 16000.
    const PlanePoint towards = {point.eastKm / distanceKm * rim, point.northKm / distanceKm * rim};
    const PlanePoint away = {-towards.eastKm, -towards.northKm};
    lines.longPathOut = {layout.centre, toPixels(layout, away)};
    lines.longPathBack = {toPixels(layout, towards), toPixels(layout, point)};
    return lines;
}

}  // namespace map
