/*
 * Writes the whole map as one SVG text, built by concatenating the markup of its layers. svgMap
 * makes the projection and the pixel layout once from the request and hands them down; geometry
 * goes from the sphere to km on the plane, then to pixels, then into path data or element
 * attributes. SVG paints later elements over earlier ones, so the order of the appends is the
 * stacking order: sea and land at the bottom, then night, rings, ticks, marks, paths, the own
 * station and the captions.
 */
#include "map/svg_map.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "map/land.hpp"
#include "map/night_side.hpp"
#include "map/ring_clip.hpp"
#include "map/svg_text.hpp"
#include "text/utf8.hpp"

namespace map {

namespace {

constexpr const char* inkColour = "#1b1b1b";
constexpr const char* ringColour = "#4f7597";
constexpr const char* shortPathColour = "#c0281e";
constexpr const char* longPathColour = "#6a3d9a";
constexpr const char* markColour = "#2e6b30";  // the entities marked without a path
constexpr const char* fontFamily = "DejaVu Sans, Verdana, Arial, sans-serif";

// Outline points closer than this to the last one written add nothing.
constexpr double minStepPx = 0.4;
// In pixels, and divided by pxPerKm before it reaches the clipping, so the outlines get finer in
// km as the picture grows: at 0.1 px per km it allows 7.5 km, at 0.2 only 3.75.
constexpr double outlineTolerancePx = 0.75;

std::string point(PixelPoint p) { return svgNumber(p.x) + ',' + svgNumber(p.y); }

// The content is escaped here, so callers pass plain text; escaping it beforehand would show the
// entities. extra goes in as it stands and must bring its own leading space, or it would run into
// the attribute before it.
std::string text(PixelPoint at, double fontPx, const char* anchor, std::string_view content,
                 std::string_view extra = "") {
    return "<text x=\"" + svgNumber(at.x) + "\" y=\"" + svgNumber(at.y) + "\" font-size=\"" + svgNumber(fontPx) +
           "\" text-anchor=\"" + anchor + "\"" + std::string(extra) + ">" + xmlEscaped(content) + "</text>\n";
}

std::string line(const Segment& segment, const char* colour, double widthPx, std::string_view extra = "") {
    return "<line x1=\"" + svgNumber(segment.from.x) + "\" y1=\"" + svgNumber(segment.from.y) + "\" x2=\"" +
           svgNumber(segment.to.x) + "\" y2=\"" + svgNumber(segment.to.y) + "\" stroke=\"" + colour +
           "\" stroke-width=\"" + svgNumber(widthPx) + "\"" + std::string(extra) + "/>\n";
}

std::string circle(PixelPoint centre, double radiusPx, const char* fill, const char* stroke, double widthPx) {
    return "<circle cx=\"" + svgNumber(centre.x) + "\" cy=\"" + svgNumber(centre.y) + "\" r=\"" + svgNumber(radiusPx) +
           "\" fill=\"" + fill + "\" stroke=\"" + stroke + "\" stroke-width=\"" + svgNumber(widthPx) + "\"/>\n";
}

// Adds one closed subpath to d, so several outlines can share a path element. Points are thinned
// by their distance from the last one written, not the last one seen, so small steps add up: with
// points 0.3 px apart on a straight line, every second one is written.
void appendOutline(std::string& d, const MapLayout& layout, const PlaneRing& outline) {
    bool first = true;
    PixelPoint last;
    for (const PlanePoint& p : outline) {
        const PixelPoint px = toPixels(layout, p);
        if (!first && std::hypot(px.x - last.x, px.y - last.y) < minStepPx) continue;
        // After the M, further coordinate pairs count as line-to commands in SVG, so a space is
        // enough between them.
        d += first ? "M" : " ";
        d += point(px);
        first = false;
        last = px;
    }
    // An outline without points leaves d untouched; a Z with no M before it would make the path
    // data invalid.
    if (!first) d += "Z";
}

// The rings of all the land go into a single path element, because even-odd filling works only
// among the subpaths of one path. A lake in an element of its own would be painted as land.
std::string landPaths(const MapLayout& layout, const Projection& projection) {
    const double toleranceKm = outlineTolerancePx / layout.pxPerKm;
    std::string d;
    for (const GeoRing& ring : landRings()) {
        for (const PlaneRing& outline : clipRing(projection, ring, toleranceKm)) appendOutline(d, layout, outline);
    }
    return "<path d=\"" + d + "\" fill=\"" + landColour + "\" fill-rule=\"evenodd\" stroke=\"none\"/>\n";
}

// The open counterpart of appendOutline: no Z, since closing would draw a chord from the end of
// the line back to its start.
void appendLine(std::string& d, const MapLayout& layout, const std::vector<PlanePoint>& line) {
    bool first = true;
    PixelPoint last;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const PixelPoint px = toPixels(layout, line[i]);
        // The last point is written even when it is nearer than minStepPx, so that the line
        // reaches its true end.
        const bool end = i + 1 == line.size();
        if (!first && !end && std::hypot(px.x - last.x, px.y - last.y) < minStepPx) continue;
        d += first ? "M" : " ";
        d += point(px);
        first = false;
        last = px;
    }
}

// The sun below +6 degrees shades the map once (the greyline band), below
// -6 twice (the night); the terminator is drawn on the boundary of day.
std::string nightSide(const MapLayout& layout, const Projection& projection, GeoPoint subsolar) {
    const double toleranceKm = outlineTolerancePx / layout.pxPerKm;
    std::string out;
    // The region beyond 84 degrees contains the one beyond 96, so the night is covered by both
    // layers. At an opacity of 0.2 each, the greyline hides 20% of the map below and the night 1 -
    // 0.8 * 0.8 = 36%.
    const struct {
        const char* id;
        double degrees;
    } layers[] = {{"greyline", greylineInnerDegrees}, {"night", greylineOuterDegrees}};
    for (const auto& layer : layers) {
        std::string d;
        for (const PlaneRing& outline : darkRegion(projection, subsolar, layer.degrees, toleranceKm)) {
            appendOutline(d, layout, outline);
        }
        out += "<path id=\"" + std::string(layer.id) + "\" d=\"" + d + "\" fill=\"" + nightColour +
               "\" fill-opacity=\"0.2\" fill-rule=\"evenodd\" stroke=\"none\"/>\n";
    }
    std::string d;
    // Each piece starts with its own M in the shared path, which keeps the breaks at the antipode
    // as gaps.
    for (const std::vector<PlanePoint>& line : terminatorLines(projection, subsolar, toleranceKm)) {
        appendLine(d, layout, line);
    }
    return out + "<path id=\"terminator\" d=\"" + d + "\" fill=\"none\" stroke=\"" + terminatorColour +
           "\" stroke-width=\"" + svgNumber(layout.sizePx / 400.0) + "\"/>\n";
}

// Every 1000 km near the centre, every 5000 km further out.
std::string rangeRings(const MapLayout& layout) {
    constexpr std::array<int, 7> ringsKm = {1000, 2000, 3000, 4000, 5000, 10000, 15000};
    const double widthPx = layout.sizePx / 1000.0;
    std::string out = "<g stroke-opacity=\"0.7\">\n";
    for (const int km : ringsKm) out += circle(layout.centre, km * layout.pxPerKm, "none", ringColour, widthPx);
    // The labels get their colour from this group, as their text elements set no fill.
    out += "</g>\n<g fill=\"" + std::string(ringColour) + "\">\n";
    for (const int km : ringsKm) {
        // Along the line a little east of north, where no bearing is drawn.
        const PixelPoint at = atAzimuth(layout, 5, km * layout.pxPerKm);
        out += text({at.x + layout.fontPx * 0.2, at.y - layout.fontPx * 0.25}, layout.fontPx * 0.8, "start",
                    std::to_string(km) + " Km");
    }
    return out + "</g>\n";
}

// A tick every 10 degrees outside the rim, longer every 30, with N E S W
// and the other multiples of 30 written beyond them.
std::string bearingTicks(const MapLayout& layout) {
    const double tick = layout.sizePx * 0.012;
    std::string out = "<g fill=\"" + std::string(inkColour) + "\">\n";
    for (int bearing = 0; bearing < 360; bearing += 10) {
        // Bearings 0, 30, 60 and so on get 1.8 times the plain tick; the labels below start from
        // that same length.
        const double length = bearing % 30 == 0 ? tick * 1.8 : tick;
        out += line({atAzimuth(layout, bearing, layout.radiusPx), atAzimuth(layout, bearing, layout.radiusPx + length)},
                    inkColour, layout.sizePx / 800.0);
    }
    const char* cardinal[] = {"N", "E", "S", "W"};
    for (int bearing = 0; bearing < 360; bearing += 30) {
        const bool isCardinal = bearing % 90 == 0;
        const double fontPx = isCardinal ? layout.fontPx * 1.5 : layout.fontPx;
        // Measured from the end of the long ticks, with a gap that grows with the font, so the
        // larger cardinal letters stand further out than the numbers.
        PixelPoint at = atAzimuth(layout, bearing, layout.radiusPx + tick * 1.8 + fontPx * 0.75);
        at.y += fontPx * 0.35;  // the letter's middle on the line of the bearing
        // Cardinals are the multiples of 90, so the quotient is an index from 0 to 3: bearing 270
        // gives 3, the W.
        const std::string label = isCardinal ? cardinal[bearing / 90] : std::to_string(bearing) + "°";
        out += text(at, fontPx, "middle", label, isCardinal ? " font-weight=\"bold\"" : "");
    }
    return out + "</g>\n";
}

// About how wide the wider of two label lines is: an average character of
// these fonts is some 0.6 of the font size (UTF-8 continuation bytes add
// nothing).
double estimatedTextWidth(double fontPx, std::string_view first, std::string_view second) {
    // The longer line decides, and one character is added as a margin: 6 characters at 10 px give
    // 10 * 0.66 * 7 = 46.2 px.
    const std::size_t characters = std::max(text::utf8::characterCount(first), text::utf8::characterCount(second));
    return fontPx * 0.66 * static_cast<double>(characters + 1);
}

// Lines and marks are gathered apart and joined at the end, so that the dots and labels of every
// path lie above the lines of all of them, whatever the order of the request.
std::string paths(const MapLayout& layout, const Projection& projection, const MapRequest& request) {
    const double width = layout.sizePx / 400.0;
    std::string lines, marks;
    for (const MapPath& path : request.paths) {
        const PathLines drawn = pathLines(layout, projection, path.position);
        // An empty label switches the long path off altogether, lines included. It also needs a
        // direction to be drawn in.
        if (!path.longPathLabel.empty() && drawn.hasDirection) {
            // Dash and gap follow the line width: on a map of 800 px the width is 2, giving dashes
            // of 8 px and gaps of 6.
            const std::string dashes =
                " stroke-dasharray=\"" + svgNumber(width * 4) + "," + svgNumber(width * 3) + "\"";
            lines += line(drawn.longPathOut, longPathColour, width * 0.8, dashes);
            lines += line(drawn.longPathBack, longPathColour, width * 0.8, dashes);
            // Beside the way out, short of the rim.
            const PixelPoint out = drawn.longPathOut.to;
            // Four fifths of the way from the centre to the end of the outward line: with the
            // centre at 400 and the end at 700, the label stands at 640.
            const PixelPoint at = {layout.centre.x + (out.x - layout.centre.x) * 0.8,
                                   layout.centre.y + (out.y - layout.centre.y) * 0.8};
            marks += text({at.x, at.y - layout.fontPx * 0.4}, layout.fontPx, "middle", path.longPathLabel,
                          " fill=\"" + std::string(longPathColour) + "\"");
        }
        lines += line(drawn.shortPath, shortPathColour, width);
        const PixelPoint end = drawn.shortPath.to;
        marks += circle(end, width * 1.8, shortPathColour, paperColour, width * 0.5);
        // The texts stand on the side away from the centre, unless they
        // would run off the picture there.
        const double textWidth = estimatedTextWidth(layout.fontPx, path.locator, path.shortPathLabel);
        bool onRight = end.x >= layout.centre.x;
        // The order of the two tests matters. On a map of 800 px, an end at 760 with a text of 60
        // would reach 820, so the text goes left and stays there, as 700 is not below 0. A text
        // too wide for both sides is turned back by the second test and ends up on the right.
        if (onRight && end.x + textWidth > layout.sizePx) onRight = false;
        if (!onRight && end.x - textWidth < 0) onRight = true;
        const double dx = (onRight ? 1 : -1) * layout.fontPx * 0.6;
        // The anchor has to change together with the sign of dx: text on the left must end at its
        // position, or it would run back across the dot.
        const char* anchor = onRight ? "start" : "end";
        marks += text({end.x + dx, end.y - layout.fontPx * 0.2}, layout.fontPx * 1.1, anchor, path.locator,
                      " font-weight=\"bold\"");
        marks += text({end.x + dx, end.y + layout.fontPx * 1.0}, layout.fontPx, anchor, path.shortPathLabel);
    }
    return lines + marks;
}

std::string pointMarks(const MapLayout& layout, const Projection& projection, const MapRequest& request) {
    const double width = layout.sizePx / 400.0;
    std::string marks;
    for (const MapMark& mark : request.marks) {
        // Only the end of the short path is used, not its line. Taking it from pathLines puts a
        // mark on the same pixel as the dot of a path to the same position.
        const PixelPoint at = pathLines(layout, projection, mark.position).shortPath.to;
        marks += circle(at, width * 1.0, markColour, paperColour, width * 0.3);
        marks += text({at.x + layout.fontPx * 0.4, at.y - layout.fontPx * 0.2}, layout.fontPx * 0.7, "start",
                      mark.label, " fill=\"" + std::string(markColour) + "\"");
    }
    return marks;
}

// Added after the paths, so that its dot covers the lines that meet at the centre.
std::string ownStation(const MapLayout& layout, const MapRequest& request) {
    const double width = layout.sizePx / 400.0;
    return circle(layout.centre, width * 2.2, inkColour, paperColour, width * 0.6) +
           text({layout.centre.x, layout.centre.y + layout.fontPx * 2.6}, layout.fontPx * 1.1, "middle",
                request.ownLocator, " font-weight=\"bold\"");
}

}  // namespace

std::string svgMap(const MapRequest& request) {
    const Projection projection = makeProjection(request.centre, request.kmPerDegree);
    // The layout depends on the projection as well as on the picture size, so the projection has
    // to be made first.
    const MapLayout layout = mapLayout(request.sizePx, projection);
    const std::string size = std::to_string(request.sizePx);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + size + "\" height=\"" + size +
           "\" viewBox=\"0 0 " + size + " " + size + "\" font-family=\"" + fontFamily + "\" xml:space=\"preserve\">\n";
    svg += "<title>" + xmlEscaped(request.title) + "</title>\n";
    svg += "<rect width=\"" + size + "\" height=\"" + size + "\" fill=\"" + paperColour + "\"/>\n";
    // The sea is a filled disc below the land, so whatever the land path leaves unfilled, lakes
    // included, shows the sea colour.
    svg += circle(layout.centre, layout.radiusPx, seaColour, inkColour, request.sizePx / 800.0);
    svg += landPaths(layout, projection);
    // Without a subsolar point the map has no night layers and no terminator. With one, they lie
    // over the land but under the rings and labels, which therefore keep their full contrast.
    if (request.subsolar) svg += nightSide(layout, projection, *request.subsolar);
    svg += rangeRings(layout);
    svg += bearingTicks(layout);
    svg += pointMarks(layout, projection, request);
    svg += paths(layout, projection, request);
    svg += ownStation(layout, request);
    svg += text({layout.fontPx, layout.titleBaselinePx}, layout.fontPx * 1.5, "start", request.title,
                " font-weight=\"bold\" fill=\"#1b1b1b\"");
    // Anchored at its end in the bottom right corner, while the sun label below starts in the left
    // one on the same baseline.
    svg += text({request.sizePx - layout.fontPx, request.sizePx - layout.fontPx}, layout.fontPx * 0.8, "end",
                "Proiezione azimutale equidistante · terre emerse: Natural Earth", " fill=\"#555555\"");
    // Depends on its own text alone, not on whether the night side was drawn.
    if (!request.sunLabel.empty()) {
        svg += text({layout.fontPx, request.sizePx - layout.fontPx}, layout.fontPx * 0.8, "start", request.sunLabel,
                    " fill=\"#555555\"");
    }
    return svg + "</svg>\n";
}

}  // namespace map
