/*
 * Turns a rotator to an azimuth and follows the move to its end. The address and station settings
 * are settled first, and a refused setting ends the run with status 2 before a link is made. One
 * loop then waits in poll on the link and the interrupt descriptor, lets the link do its work and
 * redraws a progress line from the session. What the session and the link hold afterwards decides
 * the closing message and the exit status.
 */
#include "tools/qthcalc/rotate.hpp"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "rotator/degree_text.hpp"
#include "rotator/link.hpp"
#include "tools/qthcalc/interrupt_watch.hpp"
#include "tools/qthcalc/output_text.hpp"

namespace qthcalc {

namespace {

constexpr int barWidth = 20;

// "rotator  123.4° -> -99.3°  [#######.............]", redrawn in place.
std::string progressLine(const rotator::Session& s, double from) {
    const double present = *s.present;
    const double whole = std::fabs(s.commanded - from);
    // Going from 100 to 200 with 150 reached gives 1 - 50/100 = 0.5, so 10 of the 20 places are
    // filled. A move under 0.05 degrees counts as done, which also keeps a zero out of the
    // division. The clamp keeps the bar empty while the rotator is farther from the target than it
    // began.
    const double done = whole < 0.05 ? 1.0 : std::clamp(1.0 - std::fabs(s.commanded - present) / whole, 0.0, 1.0);
    const int filled = static_cast<int>(std::lround(done * barWidth));
    return "\r\033[Krotator " + rotator::degreeText(present) + " -> " + rotator::degreeText(s.commanded) + "  [" +
           std::string(filled, '#') + std::string(barWidth - filled, '.') + "]";
}

}  // namespace

rotator::RotatorSetting rotatorSetting(const Options& options, const Io& io) {
    // Another daemon named on the command line is another rotator: the
    // settings of RBP_ROTATOR are not its.
    const bool fromEnvironment = options.rotator.empty() && io.rotatorSetting;
    rotator::RotatorSetting parsed;
    if (fromEnvironment) {
        parsed = rotator::parseRotatorSetting(*io.rotatorSetting);
        if (!parsed.ok)
            parsed.error =
                std::string(rotator::environmentName) + " " + quoted(*io.rotatorSetting) + ": " + parsed.error;
    } else {
        const rotator::ParsedEndpoint endpoint = rotator::parseEndpoint(options.rotator);
        parsed.ok = endpoint.ok;
        parsed.endpoint = endpoint.endpoint;
        parsed.error = endpoint.error;
    }
    // The command line is laid over whichever source was parsed, so an option left out keeps the
    // value found there.
    if (options.rotatorOffset) parsed.station.offset = *options.rotatorOffset;
    if (options.bidirectional) parsed.station.bidirectional = true;
    parsed.offsetSet = parsed.offsetSet || options.rotatorOffset.has_value();
    parsed.bidirectionalSet = parsed.bidirectionalSet || options.bidirectional;
    if (options.tolerance) parsed.station.tolerance = *options.tolerance;
    if (!options.avoid.empty()) parsed.station.avoid = options.avoid;
    return parsed;
}

int rotateTo(double azimuth, const Options& options, Io& io) {
    const rotator::RotatorSetting parsed = rotatorSetting(options, io);
    if (!parsed.ok) {
        io.writeError("qthcalc: " + parsed.error + "\nTry 'qthcalc --help'.\n");
        return 2;
    }
    rotator::SessionLimits limits;
    limits.timeLimit =
        std::chrono::duration_cast<rotator::Duration>(std::chrono::duration<double>(options.rotateTimeoutSeconds));
    limits.answerTime = std::min(limits.answerTime, limits.timeLimit);
    rotator::Link link = rotator::makeLink(parsed.endpoint, rotator::resolveEndpoint(parsed.endpoint), limits);
    link.session.station = parsed.station;
    link.connectTime = std::min(link.connectTime, limits.timeLimit);
    rotator::pointAt(link, azimuth, rotator::monotonicNow());

    const int interruptFd = io.watchInterrupt ? io.watchInterrupt() : -1;
    bool stopSent = false;
    int waitError = 0;
    std::optional<double> from;
    std::optional<double> shown;
    while (!rotator::finished(link)) {
        const rotator::Duration now = rotator::monotonicNow();
        // poll skips a negative descriptor: once the stop is sent, or where nothing watches for
        // interrupts, the loop waits on the link alone.
        pollfd fds[2] = {{link.fd, rotator::pollEvents(link), 0}, {stopSent ? -1 : interruptFd, POLLIN, 0}};
        int timeout = -1;
        if (const std::optional<rotator::Duration> wake = rotator::linkWakeTime(link)) {
            // The cast drops the fraction, so 2.5 ms left gives 2 + 1 = 3; without the added one,
            // poll could return just before the wake time and the loop would spin. Longer waits
            // are cut to a minute, after which the loop comes round again.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*wake - now).count() + 1;
            timeout = static_cast<int>(std::clamp<long long>(left, 0, 60000));
        }
        // A signal that breaks the wait is no failure: the pass goes on to service the link.
        if (::poll(fds, 2, timeout) < 0 && errno != EINTR) {
            waitError = errno;
            break;
        }
        if (interruptCame(fds[1].fd, fds[1].revents)) {
            stopSent = true;
            rotator::stopRotator(link, rotator::monotonicNow());
            // With the link no longer open after the stop, there is no move left to follow.
            if (link.state != rotator::LinkState::open) break;
        }
        rotator::service(link, rotator::monotonicNow());
        const rotator::Session& s = link.session;
        if (s.commandSent && s.present) {
            // The bar's starting point is the first position seen once the command has gone out,
            // and later passes keep it.
            if (!from) from = s.present;
            if (io.errorIsTerminal && (!shown || *shown != *s.present)) {
                shown = s.present;
                io.writeError(progressLine(s, *from));
            }
        }
    }
    rotator::closeLink(link);
    if (interruptFd >= 0 && io.stopWatching) io.stopWatching(interruptFd);
    if (shown) io.writeError("\n");

    const rotator::Session& s = link.session;
    if (s.outcome == rotator::Outcome::reached || s.outcome == rotator::Outcome::stayed) {
        io.writeError("qthcalc: rotator at " + rotator::endpointText(link.endpoint) + " " + rotator::outcomeText(s) +
                      "\n");
        return 0;
    }
    std::string why;
    // The error from poll comes first, as neither the session nor the link knows of it.
    if (waitError != 0) {
        why = std::string("cannot wait for the rotator (") + std::strerror(waitError) + ")";
    } else if (!rotator::finished(link)) {
        why = s.commandSent ? "interrupted; the stop could not be sent" : "interrupted before the target was sent";
    } else if (s.outcome == rotator::Outcome::interrupted || link.failure.empty()) {
        why = rotator::outcomeText(s);
    } else {
        why = link.failure;
    }
    io.writeError("qthcalc: rotator: " + why + "\n");
    return 1;
}

}  // namespace qthcalc
