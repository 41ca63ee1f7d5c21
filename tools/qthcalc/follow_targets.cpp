/*
 * Turns one datagram into one FollowAction: followDatagram picks a reader by the context's source,
 * and what it reads becomes a point, a stop, a drop or no action. N1MM and PstRotator packets
 * bring an azimuth, which is passed on as read; a WSJT-X message goes through wsjtxTarget, which
 * works one out from two locators. That path remembers instances, their last targets and the
 * country file in the FollowContext, so the same context has to be passed for each datagram.
 */
#include "tools/qthcalc/follow_targets.hpp"

#include <cstdio>

#include "cty/call_lookup.hpp"
#include "cty/country_file_load.hpp"
#include "editions/edition.hpp"
#include "geometry/locator_precision.hpp"
#include "rotator/n1mm_packet.hpp"
#include "rotator/pst_packet.hpp"
#include "rotator/wsjtx_message.hpp"
#include "tools/qthcalc/output_text.hpp"
#include "tools/qthcalc/path_report.hpp"

namespace qthcalc {

namespace {

// Adding 0.0 turns a negative zero into a positive one, which would otherwise print as "-0.0".
std::string degrees(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f\u00B0", value + 0.0);
    return text;
}

FollowAction dropped(const FollowContext& c, const std::string& why) {
    FollowAction action;
    action.kind = FollowActionKind::drop;
    action.message = std::string("qthcalc: ") + rotator::sourceName(c.source) + ": datagram dropped: " + why;
    return action;
}

// The kind stays none, so the report still tells of the target while nothing is asked of the
// rotator.
FollowAction noMove(std::string report, std::string why) {
    FollowAction action;
    action.report = std::move(report) + ": not turned: " + std::move(why);
    return action;
}

// Tries the load once per context. A failure is remembered as well: later calls get null at once,
// with the first error still in countryFileError. The pointer refers into the context, so it must
// not outlive it.
const cty::CountryFile* countryFile(FollowContext& c) {
    if (!c.countryFileTried) {
        c.countryFileTried = true;
        // A null pointer keeps an unset setting apart from one set to an empty string.
        const cty::CountryFileChoice choice =
            cty::chooseCountryFile(c.countryFilePath, c.countryFileSetting ? c.countryFileSetting->c_str() : nullptr);
        const cty::LoadedCountryFile loaded =
            c.loadCountryFile ? c.loadCountryFile(choice) : cty::loadCountryFile(choice);
        if (loaded.ok) {
            c.countryFile = loaded.file;
        } else {
            c.countryFileError = loaded.error;
        }
    }
    return c.countryFile ? &*c.countryFile : nullptr;
}

// A call and a grid (or, without one, the call's country) from a WSJT-X
// instance: the azimuth from the own locator, in the panel edition.
FollowAction wsjtxTarget(FollowContext& c, const rotator::WsjtxMessage& m) {
    // Call and grid together, as in "K1ABC|FN42": the same call with a grid added later is a new
    // target.
    const std::string key = m.dxCall + "|" + m.dxGrid;
    if (m.dxCall.empty() && m.dxGrid.empty()) {
        // Once the target is cleared, entering the same call again counts as new.
        c.lastTarget.erase(m.id);
        return {};
    }
    const auto last = c.lastTarget.find(m.id);
    if (last != c.lastTarget.end() && last->second == key) return {};  // not a new target
    // Stored before the path is worked out, so a target that cannot be turned to is reported once,
    // not again with each repeated Status.
    c.lastTarget[m.id] = key;
    std::string report = "wsjtx " + quoted(m.id) + " " + (m.dxCall.empty() ? "-" : m.dxCall);
    std::string grid = m.dxGrid;
    if (grid.empty()) {
        const cty::CountryFile* file = countryFile(c);
        // The loader's message names the file already and ends with the
        // ways to give one: shown whole, not cut as a datagram's text is.
        if (!file)
            return noMove(report + " (no grid)", "no country file for a call without a grid: " + c.countryFileError);
        const cty::CallEntity entity = cty::lookupCall(*file, m.dxCall);
        if (entity.outcome != cty::CallOutcome::found) return noMove(report + " (no grid)", entity.reason);
        // The country's position becomes a six-character locator, so from here on it is handled
        // like a grid that was sent.
        grid = geometry::encodeLocatorOfLength<double>(entity.latitude, entity.longitude, 6);
        report += " " + grid + " (" + quoted(entity.name) + ", from the country file)";
    } else {
        report += " " + grid;
    }
    // The configured locator wins over the one in the message.
    const std::string own = !c.own.empty() ? c.own : m.deGrid;
    if (own.empty()) return noMove(report, "no own locator: give OWN, or a DE grid in WSJT-X");
    const PathReport<editions::PanelEdition> path = computePath<editions::PanelEdition>(own, grid, 0, 0);
    if (path.solution.pathCase != geometry::PathCase::ordinary) {
        return noMove(report, path.solution.pathCase == geometry::PathCase::sameLocator
                                  ? "the same locator as the own one has no azimuth"
                                  : "an antipodal path has no azimuth");
    }
    const Options& options = *c.options;
    FollowAction action;
    action.kind = FollowActionKind::point;
    action.azimuth = path.solution.ownAzimuth;
    action.report = report + " QRB " + qrbText<editions::PanelEdition>(path.solution.qrbKm, options.units) +
                    " azimuth " + degrees(action.azimuth);
    return action;
}

FollowAction fromWsjtx(FollowContext& c, std::string_view datagram) {
    const rotator::WsjtxRead read = rotator::readWsjtxMessage(datagram);
    if (!read.ok) return dropped(c, read.problem);
    const rotator::WsjtxMessage& m = read.message;
    FollowAction action;
    switch (m.type) {
        case rotator::WsjtxType::heartbeat:
            // insert tells whether the id is new, so an instance is announced at its first
            // heartbeat only.
            if (c.seen.insert(m.id).second)
                action.message = "qthcalc: wsjtx: " + quoted(m.id) + (m.version.empty() ? "" : " " + m.version) +
                                 " is sending (schema " + std::to_string(m.schema) + ")";
            return action;
        case rotator::WsjtxType::close:
            // Forgetting both lets an instance with the same id be announced again, and its first
            // target followed even if unchanged.
            c.seen.erase(m.id);
            c.lastTarget.erase(m.id);
            action.message = "qthcalc: wsjtx: " + quoted(m.id) + " closed";
            return action;
        case rotator::WsjtxType::status:
        // Both types share lastTarget, so logging the QSO with the station already followed moves
        // nothing.
        case rotator::WsjtxType::qsoLogged: return wsjtxTarget(c, m);
        case rotator::WsjtxType::other: break;
    }
    return action;
}

FollowAction fromN1mm(FollowContext& c, std::string_view datagram) {
    const rotator::N1mmRead read = rotator::readN1mmPacket(datagram);
    if (!read.ok) return dropped(c, read.problem);
    const rotator::N1mmPacket& p = read.packet;
    FollowAction action;
    // Set before the kinds part, so that a stop names its rotor too.
    action.rotor = p.rotor;
    const std::string who = "n1mm" + (p.rotor.empty() ? std::string() : " " + quoted(p.rotor));
    if (p.kind == rotator::N1mmKind::stop) {
        action.kind = FollowActionKind::stop;
        action.report = who + " stop";
        return action;
    }
    action.kind = FollowActionKind::point;
    action.azimuth = p.azimuth;
    // The offset is handed on beside the azimuth, not added to it here.
    action.offset = p.offset;
    action.bidirectional = p.bidirectional;
    action.report = who + " azimuth " + degrees(p.azimuth);
    return action;
}

FollowAction fromPst(FollowContext& c, std::string_view datagram) {
    const rotator::PstRead read = rotator::readPstCommand(datagram);
    if (!read.ok) return dropped(c, read.problem);
    FollowAction action;
    // A command that is neither a stop nor a turn leaves the action at none, with an empty report.
    if (read.command.kind == rotator::PstKind::stop) {
        action.kind = FollowActionKind::stop;
        action.report = "pst stop";
    } else if (read.command.kind == rotator::PstKind::turn) {
        action.kind = FollowActionKind::point;
        action.azimuth = read.command.azimuth;
        action.report = "pst azimuth " + degrees(read.command.azimuth);
    }
    return action;
}

}  // namespace

FollowAction followDatagram(FollowContext& context, std::string_view datagram) {
    switch (context.source) {
        case rotator::FollowSource::wsjtx: return fromWsjtx(context, datagram);
        case rotator::FollowSource::n1mm: return fromN1mm(context, datagram);
        case rotator::FollowSource::pst: return fromPst(context, datagram);
    }
    return {};
}

}  // namespace qthcalc
