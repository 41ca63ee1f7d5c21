// The typed texts that become positions: the degree-minute-second check and
// parse of both editions, the locator check and decode of every length
// qthcalc accepts (2 to 10 characters), and qthcalc's own readers of
// locators and of decimal or typed coordinates. Whatever the text, nothing
// crashes; what is accepted is a finite position on the Earth, and an
// accepted locator's centre encodes back to the same locator.
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/coordinate_text.hpp"
#include "geometry/locator.hpp"
#include "geometry/locator_precision.hpp"
#include "tests/fuzz/fuzz_check.hpp"
#include "tools/qthcalc/station_input.hpp"

namespace {

template <class R>
bool onEarth(R latitude, R longitude) {
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= R(90) &&
           std::fabs(longitude) <= R(180);
}

template <class R>
void checkEdition(std::string_view text) {
    using namespace geometry;
    if (checkLatitudeText(text) == TextCheck::valid) {
        const R latitude = parseLatitudeText<R>(text);
        fuzz::expect(std::isfinite(latitude) && std::fabs(latitude) <= R(90),
                     "an accepted latitude text off the Earth");
    }
    if (checkLongitudeText(text) == TextCheck::valid) {
        const R longitude = parseLongitudeText<R>(text);
        fuzz::expect(std::isfinite(longitude) && std::fabs(longitude) <= R(180),
                     "an accepted longitude text off the Earth");
    }

    // The decoder takes any text (its callers check first); it must still
    // not crash on one.
    (void)decodeLocatorCentre<R>(text);
    const int length = locatorPrecision(text);
    if (length != 0) {
        fuzz::expect(isLocatorPrecision(length) && static_cast<std::size_t>(length) == text.size(),
                     "a locator precision that is not the text's length");
        const LatLon<R> centre = decodeLocatorCentre<R>(text);
        fuzz::expect(onEarth(centre.latitude, centre.longitude), "a locator centre off the Earth");
        fuzz::expect(encodeLocatorOfLength<R>(centre.latitude, centre.longitude, length) == text,
                     "a locator centre that encodes to another locator");
    }
    if (checkLocator(text)) {
        fuzz::expect(length == 6, "a six-character locator of another precision");
        const LatLon<R> centre = decodeLocator<R>(text);
        fuzz::expect(encodeLocator<R>(centre.latitude, centre.longitude) == text,
                     "a sub-square centre that encodes to another sub-square");
    }

    const qthcalc::Parsed<R> latitude = qthcalc::parseLatitude<R>(text);
    if (latitude.ok)
        fuzz::expect(std::isfinite(latitude.value) && std::fabs(latitude.value) <= R(90),
                     "qthcalc took a latitude off the Earth");
    else
        fuzz::expect(!latitude.error.empty(), "a latitude refused without a reason");
    const qthcalc::Parsed<R> longitude = qthcalc::parseLongitude<R>(text);
    if (longitude.ok)
        fuzz::expect(std::isfinite(longitude.value) && std::fabs(longitude.value) <= R(180),
                     "qthcalc took a longitude off the Earth");
    else
        fuzz::expect(!longitude.error.empty(), "a longitude refused without a reason");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkEdition<float>(text);
    checkEdition<double>(text);

    const qthcalc::Parsed<std::string> locator = qthcalc::parseLocator(text);
    if (locator.ok) {
        fuzz::expect(geometry::locatorPrecision(locator.value) != 0, "qthcalc took a locator of no precision");
        std::string upper = text;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        fuzz::expect(locator.value == upper, "qthcalc changed a locator beyond its case");
    } else {
        fuzz::expect(!locator.error.empty(), "a locator refused without a reason");
    }
    const qthcalc::Parsed<int> altitude = qthcalc::parseAltitude(text);
    if (altitude.ok) fuzz::expect(altitude.value >= 0 && altitude.value <= 9999, "an altitude out of 0-9999");
    return 0;
}
