// One computed path and its three output forms.
#pragma once

#include <string>

#include "geometry/types.hpp"

namespace qthcalc {

// R is the edition real: float computes as the menu edition, double as the
// panel edition.
template <class R>
struct PathReport {
    geometry::Station<R> own;
    geometry::Station<R> correspondent;
    geometry::PathSolution<R> solution;
    bool hasCoverage = false;  // both altitudes given, ordinary path
    geometry::CoverageResult<R> coverage;
};

// Locators already checked; altitudes in metres, 0 = none. A horizon is
// computed for each given altitude of an ordinary path, the verdict when
// both are given.
template <class R>
PathReport<R> computePath(const std::string& own, const std::string& correspondent, int ownAltitudeM,
                          int correspondentAltitudeM);

template <class R>
std::string pathText(const PathReport<R>& report);

std::string pathTsvHeader();
template <class R>
std::string pathTsvRow(const PathReport<R>& report);

template <class R>
std::string pathJson(const PathReport<R>& report);

}  // namespace qthcalc
