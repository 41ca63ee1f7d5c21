#include "map/ring_clip.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace map {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;
// Enough steps for any edge of the outlines near the cut; a bound, so that
// a malformed ring costs time in proportion to its size.
constexpr int maxStepsPerEdge = 20000;
constexpr int crossingBisections = 48;

UnitVector normalised(const UnitVector& v) {
    const double length = std::sqrt(dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

// A point on the chord from a to b, put back on the sphere. For the short
// steps it is used on, it moves along the great circle steadily enough.
UnitVector between(const UnitVector& a, const UnitVector& b, double t) {
    return normalised({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
}

// Points along the great circle from a to b (the angle between them below
// pi), t from 0 to 1, evenly in angle.
UnitVector alongArc(const UnitVector& a, const UnitVector& b, double angle, double t) {
    const double s = std::sin(angle);
    const double wa = std::sin((1 - t) * angle) / s;
    const double wb = std::sin(t * angle) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb};
}

bool outsideCut(const Projection& projection, const UnitVector& point) {
    return angleFromCentre(projection, point) > std::numbers::pi - cutCapRadians;
}

// Where the step from inside to outside (or back) meets the cut circle.
UnitVector cutCrossing(const Projection& projection, const UnitVector& inside, const UnitVector& outside) {
    double low = 0, high = 1;
    for (int i = 0; i < crossingBisections; ++i) {
        const double middle = (low + high) / 2;
        if (outsideCut(projection, between(inside, outside, middle))) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return between(inside, outside, low);
}

double angleOnMap(const PlanePoint& p) { return std::atan2(p.northKm, p.eastKm); }

// The anticlockwise turn from one direction to another, 0 to 2 pi.
double turnAnticlockwise(double from, double to) {
    double turn = std::fmod(to - from, twoPi);
    if (turn < 0) turn += twoPi;
    return turn;
}

// The cut circle anticlockwise from one angle to another, without the ends.
void appendCutArc(PlaneRing& out, double radiusKm, double from, double to) {
    constexpr double step = twoPi / 360;
    const double turn = turnAnticlockwise(from, to);
    const int pieces = static_cast<int>(std::ceil(turn / step));
    for (int i = 1; i < pieces; ++i) {
        const double angle = from + turn * i / pieces;
        out.push_back({radiusKm * std::cos(angle), radiusKm * std::sin(angle)});
    }
}

PlaneRing wholeCutCircle(double radiusKm) {
    PlaneRing circle;
    circle.push_back({radiusKm, 0});
    appendCutArc(circle, radiusKm, 0, twoPi - 1e-12);
    return circle;
}

// A piece of the outline inside the cut circle, from where it comes in to
// where it goes out.
struct Fragment {
    PlaneRing points;
    double entryAngle = 0;
    double exitAngle = 0;
    bool used = false;
};

// The ring as dense points along its great-circle edges.
std::vector<UnitVector> densePoints(const Projection& projection, const GeoRing& ring, double toleranceKm) {
    std::vector<UnitVector> corners;
    corners.reserve(ring.size());
    for (const GeoPoint& point : ring) corners.push_back(unitVectorOf(point));
    std::vector<UnitVector> dense;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        dense.push_back(corners[i]);
        std::vector<UnitVector> steps =
            greatCircleSteps(projection, corners[i], corners[(i + 1) % corners.size()], toleranceKm);
        steps.pop_back();  // the next corner comes with its own edge
        dense.insert(dense.end(), steps.begin(), steps.end());
    }
    return dense;
}

// Joins the fragments into closed outlines: from where one goes out, the
// cut circle is followed anticlockwise (the region stays on the left) to the
// next place where a fragment comes in.
std::vector<PlaneRing> joinFragments(std::vector<Fragment>& fragments, double radiusKm) {
    std::vector<PlaneRing> outlines;
    for (Fragment& first : fragments) {
        if (first.used) continue;
        PlaneRing outline;
        Fragment* current = &first;
        while (current != nullptr && !current->used) {
            current->used = true;
            outline.insert(outline.end(), current->points.begin(), current->points.end());
            Fragment* next = nullptr;
            double nearest = twoPi + 1;
            for (Fragment& candidate : fragments) {
                const double turn = turnAnticlockwise(current->exitAngle, candidate.entryAngle);
                if (turn < nearest && (!candidate.used || &candidate == &first)) {
                    nearest = turn;
                    next = &candidate;
                }
            }
            if (next == nullptr) break;
            appendCutArc(outline, radiusKm, current->exitAngle, next->entryAngle);
            current = next;
        }
        outlines.push_back(std::move(outline));
    }
    return outlines;
}

}  // namespace

double signedArea(const PlaneRing& ring) {
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PlanePoint& a = ring[i];
        const PlanePoint& b = ring[(i + 1) % ring.size()];
        twice += a.eastKm * b.northKm - b.eastKm * a.northKm;
    }
    return twice / 2;
}

double cutRadiusKm(const Projection& projection) { return (std::numbers::pi - cutCapRadians) * projection.kmPerRadian; }

std::vector<UnitVector> greatCircleSteps(const Projection& projection, const UnitVector& a, const UnitVector& b,
                                         double toleranceKm) {
    const double length = geometry::angleBetween(a, b);
    // Across the direction of the centre the projection stretches by
    // angle / sin(angle), without bound towards the antipode; the cut keeps
    // it finite.
    const double farthest =
        std::min(std::numbers::pi - cutCapRadians,
                 std::max(angleFromCentre(projection, a), angleFromCentre(projection, b)) + length / 2);
    const double stretch = farthest < 1e-6 ? 1 : farthest / std::sin(farthest);
    const double stepKm = std::max(toleranceKm, 1e-3);
    const double pieces = std::ceil(length * projection.kmPerRadian * stretch / stepKm);
    const int count = static_cast<int>(std::clamp(pieces, 1.0, static_cast<double>(maxStepsPerEdge)));
    std::vector<UnitVector> steps;
    steps.reserve(static_cast<std::size_t>(count));
    if (length < 1e-12 || length > std::numbers::pi - 1e-9) {
        steps.push_back(b);  // no single great circle to follow
        return steps;
    }
    for (int i = 1; i < count; ++i) steps.push_back(alongArc(a, b, length, static_cast<double>(i) / count));
    steps.push_back(b);
    return steps;
}

std::vector<PlaneRing> clipRing(const Projection& projection, const GeoRing& ring, double toleranceKm) {
    std::vector<PlaneRing> outlines;
    if (ring.size() < 3) return outlines;
    const std::vector<UnitVector> dense = densePoints(projection, ring, toleranceKm);
    const std::size_t n = dense.size();
    std::size_t start = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (outsideCut(projection, dense[i])) {
            start = i;
            break;
        }
    }
    const double radiusKm = cutRadiusKm(projection);
    if (start == n) {
        // Wholly on the map. Turning clockwise, it holds the cap: the region
        // is the rest of the map around it.
        PlaneRing outline;
        outline.reserve(n);
        for (const UnitVector& point : dense) outline.push_back(project(projection, point));
        const bool holdsCap = signedArea(outline) < 0;
        outlines.push_back(std::move(outline));
        if (holdsCap) outlines.push_back(wholeCutCircle(radiusKm));
        return outlines;
    }
    // From a point in the cap once round the ring: every run on the map is a
    // fragment between two crossings of the cut circle.
    std::vector<Fragment> fragments;
    Fragment* open = nullptr;
    for (std::size_t k = 1; k <= n; ++k) {
        const UnitVector& previous = dense[(start + k - 1) % n];
        const UnitVector& point = dense[(start + k) % n];
        const bool wasOutside = outsideCut(projection, previous);
        const bool isOutside = outsideCut(projection, point);
        if (wasOutside && !isOutside) {
            fragments.emplace_back();
            open = &fragments.back();
            const PlanePoint entry = project(projection, cutCrossing(projection, point, previous));
            open->entryAngle = angleOnMap(entry);
            open->points.push_back(entry);
        }
        if (!wasOutside && isOutside && open != nullptr) {
            const PlanePoint exit = project(projection, cutCrossing(projection, previous, point));
            open->exitAngle = angleOnMap(exit);
            open->points.push_back(exit);
            open = nullptr;
        }
        if (!isOutside && open != nullptr) open->points.push_back(project(projection, point));
    }
    return joinFragments(fragments, radiusKm);
}

}  // namespace map
