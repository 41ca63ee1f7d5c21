/*
 * Keeps one rotator link going beside a terminal program and turns its session into window titles
 * and a list of failures. point() starts a pointing, and each service() call moves the link on;
 * both end in report(), which leaves a new title for takeTitle() when there is something new to
 * show. A pointing is summed up once, when its session finishes, and reported_ guards that.
 * runWithAntenna() decides from the environment whether a link exists at all and prints the
 * failures after the program has returned.
 */
#include "rotator/antenna.hpp"

#include <cstdio>
#include <cstdlib>

#include "rotator/degree_text.hpp"

namespace rotator {

namespace {

// Only the answer time differs from the SessionLimits defaults; the connection time belongs to the
// Link and is set in the constructor.
SessionLimits programLimits() {
    SessionLimits limits;
    limits.answerTime = programAnswerTime;
    return limits;
}

}  // namespace

std::string titleFor(const Session& s, bool unreachable) {
    const std::string target = degreeText(s.target);
    // The heading is asked for only once a position is known; until then the texts that name it
    // show "?".
    const std::string where = s.present ? degreeText(*presentCompass(s)) : "?";
    if (unreachable) return "Rotore non raggiungibile";
    switch (s.outcome) {
        case Outcome::none:
            // The position is shown only after the command has gone out; before that the title
            // names just the target.
            if (s.commandSent && s.present) return "Rotore: " + where + " verso " + target;
            return "Rotore: verso " + target;
        case Outcome::reached: return "Rotore: " + target + " raggiunto";
        case Outcome::outOfRange: return "Rotore: " + target + " fuori dalla sua escursione";
        case Outcome::stayed: return "Rotore: " + target + " gi\u00E0 puntato";
        case Outcome::avoided: return "Rotore: " + target + " oltre un settore escluso";
        case Outcome::refused: return "Rotore: " + target + " rifiutato";
        case Outcome::stalled: return "Rotore fermo a " + where + " (verso " + target + ")";
        case Outcome::timedOut: return "Rotore: tempo scaduto a " + where + " (verso " + target + ")";
        case Outcome::interrupted: return "Rotore fermato a " + where;
        case Outcome::noAnswer:
        case Outcome::unreadable: return "Rotore: nessuna risposta valida";
        case Outcome::lost: return "Rotore non raggiungibile";
    }
    return "Rotore";
}

AntennaLink::AntennaLink(const Endpoint& endpoint, Resolved resolved, const StationSettings& station)
    : link_(makeLink(endpoint, std::move(resolved), programLimits())) {
    link_.connectTime = programConnectTime;
    link_.session.station = station;
}

// Only closes the socket: no stop command is sent from here.
AntennaLink::~AntennaLink() { closeLink(link_); }

void AntennaLink::point(double azimuth, console::Duration now) {
    // A target still being followed is given up for this one: not a failure.
    pointAt(link_, azimuth, now);
    // Cleared before report(), since pointAt() may fail at once and that failure has to be counted
    // in this same call. Forgetting the shown position lets the first one of the new pointing
    // refresh the title.
    reported_ = false;
    shownPresent_.reset();
    title_ = titleFor(link_.session, false);
    report();
}

int AntennaLink::descriptor() const { return link_.fd; }

short AntennaLink::events() const { return pollEvents(link_); }

std::optional<console::Duration> AntennaLink::wakeTime() const { return linkWakeTime(link_); }

void AntennaLink::service(console::Duration now) {
    // Without a descriptor nothing is left to step: whichever call closed the link, or failed to
    // open it, has already reported the outcome.
    if (link_.fd < 0) return;
    // Qualified, because the member function of the same name hides the free one.
    rotator::service(link_, now);
    report();
}

void AntennaLink::report() {
    if (reported_) return;
    const Session& s = link_.session;
    if (s.phase != Phase::finished) {
        // The title is rebuilt only when the position differs from the one last shown, so repeated
        // equal answers produce no new title.
        if (s.commandSent && s.present && shownPresent_ != s.present) {
            shownPresent_ = s.present;
            title_ = titleFor(s, false);
        }
        return;
    }
    reported_ = true;
    const bool unreachable = s.outcome == Outcome::lost;
    title_ = titleFor(s, unreachable);
    // Arriving and being there already are the two good ends: they get a title but no entry among
    // the failures.
    if (s.outcome == Outcome::reached || s.outcome == Outcome::stayed) return;
    ++failureCount_;
    // For a lost connection the link knows more than the session, such as the system's error text,
    // so its reason comes first when there is one.
    const std::string why = s.outcome == Outcome::lost && !link_.failure.empty() ? link_.failure : outcomeText(s);
    // The oldest text makes room while failureCount_ goes on counting: after 21 failures the count
    // is 21 and the last 20 texts remain.
    if (failures_.size() == keptFailures) failures_.erase(failures_.begin());
    failures_.push_back(degreeText(s.target) + ": " + why);
}

std::optional<std::string> AntennaLink::takeTitle() {
    std::optional<std::string> title = std::move(title_);
    // Moving out of an optional leaves it engaged, so without the reset the next call would hand
    // out a title again.
    title_.reset();
    return title;
}

int runWithAntenna(console::ProgramEntry program, const char* programName) {
    // Empty is unset, as for the other settings: clearing it turns the rotator off.
    const char* setting = std::getenv(environmentName);
    if (!setting || *setting == '\0') return console::runInTerminal(program, programName);
    const RotatorSetting parsed = parseRotatorSetting(setting);
    // A setting that cannot be read does not keep the program from running; the message is printed
    // after it returns.
    if (!parsed.ok) {
        const int status = console::runInTerminal(program, programName);
        std::fprintf(stderr, "%s: %s ignored: %s\n", programName, environmentName, parsed.error.c_str());
        return status;
    }
    // The one lookup that may wait is done before the terminal is taken.
    AntennaLink antenna(parsed.endpoint, resolveEndpoint(parsed.endpoint), parsed.station);
    const int status = console::runInTerminal(program, programName, &antenna);
    // Failed turns are printed but leave the exit status as the program gave it. With 25 of them
    // the heading reads "25 turns failed, the last ones:" and 20 lines follow.
    if (antenna.failureCount() > 0) {
        const bool one = antenna.failureCount() == 1;
        std::fprintf(stderr, "%s: rotator %s: %zu %s%s\n", programName, endpointText(parsed.endpoint).c_str(),
                     antenna.failureCount(), one ? "turn failed" : "turns failed",
                     antenna.failureCount() > antenna.failures().size() ? ", the last ones:" : ":");
        for (const std::string& failure : antenna.failures()) std::fprintf(stderr, "  %s\n", failure.c_str());
    }
    return status;
}

}  // namespace rotator
