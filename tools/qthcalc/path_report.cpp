#include "tools/qthcalc/path_report.hpp"

#include "editions/edition.hpp"
#include "editions/number_format.hpp"
#include "geometry/coordinate_text.hpp"
#include "geometry/coverage.hpp"
#include "geometry/great_circle.hpp"
#include "geometry/locator.hpp"
#include "tools/qthcalc/output_text.hpp"

namespace qthcalc {

namespace {

template <class R>
geometry::Station<R> stationAt(const std::string& locator, int altitudeM) {
    geometry::Station<R> station = geometry::stationAt<R>(locator);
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
    return labelled(label) + s.locator + "  " + geometry::formatLatitude(s.latitude, Terms::layout) + "  " +
           geometry::formatLongitude(s.longitude, Terms::layout) + "\n";
}

template <class R>
std::string azimuthText(R azimuth, std::string_view pattern) {
    return withoutLeadingBlanks(editions::fieldText(azimuth, pattern, editions::EditionOf<R>::digits));
}

template <class R>
std::string kmText(R km) {
    return withoutLeadingBlanks(editions::wholeNumberText(km)) + " Km";
}

}  // namespace

template <class R>
PathReport<R> computePath(const std::string& own, const std::string& correspondent, int ownAltitudeM,
                          int correspondentAltitudeM) {
    PathReport<R> report;
    report.own = stationAt<R>(own, ownAltitudeM);
    report.correspondent = stationAt<R>(correspondent, correspondentAltitudeM);
    report.solution = geometry::solvePath(report.own, report.correspondent);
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
std::string pathText(const PathReport<R>& r) {
    using Terms = editions::EditionOf<R>;
    const Fields f = fieldsOf(r);
    std::string out;
    out += stationLine("Locator Proprio", r.own);
    out += stationLine("Locator Corrispondente", r.correspondent);
    out += labelled("QRB") + withoutLeadingBlanks(editions::plainNumberText(r.solution.qrbKm, Terms::digits)) +
           " Km\n";
    if (r.solution.pathCase == geometry::PathCase::sameLocator) return out + std::string(Terms::sameLocatorText) + "\n";
    if (r.solution.pathCase == geometry::PathCase::antipodes) return out + std::string(Terms::antipodesText) + "\n";
    out += labelled("Azimut Proprio") + azimuthText(r.solution.ownAzimuth, editions::azimuthSlashPattern) +
           editions::fieldText(r.solution.ownAzimuthTurned, editions::azimuthPattern, Terms::digits) + "\n";
    out += labelled("Azimut Corrispondente") + azimuthText(r.solution.correspondentAzimuth, editions::azimuthPattern) + "\n";
    if (f.ownHorizon) out += labelled("Orizzonte Proprio") + kmText(r.own.horizonKm) + "\n";
    if (f.correspondentHorizon) out += labelled("Orizzonte Corrispondente") + kmText(r.correspondent.horizonKm) + "\n";
    if (r.hasCoverage) {
        if (r.coverage.inSight) {
            out += std::string(Terms::inSightText) + "\n";
        } else {
            out += std::string(Terms::outOfCoverageText) + editions::wholeNumberText(r.coverage.excessKm) + " Km\n";
        }
    }
    return out;
}

std::string pathTsvHeader() {
    return "own\tcorrespondent\tedition\tcase\tqrb_km\town_azimuth\town_azimuth_turned\tcorrespondent_azimuth\t"
           "return_qrb_km\town_horizon_km\tcorrespondent_horizon_km\texcess_km\tin_sight\n";
}

namespace {

// The row's values as texts, in the column order; empty where there is none.
struct RowValues {
    std::string caseText, qrb, ownAzimuth, turned, correspondentAzimuth, returnQrb, ownHorizon,
        correspondentHorizon, excess, inSight;
};

template <class R>
RowValues rowValues(const PathReport<R>& r) {
    const Fields f = fieldsOf(r);
    RowValues v;
    v.caseText = caseName(r.solution.pathCase);
    v.qrb = shortestText(r.solution.qrbKm);
    v.returnQrb = shortestText(r.solution.returnQrbKm);
    if (f.ordinary) {
        v.ownAzimuth = shortestText(r.solution.ownAzimuth);
        v.turned = shortestText(r.solution.ownAzimuthTurned);
        v.correspondentAzimuth = shortestText(r.solution.correspondentAzimuth);
    }
    if (f.ownHorizon) v.ownHorizon = shortestText(r.own.horizonKm);
    if (f.correspondentHorizon) v.correspondentHorizon = shortestText(r.correspondent.horizonKm);
    if (r.hasCoverage) {
        v.excess = shortestText(r.coverage.excessKm);
        v.inSight = r.coverage.inSight ? "true" : "false";
    }
    return v;
}

std::string jsonValue(const std::string& text) { return text.empty() ? "null" : text; }

}  // namespace

template <class R>
std::string pathTsvRow(const PathReport<R>& r) {
    const RowValues v = rowValues(r);
    std::string out =
        r.own.locator + '\t' + r.correspondent.locator + '\t' + std::string(editions::EditionOf<R>::name) + '\t';
    for (const std::string* field : {&v.caseText, &v.qrb, &v.ownAzimuth, &v.turned, &v.correspondentAzimuth,
                                     &v.returnQrb, &v.ownHorizon, &v.correspondentHorizon, &v.excess}) {
        out += *field;
        out += '\t';
    }
    out += v.inSight;
    out += '\n';
    return out;
}

template <class R>
std::string pathJson(const PathReport<R>& r) {
    const RowValues v = rowValues(r);
    std::string out = "{\"own\":" + jsonString(r.own.locator) + ",\"correspondent\":" +
                      jsonString(r.correspondent.locator) + ",\"edition\":" + jsonString(editions::EditionOf<R>::name) +
                      ",\"case\":" + jsonString(v.caseText);
    out += ",\"qrb_km\":" + jsonValue(v.qrb);
    out += ",\"own_azimuth\":" + jsonValue(v.ownAzimuth);
    out += ",\"own_azimuth_turned\":" + jsonValue(v.turned);
    out += ",\"correspondent_azimuth\":" + jsonValue(v.correspondentAzimuth);
    out += ",\"return_qrb_km\":" + jsonValue(v.returnQrb);
    out += ",\"own_horizon_km\":" + jsonValue(v.ownHorizon);
    out += ",\"correspondent_horizon_km\":" + jsonValue(v.correspondentHorizon);
    out += ",\"excess_km\":" + jsonValue(v.excess);
    out += ",\"in_sight\":" + jsonValue(v.inSight);
    out += "}\n";
    return out;
}

template PathReport<float> computePath<float>(const std::string&, const std::string&, int, int);
template PathReport<double> computePath<double>(const std::string&, const std::string&, int, int);
template std::string pathText<float>(const PathReport<float>&);
template std::string pathText<double>(const PathReport<double>&);
template std::string pathTsvRow<float>(const PathReport<float>&);
template std::string pathTsvRow<double>(const PathReport<double>&);
template std::string pathJson<float>(const PathReport<float>&);
template std::string pathJson<double>(const PathReport<double>&);

}  // namespace qthcalc
