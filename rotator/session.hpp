// One pointing of the rotator, as a state machine over bytes and time: no
// socket and no clock of its own, so that qthcalc and the programs drive it
// from their own waits and the tests from strings. The conversation:
//   +\dump_state   the azimuth range (read once per connection)
//   +p             the present position
//   +P az el       the target, inside the range, nearest the present position
//   +p ...         about twice a second, until the target is reached, the
//                  rotator stops short, or the time limit passes
//   +S             on the time limit or when interrupted
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "rotator/answer.hpp"
#include "rotator/range.hpp"
#include "rotator/station.hpp"

namespace rotator {

using Duration = std::chrono::nanoseconds;

struct SessionLimits {
    Duration answerTime = std::chrono::seconds(5);  // for each answer
    Duration pollEvery = std::chrono::milliseconds(500);
    Duration stallTime = std::chrono::seconds(3);    // no movement this long: stopped
    Duration timeLimit = std::chrono::seconds(120);  // for the whole move
    double closeEnough = 1.0;                        // degrees from the target
};

enum class Phase { readingRange, readingPosition, settingTarget, following, stopping, finished };

enum class Outcome {
    none,         // still going
    reached,      // within closeEnough of the target
    outOfRange,   // no command value inside the rotator's range
    stayed,       // the antenna was within the tolerance already: nothing sent
    avoided,      // every way in range ends in or sweeps through a no-go sector
    refused,      // an RPRT error; code and its meaning in the session
    stalled,      // stopped short: the position stopped changing
    timedOut,     // the time limit passed (S was sent)
    noAnswer,     // an answer did not come in time
    unreadable,   // an answer that cannot be read
    interrupted,  // stopped on request (S was sent)
    lost,         // the connection ended
};

struct Session {
    SessionLimits limits;
    StationSettings station;  // offset, two-way antenna, tolerance, no-go sectors
    MovePlan plan;            // how the last target was to be reached
    double target = 0;        // compass azimuth, 0..360, to a tenth
    Phase phase = Phase::readingRange;
    Outcome outcome = Outcome::none;
    std::optional<AzimuthRange> range;  // kept across pointings on one connection
    std::optional<double> present;      // as last read, as the rotator counts it
    double commanded = 0;               // the value sent with P
    bool commandSent = false;           // P has gone out for this target
    int code = 0;                       // the RPRT code of a refusal
    std::string problem;                // why an answer was unreadable
    std::string outgoing;               // bytes to send
    std::string incoming;               // bytes received, not yet read
    Duration started{};
    Duration answerDue{};  // while an answer is awaited
    bool awaiting = false;
    Duration nextPoll{};
    Duration lastMove{};                // when the position last changed
    std::optional<Outcome> stopReason;  // why S was sent
    bool answerBeforeStop = false;      // S went out while another answer was on its way
    std::optional<int> stopCode;        // the RPRT code S was answered with; nothing: no answer
    double elevation = 0;               // inside the rotator's elevation range
    bool restartAfterAnswer = false;    // a new target came while an answer was awaited
};

// Begins pointing at a compass azimuth. A session that knows the range
// (the same connection) keeps it; an answer still awaited is read first.
void startPointing(Session& session, double azimuth, Duration now);
// Bytes from the daemon.
void receive(Session& session, std::string_view bytes, Duration now);
// Time-driven steps: polls, deadlines. Call when wakeTime() is reached.
void advance(Session& session, Duration now);
// The next time advance() has something to do; nothing when finished.
std::optional<Duration> wakeTime(const Session& session);
// Ctrl-C: S goes out and the session finishes once it is answered.
void interrupt(Session& session, Duration now);
// The connection ended.
void connectionLost(Session& session);

// The outcome in words, for a message: "reached 260.7°", "refused: RPRT -1
// (invalid parameter)", ...
std::string outcomeText(const Session& session);
// The antenna's compass direction at the present position (the offset
// applied), if any.
std::optional<double> presentCompass(const Session& session);

// The command texts, with the extended-response '+'.
std::string dumpStateCommand();
std::string positionCommand();
std::string setPositionCommand(double azimuth, double elevation);
std::string stopCommand();

}  // namespace rotator
