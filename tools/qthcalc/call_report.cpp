/*
 * Works out the path from an own locator to a callsign's entity and writes it as a text block, a
 * tsv row or a JSON object. computeCallPath puts the entity's point in the correspondent's place,
 * so that the solver and the writers for locator paths serve calls too. callText cuts up the
 * finished path text and inserts the entity's lines, while appendCall extends the path's cells
 * with the entity's. Header and rows line up only when both get the same options.
 */
#include "tools/qthcalc/call_report.hpp"

#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "editions/edition_registry.hpp"
#include "geometry/great_circle.hpp"
#include "geometry/locator_precision.hpp"
#include "geometry/long_path.hpp"
#include "tools/qthcalc/columns.hpp"
#include "tools/qthcalc/output_text.hpp"

namespace qthcalc {

namespace {

// appendCall fills the entity's cells in this order, with nothing to tie a cell to its name: a
// column added or moved here needs the same change there.
constexpr Column entityColumnList[] = {{"entity"},          {"prefix"},           {"wae_only"},  {"dxcc"},
                                       {"cq_zone"},         {"itu_zone"},         {"continent"}, {"utc_offset"},
                                       {"entity_latitude"}, {"entity_longitude"}, {"point"}};

// The path's columns, then the entity's.
std::vector<Column> callColumns(const Options& options) {
    const std::span<const Column> path = pathColumns(options);
    std::vector<Column> columns(path.begin(), path.end());
    columns.insert(columns.end(), std::begin(entityColumnList), std::end(entityColumnList));
    return columns;
}

std::string labelled(std::string label) { return padded(std::move(label), 26); }

// The first n lines of text, and the rest.
std::size_t afterLines(const std::string& text, int n) {
    // Ends as the offset just past the nth line break, or the text's size when there are fewer
    // lines, so substr from it never throws: "a\nbc\n" gives 2 for one line and 5 for two or more.
    std::size_t at = 0;
    for (int i = 0; i < n && at != std::string::npos; ++i) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? text.size() : at;
}

}  // namespace

std::string utcOffsetText(double hours) {
    if (hours == 0) return "UTC";
    // Rounded to whole minutes before the split, so hours and minutes agree: 5.75 gives 345,
    // written UTC+5:45, and -3.5 gives 210, written UTC-3:30 with the sign taken from hours.
    const long minutes = std::lround(std::fabs(hours) * 60);
    std::string text = std::string("UTC") + (hours < 0 ? "-" : "+") + std::to_string(minutes / 60);
    if (minutes % 60 != 0) text += ":" + std::string(minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
    return text;
}

template <class E>
CallReport<E> computeCallPath(std::string_view own, const cty::CallEntity& entity) {
    using R = typename E::Real;
    CallReport<E> report;
    report.entity = entity;
    PathReport<E>& path = report.path;
    path.own = geometry::stationAtCentre<R>(own);
    path.correspondent.locator = entity.call;
    path.correspondent.latitude = static_cast<R>(entity.latitude);
    path.correspondent.longitude = static_cast<R>(entity.longitude);
    path.solution = geometry::solvePath(path.own, path.correspondent);
    path.longPathKm = geometry::longPathKm(path.solution.qrbKm);
    // Other cases get no long-path azimuth here, though longPathKm is set for them too.
    if (path.solution.pathCase == geometry::PathCase::ordinary) {
        path.longPathAzimuth = geometry::longPathAzimuth(path.solution.ownAzimuth);
    }
    return report;
}

template <class E>
std::string callText(const CallReport<E>& r, const Options& options) {
    const cty::CallEntity& e = r.entity;
    // The path's own lines, less its correspondent's: the call has no locator.
    const std::string pathLines = pathText(r.path, options);
    // Relies on pathText's first three lines being own station, correspondent and QRB: the second
    // falls between ownEnd and qrbStart and is dropped. Whoever changes those lines there must
    // change the cuts here.
    const std::size_t ownEnd = afterLines(pathLines, 1);
    const std::size_t qrbStart = afterLines(pathLines, 2);
    const std::size_t qrbEnd = afterLines(pathLines, 3);
    std::string out = pathLines.substr(0, ownEnd);
    out += labelled("Nominativo") + e.call + "\n";
    // The bracket opened here is closed only after the optional parts, as in "Italy (I, DXCC
    // 248)".
    std::string entity = e.name + " (" + e.primaryPrefix + (e.waeOnly ? ", solo WAE" : "");
    if (e.dxcc > 0) entity += ", DXCC " + std::to_string(e.dxcc);
    out += labelled("Entità") + entity + ")\n";
    out += labelled("Zone") + "CQ " + std::to_string(e.cqZone) + "  ITU " + std::to_string(e.ituZone) + "\n";
    out += labelled("Continente") + e.continent + "\n";
    out += labelled("Ora Locale") + utcOffsetText(e.utcOffset) + "\n";
    // In the file's own decimal degrees: its points are not the centres of
    // squares, and a degree-minute-second text would only add digits.
    out += labelled("Centro dell'Entità") + shortestText(std::fabs(e.latitude)) + "° " + (e.latitude < 0 ? "S" : "N") +
           "  " + shortestText(std::fabs(e.longitude)) + "° " + (e.longitude < 0 ? "W" : "E") + "\n";
    // The QRB line says it is measured to the entity's point.
    std::string qrb = pathLines.substr(qrbStart, qrbEnd - qrbStart);
    if (!qrb.empty() && qrb.back() == '\n') qrb.pop_back();
    out += qrb + " (al centro dell'entità)\n";
    return out + pathLines.substr(qrbEnd);
}

void appendCallHeader(std::string& out, const Options& options) {
    appendTableHeader(out, options.format, callColumns(options), options.units);
}

template <class E>
void appendCall(std::string& out, const CallReport<E>& r, const Options& options) {
    if (options.format == Format::text) {
        out += callText(r, options);
        return;
    }
    const cty::CallEntity& e = r.entity;
    CellTexts texts;
    std::array<Cell, maxPathCells + std::size(entityColumnList)> cells;
    // n is the number of cells the path filled, and the entity's follow from there; the array has
    // room for the longest path.
    std::size_t n = pathCells(r.path, options, texts, cells);
    // The correspondent is the call as typed, not a locator of ours.
    cells[correspondentCell] = textCell(r.path.correspondent.locator);
    // Cells hold views of their text, so these strings need names that last until the row is
    // appended.
    const std::string zones[2] = {std::to_string(e.cqZone), std::to_string(e.ituZone)};
    const std::string dxcc = e.dxcc > 0 ? std::to_string(e.dxcc) : std::string();
    cells[n++] = textCell(e.name);
    cells[n++] = textCell(e.primaryPrefix);
    cells[n++] = numberCell(e.waeOnly ? "true" : "false");
    cells[n++] = numberOrNone(dxcc);
    cells[n++] = numberCell(zones[0]);
    cells[n++] = numberCell(zones[1]);
    cells[n++] = textCell(e.continent);
    cells[n++] = numberCell(texts.shortest(e.utcOffset));
    cells[n++] = numberCell(texts.shortest(e.latitude));
    cells[n++] = numberCell(texts.shortest(e.longitude));
    cells[n++] = textCell("entity");
    appendTableRow(out, options.format, callColumns(options), std::span<const Cell>(cells).first(n), options.units);
}

#define INSTANTIATE_CALL_REPORT(E)                                                       \
    template CallReport<E> computeCallPath<E>(std::string_view, const cty::CallEntity&); \
    template std::string callText<E>(const CallReport<E>&, const Options&);              \
    template void appendCall<E>(std::string&, const CallReport<E>&, const Options&);
// The template bodies are in this source file, so other files can link only against the editions
// instantiated here.
EDITIONS_EACH(INSTANTIATE_CALL_REPORT)

}  // namespace qthcalc
