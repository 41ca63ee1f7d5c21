#include "tools/qthcalc/path_report.hpp"

#include <array>
#include <charconv>

#include "editions/edition.hpp"
#include "editions/edition_registry.hpp"
#include "editions/number_format.hpp"
#include "geometry/coordinate_text.hpp"
#include "geometry/coverage.hpp"
#include "geometry/great_circle.hpp"
#include "geometry/locator_precision.hpp"
#include "geometry/long_path.hpp"
#include "text/utf8.hpp"
#include "tools/qthcalc/columns.hpp"
#include "tools/qthcalc/output_text.hpp"
#include "tools/qthcalc/sun_report.hpp"
#include "tools/qthcalc/units.hpp"

namespace qthcalc {

namespace {

// The station at the centre of a checked locator, set in place: a batch
// computes a report a line.
template <class R>
void placeAtCentre(geometry::Station<R>& station, std::string_view locator, int altitudeM) {
    const geometry::LatLon<R> centre = geometry::decodeLocatorCentre<R>(locator);
    station.locator = locator;
    station.latitude = centre.latitude;
    station.longitude = centre.longitude;
    station.altitudeM = static_cast<R>(altitudeM);
}

const char* caseName(geometry::PathCase pathCase) {
    switch (pathCase) {
        case geometry::PathCase::sameLocator: return "sameLocator";
        case geometry::PathCase::antipodes: return "antipodes";
        case geometry::PathCase::ordinary: break;
    }
    return "ordinary";
}

// Which values a path has.
struct Fields {
    bool ordinary;
    bool ownHorizon;
    bool correspondentHorizon;
};

template <class E>
Fields fieldsOf(const PathReport<E>& r) {
    const bool ordinary = r.solution.pathCase == geometry::PathCase::ordinary;
    return {ordinary, ordinary && r.own.altitudeM > 0, ordinary && r.correspondent.altitudeM > 0};
}

// The text form is appended to the caller's buffer: a block of results
// is built in one string, with no string of its own per value.

// A label padded to the column of the values, put together once when the
// program is built rather than for every path.
struct PaddedLabel {
    static constexpr std::size_t column = 26;
    char bytes[64] = {};
    std::size_t size = 0;
    consteval PaddedLabel(const char* label) {  // NOLINT: built from the literals below
        const std::string_view text(label);
        for (const char c : text) bytes[size++] = c;
        for (std::size_t characters = text::utf8::characterCount(text); characters < column; ++characters)
            bytes[size++] = ' ';
    }
};

void appendLabel(std::string& out, const PaddedLabel& label) { out.append(label.bytes, label.size); }

void appendInteger(std::string& out, long value) {
    char text[24];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// What `put` appends, without the sign position's leading blanks.
template <class Put>
void appendTrimmed(std::string& out, Put put) {
    const std::size_t start = out.size();
    put(out);
    std::size_t first = start;
    while (first < out.size() && out[first] == ' ') ++first;
    out.erase(start, first - start);
}

template <class E>
void appendStationLine(std::string& out, const PaddedLabel& label, const geometry::Station<typename E::Real>& s) {
    appendLabel(out, label);
    out += s.locator;
    out += "  ";
    geometry::appendLatitude(out, s.latitude, E::layout);
    out += "  ";
    geometry::appendLongitude(out, s.longitude, E::layout);
    // A locator of another length than six says which centre was used.
    if (s.locator.size() != 6) {
        out += "  (centro a ";
        appendInteger(out, static_cast<long>(s.locator.size()));
        out += " caratteri)";
    }
    out += '\n';
}

template <class E>
void appendAzimuthText(std::string& out, typename E::Real azimuth, std::string_view pattern) {
    appendTrimmed(out, [&](std::string& o) { editions::appendFieldText(o, azimuth, pattern, E::digits); });
}

// A distance in whole units: km as the programs show them, or miles.
template <class E>
void appendDistanceText(std::string& out, typename E::Real km, Units units) {
    appendTrimmed(out, [&](std::string& o) { editions::appendWholeNumberText(o, inUnits(km, units)); });
    out += ' ';
    out += unitText(units);
}

// The QRB in km keeps the programs' plain number text.
template <class E>
void appendQrbText(std::string& out, typename E::Real km, Units units) {
    if (units != Units::km) {
        appendDistanceText<E>(out, km, units);
        return;
    }
    appendTrimmed(out, [&](std::string& o) { editions::appendPlainNumberText(o, km, E::digits); });
    out += " Km";
}

template <class E>
void appendLongPathLines(std::string& out, const PathReport<E>& r, Units units) {
    appendLabel(out, "QRB Percorso Lungo");
    appendQrbText<E>(out, r.longPathKm, units);
    out += " (";
    appendInteger(out, geometry::fullCircleKm);
    out += " Km meno il QRB)\n";
    if (r.solution.pathCase == geometry::PathCase::ordinary) {
        appendLabel(out, "Azimut Percorso Lungo");
        appendAzimuthText<E>(out, r.longPathAzimuth, editions::azimuthPattern);
        out += '\n';
    }
}

template <class E>
SunReport sunOf(const PathReport<E>& r, const sun::SunRequest& request) {
    return computeSun(request, static_cast<double>(r.own.latitude), static_cast<double>(r.own.longitude),
                      static_cast<double>(r.correspondent.latitude), static_cast<double>(r.correspondent.longitude));
}

// What closes the text of every path: the long path's lines, then the sun's.
template <class E>
void appendClosingLines(std::string& out, const PathReport<E>& r, const Options& options) {
    if (options.longPath) appendLongPathLines(out, r, options.units);
    if (options.sun) out += sunText(sunOf(r, *options.sun));
}

template <class E>
void appendPathText(std::string& out, const PathReport<E>& r, const Options& options) {
    const Fields f = fieldsOf(r);
    const Units units = options.units;
    appendStationLine<E>(out, "Locator Proprio", r.own);
    appendStationLine<E>(out, "Locator Corrispondente", r.correspondent);
    appendLabel(out, "QRB");
    appendQrbText<E>(out, r.solution.qrbKm, units);
    out += '\n';
    const auto special = [&](std::string_view text) {
        out += text;
        out += '\n';
        appendClosingLines(out, r, options);
    };
    if (r.solution.pathCase == geometry::PathCase::sameLocator) return special(E::sameLocatorText);
    if (r.solution.pathCase == geometry::PathCase::antipodes) return special(E::antipodesText);
    appendLabel(out, "Azimut Proprio");
    appendAzimuthText<E>(out, r.solution.ownAzimuth, editions::azimuthSlashPattern);
    editions::appendFieldText(out, r.solution.ownAzimuthTurned, editions::azimuthPattern, E::digits);
    out += '\n';
    appendLabel(out, "Azimut Corrispondente");
    appendAzimuthText<E>(out, r.solution.correspondentAzimuth, editions::azimuthPattern);
    out += '\n';
    if (f.ownHorizon) {
        appendLabel(out, "Orizzonte Proprio");
        appendDistanceText<E>(out, r.own.horizonKm, units);
        out += '\n';
    }
    if (f.correspondentHorizon) {
        appendLabel(out, "Orizzonte Corrispondente");
        appendDistanceText<E>(out, r.correspondent.horizonKm, units);
        out += '\n';
    }
    if (r.hasCoverage) {
        if (r.coverage.inSight) {
            out += E::inSightText;
        } else {
            out += E::outOfCoverageText;
            editions::appendWholeNumberText(out, inUnits(r.coverage.excessKm, units));
            out += ' ';
            out += unitText(units);
        }
        out += '\n';
    }
    appendClosingLines(out, r, options);
}

}  // namespace

template <class E>
std::string azimuthText(typename E::Real azimuth, std::string_view pattern) {
    std::string text;
    appendAzimuthText<E>(text, azimuth, pattern);
    return text;
}

template <class E>
std::string distanceText(typename E::Real km, Units units) {
    std::string text;
    appendDistanceText<E>(text, km, units);
    return text;
}

template <class E>
std::string qrbText(typename E::Real km, Units units) {
    std::string text;
    appendQrbText<E>(text, km, units);
    return text;
}

template <class E>
PathReport<E> computePath(std::string_view own, std::string_view correspondent, int ownAltitudeM,
                          int correspondentAltitudeM) {
    PathReport<E> report;
    placeAtCentre(report.own, own, ownAltitudeM);
    placeAtCentre(report.correspondent, correspondent, correspondentAltitudeM);
    report.solution = geometry::solvePath(report.own, report.correspondent);
    report.longPathKm = geometry::longPathKm(report.solution.qrbKm);
    if (report.solution.pathCase == geometry::PathCase::ordinary) {
        report.longPathAzimuth = geometry::longPathAzimuth(report.solution.ownAzimuth);
    }
    if (report.solution.pathCase != geometry::PathCase::ordinary) return report;
    if (ownAltitudeM > 0) report.own.horizonKm = geometry::radioHorizonKm(report.own.altitudeM);
    if (correspondentAltitudeM > 0) {
        report.correspondent.horizonKm = geometry::radioHorizonKm(report.correspondent.altitudeM);
    }
    if (ownAltitudeM > 0 && correspondentAltitudeM > 0) {
        report.hasCoverage = true;
        report.coverage =
            geometry::assessCoverage(report.solution.returnQrbKm, report.own.horizonKm, report.correspondent.horizonKm);
    }
    return report;
}

template <class E>
std::string pathText(const PathReport<E>& r, const Options& options) {
    std::string out;
    appendPathText(out, r, options);
    return out;
}

namespace {

// The columns of a path; the long path's two follow with --long-path, and
// the sun's with --sun.
constexpr std::array<Column, 13> pathColumnList = {{
    {"own"},
    {"correspondent"},
    {"edition"},
    {"case"},
    {"qrb", true},
    {"own_azimuth"},
    {"own_azimuth_turned"},
    {"correspondent_azimuth"},
    {"return_qrb", true},
    {"own_horizon", true},
    {"correspondent_horizon", true},
    {"excess", true},
    {"in_sight"},
}};
constexpr std::array<Column, 2> longPathColumnList = {{{"long_path", true}, {"long_path_azimuth"}}};

template <std::size_t A, std::size_t B>
constexpr std::array<Column, A + B> joined(const std::array<Column, A>& a, const std::array<Column, B>& b) {
    std::array<Column, A + B> out{};
    for (std::size_t i = 0; i < A; ++i) out[i] = a[i];
    for (std::size_t i = 0; i < B; ++i) out[A + i] = b[i];
    return out;
}

constexpr auto withLongPath = joined(pathColumnList, longPathColumnList);
constexpr auto withSunDay = joined(pathColumnList, sunDayColumns);
constexpr auto withSunMoment = joined(pathColumnList, sunMomentColumns);
constexpr auto withLongPathSunDay = joined(withLongPath, sunDayColumns);
constexpr auto withLongPathSunMoment = joined(withLongPath, sunMomentColumns);
static_assert(withLongPathSunMoment.size() == maxPathCells);

}  // namespace

template <class E>
std::size_t pathCells(const PathReport<E>& r, const Options& options, CellTexts& texts, std::span<Cell> cells) {
    using R = typename E::Real;
    const Fields f = fieldsOf(r);
    const auto distance = [&texts, &options](R km) { return numberCell(texts.shortest(inUnits(km, options.units))); };
    const auto ordinaryOnly = [&texts, &f](R value) {
        return f.ordinary ? numberCell(texts.shortest(value)) : noCell();
    };
    std::size_t n = 0;
    cells[n++] = ownTextCell(r.own.locator);
    cells[n++] = ownTextCell(r.correspondent.locator);
    cells[n++] = ownTextCell(E::name);
    cells[n++] = ownTextCell(caseName(r.solution.pathCase));
    cells[n++] = distance(r.solution.qrbKm);
    cells[n++] = ordinaryOnly(r.solution.ownAzimuth);
    cells[n++] = ordinaryOnly(r.solution.ownAzimuthTurned);
    cells[n++] = ordinaryOnly(r.solution.correspondentAzimuth);
    cells[n++] = distance(r.solution.returnQrbKm);
    cells[n++] = f.ownHorizon ? distance(r.own.horizonKm) : noCell();
    cells[n++] = f.correspondentHorizon ? distance(r.correspondent.horizonKm) : noCell();
    cells[n++] = r.hasCoverage ? distance(r.coverage.excessKm) : noCell();
    cells[n++] = r.hasCoverage ? numberCell(r.coverage.inSight ? "true" : "false") : noCell();
    if (options.longPath) {
        cells[n++] = distance(r.longPathKm);
        cells[n++] = ordinaryOnly(r.longPathAzimuth);
    }
    if (options.sun) n += sunCells(sunOf(r, *options.sun), texts, cells.subspan(n));
    return n;
}

std::span<const Column> pathColumns(const Options& options) {
    if (!options.sun) return options.longPath ? std::span<const Column>(withLongPath) : pathColumnList;
    if (options.sun->hasMoment)
        return options.longPath ? std::span<const Column>(withLongPathSunMoment) : withSunMoment;
    return options.longPath ? std::span<const Column>(withLongPathSunDay) : withSunDay;
}

void appendPathHeader(std::string& out, const Options& options) {
    appendTableHeader(out, options.format, pathColumns(options), options.units);
}

PathRows::PathRows(const Options& options)
    : options_(options), table_(options.format, pathColumns(options), options.units) {}

template <class E>
void PathRows::append(std::string& out, const PathReport<E>& report) {
    if (options_.format == Format::text) {
        appendPathText(out, report, options_);
        return;
    }
    texts_.clear();
    const std::size_t count = pathCells(report, options_, texts_, cells_);
    std::size_t replaced = 0;
    table_.append(out, std::span<const Cell>(cells_).first(count), replaced);
}

template <class E>
void appendPath(std::string& out, const PathReport<E>& report, const Options& options) {
    PathRows rows(options);
    rows.append(out, report);
}

#define INSTANTIATE_PATH_REPORT(E)                                                                        \
    template std::string azimuthText<E>(E::Real, std::string_view);                                       \
    template std::string distanceText<E>(E::Real, Units);                                                 \
    template std::string qrbText<E>(E::Real, Units);                                                      \
    template PathReport<E> computePath<E>(std::string_view, std::string_view, int, int);                  \
    template std::string pathText<E>(const PathReport<E>&, const Options&);                               \
    template std::size_t pathCells<E>(const PathReport<E>&, const Options&, CellTexts&, std::span<Cell>); \
    template void appendPath<E>(std::string&, const PathReport<E>&, const Options&);                      \
    template void PathRows::append<E>(std::string&, const PathReport<E>&);
EDITIONS_EACH(INSTANTIATE_PATH_REPORT)

}  // namespace qthcalc
