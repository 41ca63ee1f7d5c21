#include "tools/qthcalc/location_report.hpp"

#include "editions/edition.hpp"
#include "editions/edition_registry.hpp"
#include "geometry/coordinate_text.hpp"
#include "geometry/locator_precision.hpp"
#include "tools/qthcalc/columns.hpp"
#include "tools/qthcalc/output_text.hpp"

namespace qthcalc {

template <class E>
LocationReport<E> locationOf(const std::string& locator) {
    using R = typename E::Real;
    const geometry::LatLon<R> centre = geometry::decodeLocatorCentre<R>(locator);
    return {locator, centre.latitude, centre.longitude};
}

template <class E>
LocationReport<E> locatePoint(typename E::Real latitude, typename E::Real longitude, int characters) {
    return locationOf<E>(geometry::encodeLocatorOfLength<typename E::Real>(latitude, longitude, characters));
}

// Each coordinate in three forms, under a line that names them: decimal
// degrees, then the display texts of the two programs.
template <class E>
std::string locationText(const LocationReport<E>& r) {
    using geometry::DmsLayout;
    std::string out = padded("Locator", 14) + r.locator;
    if (r.locator.size() != 6) out += "  (centro a " + std::to_string(r.locator.size()) + " caratteri)";
    out += "\n";
    // The two display texts open with a blank: their labels stand over the digits.
    out += padded("", 14) + padded("gradi decimali", 23) + padded("qthmenu", 18) + "quadri\n";
    out += padded("Latitudine", 14) + padded(shortestText(r.latitude), 22) +
           padded(geometry::formatLatitude(r.latitude, DmsLayout::menuLayout), 18) +
           geometry::formatLatitude(r.latitude, DmsLayout::panelLayout) + "\n";
    out += padded("Longitudine", 14) + padded(shortestText(r.longitude), 22) +
           padded(geometry::formatLongitude(r.longitude, DmsLayout::menuLayout), 18) +
           geometry::formatLongitude(r.longitude, DmsLayout::panelLayout) + "\n";
    return out;
}

namespace {

constexpr Column locationColumnList[] = {
    {"locator"}, {"latitude"}, {"longitude"}, {"latitude_text"}, {"longitude_text"}};

}  // namespace

void appendLocationHeader(std::string& out, const Options& options) {
    appendTableHeader(out, options.format, locationColumnList, options.units);
}

// The table forms show the coordinate texts of the edition's layout: in tsv
// as the screen has them, of one width in a column; in JSON, where a value
// stands alone, without the blanks that pad it to that width.
template <class E>
void appendLocation(std::string& out, const LocationReport<E>& r, const Options& options) {
    if (options.format == Format::text) {
        out += locationText(r);
        return;
    }
    constexpr geometry::DmsLayout layout = E::layout;
    CellTexts texts;
    std::string latitudeText = geometry::formatLatitude(r.latitude, layout);
    std::string longitudeText = geometry::formatLongitude(r.longitude, layout);
    if (options.format == Format::json) {
        latitudeText.erase(0, latitudeText.find_first_not_of(' '));
        longitudeText.erase(0, longitudeText.find_first_not_of(' '));
    }
    const Cell cells[] = {textCell(r.locator), numberCell(texts.shortest(r.latitude)),
                          numberCell(texts.shortest(r.longitude)), textCell(latitudeText), textCell(longitudeText)};
    appendTableRow(out, options.format, locationColumnList, cells, options.units);
}

#define INSTANTIATE_LOCATION_REPORT(E)                                \
    template LocationReport<E> locationOf<E>(const std::string&);     \
    template LocationReport<E> locatePoint<E>(E::Real, E::Real, int); \
    template std::string locationText<E>(const LocationReport<E>&);   \
    template void appendLocation<E>(std::string&, const LocationReport<E>&, const Options&);
EDITIONS_EACH(INSTANTIATE_LOCATION_REPORT)

}  // namespace qthcalc
