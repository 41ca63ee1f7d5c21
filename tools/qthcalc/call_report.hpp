// The path from an own locator to the point the country file gives a
// callsign's entity: the entity's facts beside the path, in the three
// output forms. The point is the entity's centre as the file has it (or
// the point of the prefix or call that decided), not the station's.
#pragma once

#include <string>

#include "cty/call_lookup.hpp"
#include "tools/qthcalc/options.hpp"
#include "tools/qthcalc/path_report.hpp"

namespace qthcalc {

template <class E>
struct CallReport {
    PathReport<E> path;  // correspondent.locator holds the call
    cty::CallEntity entity;
};

// own is a checked locator; entity a found one.
template <class E>
CallReport<E> computeCallPath(std::string_view own, const cty::CallEntity& entity);

// The text form: the path's lines with the call, the entity, its zones,
// continent, UTC offset and point, and the QRB marked as to the entity.
template <class E>
std::string callText(const CallReport<E>& report, const Options& options);

// The table forms: the columns of a path, then the entity's (entity,
// prefix, wae_only, dxcc, cq_zone, itu_zone, continent, utc_offset,
// entity_latitude, entity_longitude east positive, point = "entity").
// appendCallHeader writes the tsv header line (nothing for the other
// forms); appendCall the text block, tsv row or JSON object.
void appendCallHeader(std::string& out, const Options& options);
template <class E>
void appendCall(std::string& out, const CallReport<E>& report, const Options& options);

// "UTC+1", "UTC-5", "UTC+5:30", "UTC" for 0.
std::string utcOffsetText(double hours);

}  // namespace qthcalc
