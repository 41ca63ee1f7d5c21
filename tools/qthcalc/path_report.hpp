// One computed path and its three output forms.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "geometry/types.hpp"
#include "tools/qthcalc/columns.hpp"
#include "tools/qthcalc/options.hpp"

namespace qthcalc {

// E is the edition (editions/edition.hpp): it computes in E::Real and
// gives the texts and number rules the forms show.
template <class E>
struct PathReport {
    using R = typename E::Real;
    geometry::Station<R> own;
    geometry::Station<R> correspondent;
    geometry::PathSolution<R> solution;
    bool hasCoverage = false;  // both altitudes given, ordinary path
    geometry::CoverageResult<R> coverage;
    R longPathKm{};       // the circumference less the QRB
    R longPathAzimuth{};  // the own azimuth turned; ordinary paths only
};

// Locators already checked, of any length (the centre of each one's
// precision is used); altitudes in metres, 0 = none. A horizon is
// computed for each given altitude of an ordinary path, the verdict when
// both are given.
template <class E>
PathReport<E> computePath(std::string_view own, std::string_view correspondent, int ownAltitudeM,
                          int correspondentAltitudeM);

// The texts of one value as the text form writes them: an azimuth in a
// formatted field ("260.7°"), a distance in whole units ("412 Km", "256 mi"),
// a QRB ("292 Km" in the programs' plain number text, or whole miles).
template <class E>
std::string azimuthText(typename E::Real azimuth, std::string_view pattern);
template <class E>
std::string distanceText(typename E::Real km, Units units);
template <class E>
std::string qrbText(typename E::Real km, Units units);

// The forms follow options.units (every distance) and options.longPath
// (two more lines, or two more columns at the end).
template <class E>
std::string pathText(const PathReport<E>& report, const Options& options);

// The columns of the table forms, and a path in the form options.format
// says: the text block, a tsv row or a JSON object (appendPathHeader gives
// the tsv header line, nothing for the other forms).
std::span<const Column> pathColumns(const Options& options);
void appendPathHeader(std::string& out, const Options& options);
// The cells of a path in the order of pathColumns(options), a value the
// path does not have as none: their count (cells has room for maxPathCells).
// The stations' locators are taken as checked locators (own texts); a
// report whose correspondent is something else sets that cell itself.
inline constexpr std::size_t maxPathCells = 31;  // with the long path's and the sun's
inline constexpr std::size_t correspondentCell = 1;
template <class E>
std::size_t pathCells(const PathReport<E>& report, const Options& options, CellTexts& texts, std::span<Cell> cells);
template <class E>
void appendPath(std::string& out, const PathReport<E>& report, const Options& options);

// Many paths, each one as appendPath writes it, with what the options
// decide for every row worked out once. The options must outlive it.
class PathRows {
public:
    explicit PathRows(const Options& options);
    template <class E>
    void append(std::string& out, const PathReport<E>& report);

private:
    const Options& options_;
    TableRowWriter table_;
    CellTexts texts_;
    std::array<Cell, maxPathCells> cells_;
};

}  // namespace qthcalc
