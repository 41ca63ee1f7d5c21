/*
 * Runs one poll loop over three descriptors: the logger's UDP socket, the link to the rotator and
 * the Ctrl-C watch. A datagram becomes a FollowAction, which points or stops the rotator through
 * the link, and the action's report line is held in Follower::pending until the outcome is known.
 * At most one line is pending, so each new command first finishes the one before it. Everything
 * runs in this one loop on a shared Follower, with no locking.
 */
#include "tools/qthcalc/follow.hpp"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "rotator/link.hpp"
#include "rotator/n1mm_packet.hpp"
#include "rotator/udp_listener.hpp"
#include "tools/qthcalc/follow_targets.hpp"
#include "tools/qthcalc/interrupt_watch.hpp"
#include "tools/qthcalc/rotate.hpp"
#include "tools/qthcalc/station_input.hpp"

namespace qthcalc {

namespace {

// Datagrams read at one wake-up before the rotator is served again: a
// flood cannot starve the link.
constexpr int datagramsPerWake = 32;
// How long the stop of Ctrl-C may take to be answered.
constexpr rotator::Duration stopWait = std::chrono::seconds(5);

// The target being pointed at: its line waits for the rotator's answer.
struct Pending {
    // Kept without a line end: finishPending adds ": ", the answer and the newline.
    std::string report;
    std::optional<rotator::Datagram> n1mmSender;  // where the heading goes back
    std::string rotor;
};

// The state of one run, handed to each helper. runFollow initialises it by position, so a field
// added or moved here must be matched there.
struct Follower {
    const Options& options;
    Io& io;
    rotator::RotatorSetting setting;
    rotator::Link link;
    rotator::Listener listener;
    FollowContext context;
    std::optional<Pending> pending;
    // The last heading sent to the N1MM sender, so that an unchanged one is not sent again at each
    // wake-up.
    std::optional<double> reportedHeading;
};

// For a lost link the link's own failure text, where there is one, says more than the general
// outcome text and is preferred.
std::string answerOf(const rotator::Link& link) {
    const rotator::Session& s = link.session;
    if (s.outcome == rotator::Outcome::lost && !link.failure.empty()) return link.failure;
    return rotator::outcomeText(s);
}

// Does nothing unless a target from an N1MM sender is pending and the rotator's heading is known
// and differs from the last one sent.
void reportHeading(Follower& f) {
    if (!f.pending || !f.pending->n1mmSender) return;
    const std::optional<double> heading = rotator::presentCompass(f.link.session);
    if (!heading || heading == f.reportedHeading) return;
    f.reportedHeading = heading;
    (void)rotator::sendToSender(f.listener, *f.pending->n1mmSender, rotator::n1mmHeadingPort,
                                rotator::n1mmHeadingReport(f.pending->rotor, *heading));
}

// The line of the pending target, with what the rotator did.
void finishPending(Follower& f, const std::string& answer) {
    // With nothing pending this is a no-op, so callers need not check first.
    if (!f.pending) return;
    // The last heading must go out before the reset below, which drops the sender's address and
    // the rotor name.
    reportHeading(f);
    if (!f.io.writeOutput(f.pending->report + ": " + answer + "\n")) f.io.writeError(cannotWriteMessage);
    f.pending.reset();
}

// The command about to be sent is the one whose answer comes next; an
// N1MM sender is sent its rotor's headings.
void awaitAnswer(Follower& f, const FollowAction& action, const rotator::Datagram& datagram) {
    Pending pending;
    pending.report = action.report;
    if (f.context.source == rotator::FollowSource::n1mm) {
        pending.n1mmSender = datagram;
        pending.rotor = action.rotor;
    }
    f.pending = std::move(pending);
}

// Closes the line of the previous target before the link is given the new one, as its answer is
// read from the link's present session. If that target was still under way, its line says where
// the antenna was left, and the second finishPending then finds nothing pending.
void point(Follower& f, const FollowAction& action, const rotator::Datagram& datagram) {
    if (f.pending && !rotator::finished(f.link)) {
        const std::optional<double> at = rotator::presentCompass(f.link.session);
        char where[48] = "";
        // Adding 0.0 turns a negative zero into a plain one, so the text reads 0.0 and not -0.0.
        if (at) std::snprintf(where, sizeof where, " at %.1f\u00B0", *at + 0.0);
        finishPending(f, std::string("left for the next target") + where);
    }
    finishPending(f, answerOf(f.link));
    // The logger's own description of the antenna, unless the station's
    // settings say otherwise.
    rotator::StationSettings station = f.setting.station;
    // station is a fresh copy of the settings for each target, so an offset or bidirectional flag
    // from an earlier datagram does not carry over to one that gives none.
    if (action.offset && !f.setting.offsetSet) station.offset = *action.offset;
    if (action.bidirectional && !f.setting.bidirectionalSet) station.bidirectional = *action.bidirectional;
    f.link.session.station = station;
    awaitAnswer(f, action, datagram);
    // Lets the first heading for the new target go out even when it equals the last one sent for
    // the old.
    f.reportedHeading.reset();
    rotator::pointAt(f.link, action.azimuth, rotator::monotonicNow());
}

// When the rotator is turning, the target's line is closed and the stop becomes the pending
// command, finished by its own answer. Otherwise no stop is sent, and the stop's line is written
// at once.
void stopAsked(Follower& f, const FollowAction& action, const rotator::Datagram& datagram) {
    if (!f.pending || rotator::finished(f.link) || f.link.state != rotator::LinkState::open) {
        finishPending(f, answerOf(f.link));
        if (!f.io.writeOutput(action.report + ": the rotator is not turning\n")) f.io.writeError(cannotWriteMessage);
        return;
    }
    finishPending(f, "stopped by the next command");
    awaitAnswer(f, action, datagram);
    rotator::stopRotator(f.link, rotator::monotonicNow());
}

// Reads what has come in; false when the socket failed.
bool readDatagrams(Follower& f) {
    for (int i = 0; i < datagramsPerWake; ++i) {
        rotator::Datagram datagram;
        std::string error;
        const rotator::Received got = rotator::receiveDatagram(f.listener, datagram, error);
        if (got == rotator::Received::none) return true;
        if (got == rotator::Received::failed) {
            f.io.writeError("qthcalc: " + error + "\n");
            return false;
        }
        if (datagram.tooLong) {
            f.io.writeError(std::string("qthcalc: ") + rotator::sourceName(f.context.source) +
                            ": datagram dropped: longer than 65536 bytes, from " + rotator::senderText(datagram) +
                            "\n");
            // A dropped datagram still uses up one of the datagramsPerWake turns.
            continue;
        }
        const FollowAction action = followDatagram(f.context, datagram.bytes);
        // Messages go to the error output and reports to the standard one; the sender is named
        // only for a dropped datagram.
        if (!action.message.empty()) {
            const bool drop = action.kind == FollowActionKind::drop;
            f.io.writeError(action.message + (drop ? ", from " + rotator::senderText(datagram) : "") + "\n");
        }
        switch (action.kind) {
            case FollowActionKind::point: point(f, action, datagram); break;
            case FollowActionKind::stop: stopAsked(f, action, datagram); break;
            case FollowActionKind::none:
                if (!action.report.empty() && !f.io.writeOutput(action.report + "\n"))
                    f.io.writeError(cannotWriteMessage);
                break;
            case FollowActionKind::drop: break;
        }
    }
    // The limit was reached: datagrams still queued keep the socket readable, so the next poll
    // returns at once, after the link has been served.
    return true;
}

}  // namespace

// Gives 2 for a bad follow specification, rotator setting or own locator, all checked before the
// socket is opened; 1 when the listener cannot be opened, or waiting or reading fails; 0 after
// Ctrl-C, even if the stop was not answered.
int runFollow(const Options& options, Io& io) {
    const rotator::ParsedFollow spec = rotator::parseFollowSpec(options.follow);
    if (!spec.ok) {
        io.writeError("qthcalc: " + spec.error + "\nTry 'qthcalc --help'.\n");
        return 2;
    }
    Follower f{options, io, rotatorSetting(options, io), {}, {}, {}, {}, {}};
    if (!f.setting.ok) {
        io.writeError("qthcalc: " + f.setting.error + "\nTry 'qthcalc --help'.\n");
        return 2;
    }
    f.context.source = spec.spec.source;
    f.context.options = &options;
    f.context.countryFilePath = options.countryFile;
    f.context.countryFileSetting = io.countryFileSetting;
    f.context.loadCountryFile = io.loadCountryFile;
    if (!options.operands.empty()) {
        const Parsed<std::string> own = parseLocator(options.operands[0]);
        if (!own.ok) {
            io.writeError("qthcalc: own " + own.error + "\nTry 'qthcalc --help'.\n");
            return 2;
        }
        f.context.own = own.value;
    }
    rotator::SessionLimits limits;
    limits.timeLimit =
        std::chrono::duration_cast<rotator::Duration>(std::chrono::duration<double>(options.rotateTimeoutSeconds));
    // One answer may not be waited for longer than the whole time limit: a limit of 2 s brings a
    // longer answerTime down to 2 s.
    limits.answerTime = std::min(limits.answerTime, limits.timeLimit);
    f.link = rotator::makeLink(f.setting.endpoint, rotator::resolveEndpoint(f.setting.endpoint), limits);
    f.listener = rotator::openListener(spec.spec);
    if (f.listener.fd < 0) {
        io.writeError("qthcalc: " + f.listener.error + "\n");
        return 1;
    }
    io.writeError(std::string("qthcalc: following ") + rotator::sourceName(spec.spec.source) + " on " +
                  f.listener.description + ", rotator at " + rotator::endpointText(f.setting.endpoint) + "\n");

    // Stays -1 without a watch; poll skips negative descriptors.
    const int interruptFd = io.watchInterrupt ? io.watchInterrupt() : -1;
    std::optional<rotator::Duration> stopDue;  // Ctrl-C: until the stop is answered
    int status = 0;
    while (true) {
        const rotator::Duration now = rotator::monotonicNow();
        std::optional<rotator::Duration> wake = rotator::linkWakeTime(f.link);
        if (stopDue) wake = wake ? std::min(*wake, *stopDue) : *stopDue;
        int timeout = -1;
        if (wake) {
            // The cast drops fractions, so 1 is added to avoid waking early and spinning: 2.7 ms
            // left gives 3, not 2. A time already past is clamped to 0, and a wait beyond 60000 ms
            // just takes another round.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*wake - now).count() + 1;
            timeout = static_cast<int>(std::clamp<long long>(left, 0, 60000));
        }
        // Once a stop is due, the socket and the Ctrl-C watch are passed as -1: no new target may
        // replace the stop, and only the link is still served.
        pollfd fds[3] = {{stopDue ? -1 : f.listener.fd, POLLIN, 0},
                         {f.link.fd, rotator::pollEvents(f.link), 0},
                         {stopDue ? -1 : interruptFd, POLLIN, 0}};
        // After EINTR the revents still hold the 0 they were set to above, so the round goes on
        // and serves the link's timers.
        if (::poll(fds, 3, timeout) < 0 && errno != EINTR) {
            io.writeError(std::string("qthcalc: cannot wait for the datagrams (") + std::strerror(errno) + ")\n");
            status = 1;
            break;
        }
        if (interruptCame(fds[2].fd, fds[2].revents)) {
            const bool turning = f.pending && !rotator::finished(f.link) && f.link.state == rotator::LinkState::open;
            // Nothing is turning, so there is no stop to wait for.
            if (!turning) break;
            rotator::stopRotator(f.link, rotator::monotonicNow());
            stopDue = rotator::monotonicNow() + stopWait;
        }
        // POLLERR leads to a read as well, so that a socket error is fetched and reported by
        // receiveDatagram.
        if (fds[0].fd >= 0 && (fds[0].revents & (POLLIN | POLLERR)) && !readDatagrams(f)) {
            status = 1;
            break;
        }
        // Runs each round, also after a mere timeout, as the wake time came from the link's own
        // deadlines.
        rotator::service(f.link, rotator::monotonicNow());
        reportHeading(f);
        if (f.pending && rotator::finished(f.link)) finishPending(f, answerOf(f.link));
        if (stopDue && (rotator::finished(f.link) || rotator::monotonicNow() >= *stopDue)) break;
    }
    // Reached with a line still pending when the loop ended before its answer was written, for
    // example when stopWait ran out.
    if (f.pending)
        finishPending(f, rotator::finished(f.link) ? answerOf(f.link) : "interrupted; the stop was not answered");
    rotator::closeLink(f.link);
    rotator::closeListener(f.listener);
    if (interruptFd >= 0 && io.stopWatching) io.stopWatching(interruptFd);
    return status;
}

}  // namespace qthcalc
