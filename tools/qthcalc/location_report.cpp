#include "tools/qthcalc/location_report.hpp"

#include "editions/edition.hpp"
#include "geometry/coordinate_text.hpp"
#include "geometry/locator_precision.hpp"
#include "tools/qthcalc/output_text.hpp"

namespace qthcalc {

template <class R>
LocationReport<R> locationOf(const std::string& locator) {
    const geometry::LatLon<R> centre = geometry::decodeLocatorCentre<R>(locator);
    return {locator, centre.latitude, centre.longitude};
}

template <class R>
LocationReport<R> locatePoint(R latitude, R longitude, int characters) {
    return locationOf<R>(geometry::encodeLocatorOfLength<R>(latitude, longitude, characters));
}

template <class R>
std::string locationText(const LocationReport<R>& r) {
    using geometry::DmsLayout;
    std::string out = padded("Locator", 14) + r.locator;
    if (r.locator.size() != 6) out += "  (centro a " + std::to_string(r.locator.size()) + " caratteri)";
    out += "\n";
    out += padded("Latitudine", 14) + padded(shortestText(r.latitude), 22) +
           padded(geometry::formatLatitude(r.latitude, DmsLayout::menuLayout), 18) +
           geometry::formatLatitude(r.latitude, DmsLayout::panelLayout) + "\n";
    out += padded("Longitudine", 14) + padded(shortestText(r.longitude), 22) +
           padded(geometry::formatLongitude(r.longitude, DmsLayout::menuLayout), 18) +
           geometry::formatLongitude(r.longitude, DmsLayout::panelLayout) + "\n";
    return out;
}

std::string locationTsvHeader() { return "locator\tlatitude\tlongitude\tlatitude_text\tlongitude_text\n"; }

template <class R>
std::string locationTsvRow(const LocationReport<R>& r) {
    constexpr geometry::DmsLayout layout = editions::EditionOf<R>::layout;
    return r.locator + '\t' + shortestText(r.latitude) + '\t' + shortestText(r.longitude) + '\t' +
           geometry::formatLatitude(r.latitude, layout) + '\t' + geometry::formatLongitude(r.longitude, layout) +
           '\n';
}

template <class R>
std::string locationJson(const LocationReport<R>& r) {
    constexpr geometry::DmsLayout layout = editions::EditionOf<R>::layout;
    return "{\"locator\":" + jsonString(r.locator) + ",\"latitude\":" + shortestText(r.latitude) +
           ",\"longitude\":" + shortestText(r.longitude) +
           ",\"latitude_text\":" + jsonString(geometry::formatLatitude(r.latitude, layout)) +
           ",\"longitude_text\":" + jsonString(geometry::formatLongitude(r.longitude, layout)) + "}\n";
}

template LocationReport<float> locationOf<float>(const std::string&);
template LocationReport<double> locationOf<double>(const std::string&);
template LocationReport<float> locatePoint<float>(float, float, int);
template LocationReport<double> locatePoint<double>(double, double, int);
template std::string locationText<float>(const LocationReport<float>&);
template std::string locationText<double>(const LocationReport<double>&);
template std::string locationTsvRow<float>(const LocationReport<float>&);
template std::string locationTsvRow<double>(const LocationReport<double>&);
template std::string locationJson<float>(const LocationReport<float>&);
template std::string locationJson<double>(const LocationReport<double>&);

}  // namespace qthcalc
