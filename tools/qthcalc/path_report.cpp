#include "tools/qthcalc/path_report.hpp"

#include "editions/edition.hpp"
#include "editions/number_format.hpp"
#include "geometry/coordinate_text.hpp"
#include "geometry/coverage.hpp"
#include "geometry/great_circle.hpp"
#include "geometry/locator_precision.hpp"
#include "geometry/long_path.hpp"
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

std::string pathTsvHeader(const Options& options) {
    const std::string u = unitSuffix(options.units);
    std::string header = "own\tcorrespondent\tedition\tcase\tqrb_" + u +
                         "\town_azimuth\town_azimuth_turned\tcorrespondent_azimuth\treturn_qrb_" + u +
                         "\town_horizon_" + u + "\tcorrespondent_horizon_" + u + "\texcess_" + u + "\tin_sight";
    if (options.longPath) header += "\tlong_path_" + u + "\tlong_path_azimuth";
    return header + "\n";
}

namespace {

// The row's values as texts, in the column order; empty where there is none.
struct RowValues {
    std::string caseText, qrb, ownAzimuth, turned, correspondentAzimuth, returnQrb, ownHorizon,
        correspondentHorizon, excess, inSight, longPath, longPathAzimuth;
};

template <class R>
RowValues rowValues(const PathReport<R>& r, Units units) {
    const Fields f = fieldsOf(r);
    const auto distance = [units](R km) { return shortestText(inUnits(km, units)); };
    RowValues v;
    v.caseText = caseName(r.solution.pathCase);
    v.qrb = distance(r.solution.qrbKm);
    v.returnQrb = distance(r.solution.returnQrbKm);
    v.longPath = distance(r.longPathKm);
    if (f.ordinary) {
        v.ownAzimuth = shortestText(r.solution.ownAzimuth);
        v.turned = shortestText(r.solution.ownAzimuthTurned);
        v.correspondentAzimuth = shortestText(r.solution.correspondentAzimuth);
        v.longPathAzimuth = shortestText(r.longPathAzimuth);
    }
    if (f.ownHorizon) v.ownHorizon = distance(r.own.horizonKm);
    if (f.correspondentHorizon) v.correspondentHorizon = distance(r.correspondent.horizonKm);
    if (r.hasCoverage) {
        v.excess = distance(r.coverage.excessKm);
        v.inSight = r.coverage.inSight ? "true" : "false";
    }
    return v;
}

std::string jsonValue(const std::string& text) { return text.empty() ? "null" : text; }

}  // namespace

template <class R>
std::string pathTsvRow(const PathReport<R>& r, const Options& options) {
    const RowValues v = rowValues(r, options.units);
    std::string out =
        r.own.locator + '\t' + r.correspondent.locator + '\t' + std::string(editions::EditionOf<R>::name) + '\t';
    for (const std::string* field : {&v.caseText, &v.qrb, &v.ownAzimuth, &v.turned, &v.correspondentAzimuth,
                                     &v.returnQrb, &v.ownHorizon, &v.correspondentHorizon, &v.excess}) {
        out += *field;
        out += '\t';
    }
    out += v.inSight;
    if (options.longPath) out += '\t' + v.longPath + '\t' + v.longPathAzimuth;
    out += '\n';
    return out;
}

template <class R>
std::string pathJson(const PathReport<R>& r, const Options& options) {
    const RowValues v = rowValues(r, options.units);
    const std::string u = unitSuffix(options.units);
    std::string out = "{\"own\":" + jsonString(r.own.locator) + ",\"correspondent\":" +
                      jsonString(r.correspondent.locator) + ",\"edition\":" + jsonString(editions::EditionOf<R>::name) +
                      ",\"case\":" + jsonString(v.caseText);
    out += ",\"qrb_" + u + "\":" + jsonValue(v.qrb);
    out += ",\"own_azimuth\":" + jsonValue(v.ownAzimuth);
    out += ",\"own_azimuth_turned\":" + jsonValue(v.turned);
    out += ",\"correspondent_azimuth\":" + jsonValue(v.correspondentAzimuth);
    out += ",\"return_qrb_" + u + "\":" + jsonValue(v.returnQrb);
    out += ",\"own_horizon_" + u + "\":" + jsonValue(v.ownHorizon);
    out += ",\"correspondent_horizon_" + u + "\":" + jsonValue(v.correspondentHorizon);
    out += ",\"excess_" + u + "\":" + jsonValue(v.excess);
    out += ",\"in_sight\":" + jsonValue(v.inSight);
    if (options.longPath) {
        out += ",\"long_path_" + u + "\":" + jsonValue(v.longPath);
        out += ",\"long_path_azimuth\":" + jsonValue(v.longPathAzimuth);
    }
    out += "}\n";
    return out;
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
template std::string pathTsvRow<float>(const PathReport<float>&, const Options&);
template std::string pathTsvRow<double>(const PathReport<double>&, const Options&);
template std::string pathJson<float>(const PathReport<float>&, const Options&);
template std::string pathJson<double>(const PathReport<double>&, const Options&);

}  // namespace qthcalc
