// The constants of each edition, derived once from its stored pi.
#include "geometry/edition.hpp"

#include <numbers>

namespace geometry {

namespace {

template <class R>
EditionConstants<R> makeConstants() {
    EditionConstants<R> constants{};
    constants.pi = store<R>(std::numbers::pi_v<Extended>);
    // k and j come from the stored pi, not from the true one, and are stored
    // themselves: they are not exact reciprocals of each other.
    constants.degToRad = store<R>(static_cast<Extended>(constants.pi) / 180);
    constants.radToDeg = store<R>(180 / static_cast<Extended>(constants.pi));
    // Both editions use the single-precision values of these two.
    constants.kmPerDegree = static_cast<R>(111.195f);
    constants.horizonFactor = static_cast<R>(4.12f);
    return constants;
}

}  // namespace

template <class R>
const EditionConstants<R>& editionConstants() {
    // Computed on first use and never changed afterwards.
    static const EditionConstants<R> constants = makeConstants<R>();
    return constants;
}

template const EditionConstants<float>& editionConstants<float>();
template const EditionConstants<double>& editionConstants<double>();

}  // namespace geometry
