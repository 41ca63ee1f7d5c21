#include "tools/qthcalc/path_report.hpp"

#include <array>

#include "editions/edition.hpp"
#include "editions/number_format.hpp"
#include "geometry/coordinate_text.hpp"
#include "geometry/coverage.hpp"
#include "geometry/great_circle.hpp"
#include "geometry/locator_precision.hpp"
#include "geometry/long_path.hpp"
#include "tools/qthcalc/columns.hpp"
#include "tools/qthcalc/output_text.hpp"
#include "tools/qthcalc/units.hpp"

namespace qthcalc {

namespace {

template <class R>
geometry::Station<R> stationAt(const std::string& locator, int altitudeM) {
    geometry::Station<R> station = geometry::stationAtCentre<R>(locator);
    station.altitudeM = static_cast<R>(altitudeM);
    return station;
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

template <class R>
Fields fieldsOf(const PathReport<R>& r) {
    const bool ordinary = r.solution.pathCase == geometry::PathCase::ordinary;
    return {ordinary, ordinary && r.own.altitudeM > 0, ordinary && r.correspondent.altitudeM > 0};
}

std::string labelled(std::string label) { return padded(std::move(label), 26); }

template <class R>
std::string stationLine(const char* label, const geometry::Station<R>& s) {
    using Terms = editions::EditionOf<R>;
    std::string line = labelled(label) + s.locator + "  " + geometry::formatLatitude(s.latitude, Terms::layout) +
                       "  " + geometry::formatLongitude(s.longitude, Terms::layout);
    // A locator of another length than six says which centre was used.
    if (s.locator.size() != 6) line += "  (centro a " + std::to_string(s.locator.size()) + " caratteri)";
    return line + "\n";
}

template <class R>
std::string longPathLines(const PathReport<R>& r, Units units) {
    std::string out = labelled("QRB Percorso Lungo") + qrbText(r.longPathKm, units) + " (" +
                      std::to_string(geometry::fullCircleKm) + " Km meno il QRB)\n";
    if (r.solution.pathCase == geometry::PathCase::ordinary) {
        out += labelled("Azimut Percorso Lungo") + azimuthText(r.longPathAzimuth, editions::azimuthPattern) + "\n";
    }
    return out;
}

}  // namespace

template <class R>
std::string azimuthText(R azimuth, std::string_view pattern) {
    return withoutLeadingBlanks(editions::fieldText(azimuth, pattern, editions::EditionOf<R>::digits));
}

// A distance in whole units: km as the programs show them, or miles.
template <class R>
std::string distanceText(R km, Units units) {
    return withoutLeadingBlanks(editions::wholeNumberText(inUnits(km, units))) + " " + unitText(units);
}

// The QRB in km keeps the programs' plain number text.
template <class R>
std::string qrbText(R km, Units units) {
    if (units != Units::km) return distanceText(km, units);
    return withoutLeadingBlanks(editions::plainNumberText(km, editions::EditionOf<R>::digits)) + " Km";
}

template <class R>
PathReport<R> computePath(const std::string& own, const std::string& correspondent, int ownAltitudeM,
                          int correspondentAltitudeM) {
    PathReport<R> report;
    report.own = stationAt<R>(own, ownAltitudeM);
    report.correspondent = stationAt<R>(correspondent, correspondentAltitudeM);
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
        report.coverage = geometry::assessCoverage(report.solution.returnQrbKm, report.own.horizonKm,
                                                   report.correspondent.horizonKm);
    }
    return report;
}

template <class R>
std::string pathText(const PathReport<R>& r, const Options& options) {
    using Terms = editions::EditionOf<R>;
    const Fields f = fieldsOf(r);
    const Units units = options.units;
    std::string out;
    out += stationLine("Locator Proprio", r.own);
    out += stationLine("Locator Corrispondente", r.correspondent);
    out += labelled("QRB") + qrbText(r.solution.qrbKm, units) + "\n";
    const std::string longPath = options.longPath ? longPathLines(r, units) : std::string();
    if (r.solution.pathCase == geometry::PathCase::sameLocator) {
        return out + std::string(Terms::sameLocatorText) + "\n" + longPath;
    }
    if (r.solution.pathCase == geometry::PathCase::antipodes) {
        return out + std::string(Terms::antipodesText) + "\n" + longPath;
    }
    out += labelled("Azimut Proprio") + azimuthText(r.solution.ownAzimuth, editions::azimuthSlashPattern) +
           editions::fieldText(r.solution.ownAzimuthTurned, editions::azimuthPattern, Terms::digits) + "\n";
    out += labelled("Azimut Corrispondente") + azimuthText(r.solution.correspondentAzimuth, editions::azimuthPattern) + "\n";
    if (f.ownHorizon) out += labelled("Orizzonte Proprio") + distanceText(r.own.horizonKm, units) + "\n";
    if (f.correspondentHorizon) {
        out += labelled("Orizzonte Corrispondente") + distanceText(r.correspondent.horizonKm, units) + "\n";
    }
    if (r.hasCoverage) {
        if (r.coverage.inSight) {
            out += std::string(Terms::inSightText) + "\n";
        } else {
            out += std::string(Terms::outOfCoverageText) +
                   editions::wholeNumberText(inUnits(r.coverage.excessKm, units)) + " " + unitText(units) + "\n";
        }
    }
    return out + longPath;
}

namespace {

// The columns of a path, the long path's two last and only with --long-path.
constexpr Column pathColumnList[] = {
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
    {"long_path", true},
    {"long_path_azimuth"},
};
constexpr std::size_t longPathColumns = 2;

// The cells of a path in the column order; a value the path does not have
// is none.
template <class R>
std::size_t pathCells(const PathReport<R>& r, const Options& options, CellTexts& texts,
                      std::array<Cell, std::size(pathColumnList)>& cells) {
    const Fields f = fieldsOf(r);
    const auto distance = [&texts, &options](R km) { return numberCell(texts.shortest(inUnits(km, options.units))); };
    const auto ordinaryOnly = [&texts, &f](R value) { return f.ordinary ? numberCell(texts.shortest(value)) : noCell(); };
    std::size_t n = 0;
    cells[n++] = textCell(r.own.locator);
    cells[n++] = textCell(r.correspondent.locator);
    cells[n++] = textCell(editions::EditionOf<R>::name);
    cells[n++] = textCell(caseName(r.solution.pathCase));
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
    return n;
}

}  // namespace

std::span<const Column> pathColumns(const Options& options) {
    return std::span<const Column>(pathColumnList).first(std::size(pathColumnList) -
                                                          (options.longPath ? 0 : longPathColumns));
}

void appendPathHeader(std::string& out, const Options& options) {
    appendTableHeader(out, options.format, pathColumns(options), options.units);
}

template <class R>
void appendPath(std::string& out, const PathReport<R>& report, const Options& options) {
    if (options.format == Format::text) {
        out += pathText(report, options);
        return;
    }
    CellTexts texts;
    std::array<Cell, std::size(pathColumnList)> cells;
    const std::size_t count = pathCells(report, options, texts, cells);
    appendTableRow(out, options.format, pathColumns(options), std::span<const Cell>(cells).first(count),
                   options.units);
}

template std::string azimuthText<float>(float, std::string_view);
template std::string azimuthText<double>(double, std::string_view);
template std::string distanceText<float>(float, Units);
template std::string distanceText<double>(double, Units);
template std::string qrbText<float>(float, Units);
template std::string qrbText<double>(double, Units);
template PathReport<float> computePath<float>(const std::string&, const std::string&, int, int);
template PathReport<double> computePath<double>(const std::string&, const std::string&, int, int);
template std::string pathText<float>(const PathReport<float>&, const Options&);
template std::string pathText<double>(const PathReport<double>&, const Options&);
template void appendPath<float>(std::string&, const PathReport<float>&, const Options&);
template void appendPath<double>(std::string&, const PathReport<double>&, const Options&);

}  // namespace qthcalc
