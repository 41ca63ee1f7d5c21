/*
 * Runs a pointing as an exchange of commands and answers in which only the stop may overtake an
 * unanswered command. send() queues text in outgoing and marks an answer as awaited, receive()
 * cuts complete answers out of incoming, and handle() acts on each by phase, often sending the
 * next command. Time enters only as the `now` that callers pass: advance() checks polls and
 * deadlines against it, and wakeTime() says when to call it next. All state lies in Session.
 * startPointing() has to come first, since it sets the start that the time limit counts from, and
 * it can be called again on the same Session.
 */
#include "rotator/session.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rotator {

namespace {

// Only queues the command; the caller writes outgoing to the daemon. The answer is due after
// answerTime, cut to the time limit: sent 118 s into a move limited to 120 s, it is due at 120 s,
// not at 123 s. A stop is exempt, since it can go out at the limit itself and would then have no
// time left to be answered.
void send(Session& s, std::string command, Duration now) {
    s.outgoing += command;
    s.awaiting = true;
    s.answerDue = now + s.limits.answerTime;
    // The whole move ends at the time limit, and so does any wait in it.
    if (s.phase != Phase::stopping) s.answerDue = std::min(s.answerDue, s.started + s.limits.timeLimit);
}

// Range and present survive the end, so a later pointing can use them. With awaiting cleared,
// receive() drops whatever still arrives.
void finish(Session& s, Outcome outcome) {
    s.phase = Phase::finished;
    s.outcome = outcome;
    s.awaiting = false;
}

// The reason is only noted here. It becomes the outcome once S is answered or its time is up, so
// that outcomeText() can tell both why the move ended and what became of S.
void stop(Session& s, Outcome reason, Duration now) {
    s.stopReason = reason;
    s.stopCode.reset();
    s.phase = Phase::stopping;
    // The answer to the command before S comes first: it is not the stop's.
    s.answerBeforeStop = s.awaiting;
    s.incoming.clear();
    // Has to come last: send() sets awaiting, which answerBeforeStop has just copied, and it lifts
    // the time limit from the deadline only if the phase is stopping already.
    send(s, stopCommand(), now);
}

// The range is asked for only while it is unknown. The position is read anew for each target,
// because planMove() measures every distance from it.
void begin(Session& s, Duration now) {
    if (s.range) {
        s.phase = Phase::readingPosition;
        send(s, positionCommand(), now);
    } else {
        s.phase = Phase::readingRange;
        send(s, dumpStateCommand(), now);
    }
}

// A range label that is there must hold a number: a bound of nan, inf or
// 1e308 is no range to turn in, not a range left unsaid.
bool rangeNumbersReadable(Session& s, const Answer& answer) {
    for (const char* label : {"Minimum Azimuth", "Maximum Azimuth", "min_az", "max_az"}) {
        for (const AnswerLine& line : answer.lines) {
            if (line.label != label || checkedNumber(line.value)) continue;
            s.problem = "an azimuth range that is not a number (" + line.label + " '" + line.value.substr(0, 32) + "')";
            return false;
        }
    }
    return true;
}

// Each bound is taken on its own, the long label before the short one: an answer with nothing but
// max_az 450 gives 0..450. The range is stored only after the bounds have passed, so a refused
// answer leaves s.range as it was.
bool takeRange(Session& s, const Answer& answer) {
    if (!rangeNumbersReadable(s, answer)) return false;
    const std::optional<double> low = labelledNumber(answer, "Minimum Azimuth");
    const std::optional<double> high = labelledNumber(answer, "Maximum Azimuth");
    const std::optional<double> lowPlain = labelledNumber(answer, "min_az");
    const std::optional<double> highPlain = labelledNumber(answer, "max_az");
    AzimuthRange range;  // a rotator that does not say turns 0..360
    if (low || lowPlain) range.minimum = low ? *low : *lowPlain;
    if (high || highPlain) range.maximum = high ? *high : *highPlain;
    if (range.maximum < range.minimum) {
        s.problem = "an azimuth range whose maximum is below its minimum";
        return false;
    }
    s.range = range;
    std::optional<double> lowEl = labelledNumber(answer, "Minimum Elevation");
    std::optional<double> highEl = labelledNumber(answer, "Maximum Elevation");
    if (!lowEl) lowEl = labelledNumber(answer, "min_el");
    if (!highEl) highEl = labelledNumber(answer, "max_el");
    // The elevation is the value nearest 0 that the limits allow: 15..90 gives 15, and -20..-5
    // gives -5. An upper limit below the lower one is passed over.
    s.elevation = 0;
    if (lowEl && s.elevation < *lowEl) s.elevation = *lowEl;
    if (highEl && s.elevation > *highEl && (!lowEl || *highEl >= *lowEl)) s.elevation = *highEl;
    return true;
}

bool takePosition(Session& s, const Answer& answer, Duration now) {
    std::optional<double> azimuth = labelledNumber(answer, "Azimuth");
    if (!azimuth && !answer.lines.empty() && answer.lines.front().label.empty()) {
        azimuth = checkedNumber(answer.lines.front().value);  // a daemon that answers unlabelled
    }
    if (!azimuth) {
        s.problem = "a position without a readable azimuth";
        return false;
    }
    // Each reading is compared with the one before it. From 100.0 to 100.04 counts as standing
    // still, while 100.2 renews lastMove and so puts off the stall.
    if (!s.present || std::fabs(*azimuth - *s.present) > 0.05) s.lastMove = now;
    s.present = azimuth;
    return true;
}

// Takes the answer to the oldest command still open. The order of the checks matters: a stop comes
// first, then an error code, then the contents, and a restart only after those, so that a range
// just read is kept for the new target.
void handle(Session& s, const Answer& answer, Duration now) {
    s.awaiting = false;
    if (s.phase == Phase::stopping && s.answerBeforeStop) {
        s.answerBeforeStop = false;
        s.awaiting = true;  // still for the stop's answer
        // The overtaken answer may still hold a position, which gives the closing message a
        // fresher figure. Its error code is ignored, as the move is being given up anyway.
        if (const std::optional<double> azimuth = labelledNumber(answer, "Azimuth")) s.present = azimuth;
        return;
    }
    if (s.phase == Phase::stopping) {
        s.stopCode = answer.code;
        if (!s.restartAfterAnswer) return finish(s, s.stopReason.value_or(Outcome::interrupted));
        // A new target came while the stop was under way, so the session goes on with that one
        // instead of finishing with the stop's reason.
        s.restartAfterAnswer = false;
        s.stopReason.reset();
        begin(s, now);
        return;
    }
    if (answer.code != 0) {
        if (s.restartAfterAnswer && s.phase != Phase::readingRange) {
            // The refused command served the old target, so its error is dropped. A refused range
            // request does end the pointing, since the new target needs the range just as much.
            s.restartAfterAnswer = false;
            begin(s, now);
            return;
        }
        s.code = answer.code;
        finish(s, Outcome::refused);
        return;
    }
    switch (s.phase) {
        case Phase::readingRange:
            if (!takeRange(s, answer)) return finish(s, Outcome::unreadable);
            break;
        case Phase::readingPosition:
        case Phase::following:
            if (!takePosition(s, answer, now)) return finish(s, Outcome::unreadable);
            break;
        default: break;
    }
    if (s.restartAfterAnswer) {
        // The plan for the old target is skipped here; begin() reads the position again for the
        // new one.
        s.restartAfterAnswer = false;
        begin(s, now);
        return;
    }
    switch (s.phase) {
        case Phase::readingRange:
            s.phase = Phase::readingPosition;
            send(s, positionCommand(), now);
            break;
        case Phase::readingPosition: {
            // Both optionals hold a value here: takePosition() has just set present, and this
            // phase is entered only once the range is known.
            s.plan = planMove(s.target, *s.range, *s.present, s.station);
            if (s.plan.kind == PlanKind::outOfRange) return finish(s, Outcome::outOfRange);
            if (s.plan.kind == PlanKind::avoided) return finish(s, Outcome::avoided);
            if (s.plan.kind == PlanKind::stay) return finish(s, Outcome::stayed);
            s.commanded = s.plan.command;
            s.commandSent = true;
            s.phase = Phase::settingTarget;
            send(s, setPositionCommand(s.commanded, s.elevation), now);
            break;
        }
        case Phase::settingTarget:
            s.phase = Phase::following;
            // Restarts the stall clock, or the wait for this answer would count as time without
            // movement.
            s.lastMove = now;
            s.nextPoll = now;  // the first reading at once
            // Nothing is awaited now, so this sends the first poll, or the stop if the time limit
            // has passed.
            advance(s, now);
            break;
        case Phase::following:
            // Both are rotator values, so 0 and 360 are a full turn apart here. Closeness is
            // tested before the stall, so an antenna at rest near its target has reached it rather
            // than stalled.
            if (std::fabs(*s.present - s.commanded) <= s.limits.closeEnough) return finish(s, Outcome::reached);
            if (now - s.lastMove >= s.limits.stallTime) return finish(s, Outcome::stalled);
            // The pause runs from the answer, so a slow daemon is polled less often.
            s.nextPoll = now + s.limits.pollEvery;
            advance(s, now);
            break;
        default: break;
    }
}

std::string degrees(double value) {
    char text[32];
    // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as -0.0.
    std::snprintf(text, sizeof text, "%.1f\u00B0", value + 0.0);
    return text;
}

// What became of S: only a stop the daemon confirmed is told as done.
std::string stopText(const Session& s) {
    if (!s.stopCode) return "the stop was not answered";
    if (*s.stopCode != 0)
        return "the rotator refused to stop: RPRT " + std::to_string(*s.stopCode) + " (" + errorMeaning(*s.stopCode) +
               ")";
    return "stopped";
}

std::string rangeText(const Session& s) {
    if (!s.range) return "";
    char range[96];
    std::snprintf(range, sizeof range, "%.1f..%.1f", s.range->minimum + 0.0, s.range->maximum + 0.0);
    return range;
}

// How the target was reached, when it was not the plain way.
std::string planText(const Session& s) {
    std::string text;
    if (s.plan.reversed) text += "; the antenna's back end towards " + degrees(s.target);
    if (s.plan.otherWay && s.plan.barring)
        text += "; the other way round, as the nearer way crosses the no-go sector " + sectorText(*s.plan.barring);
    return text;
}

}  // namespace

std::string dumpStateCommand() { return "+\\dump_state\n"; }
std::string positionCommand() { return "+p\n"; }
std::string stopCommand() { return "+S\n"; }

// The value goes out to a tenth, 260.66 as 260.7, while s.commanded stays unrounded. That gap of
// at most 0.05 is small beside the default closeEnough of 1.0.
std::string setPositionCommand(double azimuth, double elevation) {
    char text[64];
    std::snprintf(text, sizeof text, "+P %.1f %.1f\n", azimuth + 0.0, elevation + 0.0);
    return text;
}

void startPointing(Session& s, double azimuth, Duration now) {
    s.target = compassAzimuth(std::round(azimuth * 10.0) / 10.0);
    s.target = compassAzimuth(s.target);  // 359.96 rounds to 360.0, which is north
    s.outcome = Outcome::none;
    s.plan = MovePlan{};
    s.commandSent = false;
    s.code = 0;
    s.problem.clear();
    // During a stop the reason is kept, because advance() still needs it if S is never answered.
    if (s.phase != Phase::stopping) s.stopReason.reset();
    s.started = now;
    if (s.awaiting) {
        // The answer stays due when it was: a daemon that does not answer
        // is told as such, however often new targets come.
        if (s.phase == Phase::following) s.phase = Phase::readingPosition;
        // No command goes out yet, or its answer could be confused with the one still due.
        // handle() starts over once that one is in.
        s.restartAfterAnswer = true;
        return;
    }
    begin(s, now);
}

void receive(Session& s, std::string_view bytes, Duration now) {
    if (s.phase == Phase::finished && !s.awaiting) return;
    s.incoming += bytes;
    // Bytes nobody asked for (between two polls) are held only up to what
    // one answer may be.
    if (s.incoming.size() > maxLineLength * maxAnswerLines) {
        s.problem = "more bytes than an answer may have";
        return finish(s, Outcome::unreadable);
    }
    // handle() may send the next command and set awaiting again, in which case the loop goes on
    // with the bytes left over. An incomplete answer stays in incoming for the next call.
    while (s.awaiting) {
        const ReadResult read = readAnswer(s.incoming);
        if (read.status == ReadStatus::incomplete) return;
        if (read.status == ReadStatus::unreadable) {
            s.problem = read.problem;
            return finish(s, Outcome::unreadable);
        }
        s.incoming.erase(0, read.consumed);
        handle(s, read.answer, now);
    }
}

// A call before anything is due changes nothing, so callers may wake early.
void advance(Session& s, Duration now) {
    if (s.phase == Phase::finished) return;
    if (s.awaiting) {
        if (now < s.answerDue) return;
        if (s.phase == Phase::stopping) return finish(s, s.stopReason.value_or(Outcome::interrupted));
        // A daemon that stopped answering is not asked to stop either; one
        // that answers slowly while it turns is.
        if (s.phase == Phase::following && now >= s.started + s.limits.timeLimit)
            return stop(s, Outcome::timedOut, now);
        return finish(s, Outcome::noAnswer);
    }
    if (s.phase != Phase::following) return;
    if (now >= s.started + s.limits.timeLimit) return stop(s, Outcome::timedOut, now);
    if (now >= s.nextPoll) send(s, positionCommand(), now);
}

// Follows the tests in advance(). While an answer is awaited only its deadline counts, as no poll
// goes out before it and send() has already cut it to the time limit.
std::optional<Duration> wakeTime(const Session& s) {
    if (s.phase == Phase::finished) return std::nullopt;
    if (s.awaiting) return s.answerDue;
    if (s.phase == Phase::following) return std::min(s.nextPoll, s.started + s.limits.timeLimit);
    return std::nullopt;
}

// A stop already under way is left alone: its first reason stands and S is not sent twice.
void interrupt(Session& s, Duration now) {
    if (s.phase == Phase::finished || s.phase == Phase::stopping) return;
    stop(s, Outcome::interrupted, now);
}

void connectionLost(Session& s) {
    if (s.phase == Phase::finished) return;
    finish(s, Outcome::lost);
}

std::optional<double> presentCompass(const Session& s) {
    if (!s.present) return std::nullopt;
    return antennaDirection(*s.present, s.station);
}

// Once P has gone out, the target shown is the rotator value sent; before that it is the compass
// azimuth. Reached and stayed read the position unchecked, since handle() gives those outcomes
// only after takePosition() has succeeded.
std::string outcomeText(const Session& s) {
    const std::string where = s.present ? " at " + degrees(*s.present) : "";
    const std::string target = degrees(s.commandSent ? s.commanded : s.target);
    switch (s.outcome) {
        case Outcome::none: return "pointing";
        case Outcome::reached: return "reached " + degrees(*s.present) + " (target " + target + ")" + planText(s);
        case Outcome::stayed:
            return "not moved: the antenna points at " + degrees(*presentCompass(s)) + ", within " +
                   degrees(s.station.tolerance) + " of " + degrees(s.target) +
                   (s.plan.reversed ? " (its back end)" : "");
        case Outcome::avoided:
            return "not moved: every way to " + degrees(s.target) + " in the rotator's range " + rangeText(s) +
                   " ends in or crosses the no-go sector " + (s.plan.barring ? sectorText(*s.plan.barring) : "");
        case Outcome::outOfRange:
            return "azimuth " + degrees(s.target) + " is outside the rotator's range " + rangeText(s);
        case Outcome::refused:
            return "the rotator refused: RPRT " + std::to_string(s.code) + " (" + errorMeaning(s.code) + ")";
        case Outcome::stalled: return "the rotator stopped short" + where + " (target " + target + ")";
        case Outcome::timedOut: return "time limit reached" + where + " (target " + target + "); " + stopText(s);
        case Outcome::noAnswer: return "the rotator did not answer in time";
        case Outcome::unreadable: return "cannot read the rotator's answer: " + s.problem;
        case Outcome::interrupted: return "interrupted" + where + " (target " + target + "); " + stopText(s);
        case Outcome::lost: return "connection to the rotator lost" + where;
    }
    return "";
}

}  // namespace rotator
