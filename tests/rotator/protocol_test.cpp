// The pure protocol part: the answer reader over bytes, numbers, range
// mapping, addresses, and a pointing session driven from strings.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "rotator/answer.hpp"
#include "rotator/endpoint.hpp"
#include "rotator/range.hpp"
#include "rotator/session.hpp"

namespace {

using namespace std::chrono_literals;
using rotator::ReadStatus;

// An answer is complete once its RPRT line has ended. Before that the reader reports incomplete,
// so a half-received reading is not lost but read again when more bytes have come. Unreadable is
// kept for bytes that no further input could turn into an answer.
TEST(RotatorAnswer, ReadsOneAnswerAndRefusesWhatCannotBeOne) {
    struct Case {
        std::string bytes;
        ReadStatus status;
        int code;
        // Counts the bytes up to and including the line end after RPRT. In the second row
        // "set_pos: 500 0\n" is 15 bytes and "RPRT -1\n" is 8, so 23 are consumed and "get_pos:\n"
        // stays for the next answer. With "\r\n" both end bytes count: 7 + 2 = 9.
        std::size_t consumed;
    };
    const std::string longLine(300, 'x');
    std::string manyLines;
    // Each of the 70 lines is harmless by itself and the RPRT line behind them is well formed, so
    // the number of lines alone makes this answer unreadable.
    for (int i = 0; i < 70; ++i) manyLines += "a: 1\n";
    // The code after RPRT must be zero or negative with nothing behind it, so a missing code, 1
    // and -1x are all refused. A control byte in a value spoils the whole answer, even when a good
    // "RPRT 0" follows.
    const Case cases[] = {
        {"get_pos:\nAzimuth: 12.30\nElevation: 0.00\nRPRT 0\n", ReadStatus::complete, 0, 47},
        {"set_pos: 500 0\nRPRT -1\nget_pos:\n", ReadStatus::complete, -1, 23},
        {"RPRT -9\r\n", ReadStatus::complete, -9, 9},
        {"get_pos:\nAzimuth: 12.3", ReadStatus::incomplete, 0, 0},
        {"", ReadStatus::incomplete, 0, 0},
        {longLine + "\nRPRT 0\n", ReadStatus::unreadable, 0, 0},
        {longLine, ReadStatus::unreadable, 0, 0},  // no line end yet, already too long
        {"Azimuth: \x1b]2;pwned\a\nRPRT 0\n", ReadStatus::unreadable, 0, 0},
        {"RPRT\n", ReadStatus::unreadable, 0, 0},
        {"RPRT 1\n", ReadStatus::unreadable, 0, 0},
        {"RPRT -1x\n", ReadStatus::unreadable, 0, 0},
        {manyLines + "RPRT 0\n", ReadStatus::unreadable, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 40));
        const rotator::ReadResult read = rotator::readAnswer(c.bytes);
        EXPECT_EQ(read.status, c.status);
        // Code and consumed mean something only for a complete answer; the zeros in the other rows
        // are fillers and are not compared.
        if (c.status == ReadStatus::complete) {
            EXPECT_EQ(read.answer.code, c.code);
            EXPECT_EQ(read.consumed, c.consumed);
        }
        if (c.status == ReadStatus::unreadable) {
            EXPECT_FALSE(read.problem.empty());
        }
    }
}

TEST(RotatorAnswer, LabelsAndCheckedNumbers) {
    // Labels come in two forms here, "name: value" and "name=value", and the same lookup reads
    // both. The answer as a whole is complete although three of its values are no usable numbers:
    // each value is judged when it is asked for, not while the lines are split.
    const rotator::ReadResult read = rotator::readAnswer(
        "dump_state:\nMinimum Azimuth: -180.000000\nmin_az=0\nmax_az=1e400\n"
        "Azimuth: nan\nElevation: 12abc\nRPRT 0\n");
    ASSERT_EQ(read.status, ReadStatus::complete);
    EXPECT_EQ(rotator::labelledNumber(read.answer, "Minimum Azimuth"), -180.0);
    EXPECT_EQ(rotator::labelledNumber(read.answer, "min_az"), 0.0);
    EXPECT_EQ(rotator::labelledNumber(read.answer, "max_az"), std::nullopt);     // out of range
    EXPECT_EQ(rotator::labelledNumber(read.answer, "Azimuth"), std::nullopt);    // not finite
    EXPECT_EQ(rotator::labelledNumber(read.answer, "Elevation"), std::nullopt);  // trailing text
    // An absent label gives the same empty result as a value that cannot be read. A caller that
    // must tell the two apart, as the session does for range bounds, needs more than this return
    // value.
    EXPECT_EQ(rotator::labelledNumber(read.answer, "Maximum Azimuth"), std::nullopt);
    EXPECT_EQ(rotator::checkedNumber(" 2000000 "), std::nullopt);
    EXPECT_EQ(rotator::checkedNumber("-0.0"), 0.0);
    // -0.0 and 0.0 compare equal, so the line before would pass with the sign kept. Only signbit
    // shows that it was dropped, which keeps a "-0.0" out of text made from the number.
    EXPECT_FALSE(std::signbit(*rotator::checkedNumber("-0.0")));
    EXPECT_EQ(rotator::errorMeaning(-1), "invalid parameter");
    EXPECT_EQ(rotator::errorMeaning(-99), "unknown error");
}

// A bearing may have several values in a range, each 360 apart, and the one nearest the present
// position wins. For 80.7 in 0..450 the choices are 80.7 and 440.7: from 400 they are 319.3 and
// 40.7 away, so 440.7 is taken; from 100 they are 19.3 and 340.7 away, so 80.7 is.
TEST(RotatorRange, CommandValueInsideTheRangeNearestThePresentPosition) {
    struct Case {
        double azimuth, minimum, maximum, present;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {260.7, 0, 360, 0, 260.7},          {260.7, -180, 180, 0, 260.7 - 360},
        {80.7, -180, 180, 0, 80.7},         {180.0, -180, 180, 0, 180.0},  // both ends: the nearer
        {180.0, -180, 180, -170, -180.0},   {260.7, 0, 450, 0, 260.7},
        {80.7, 0, 450, 400, 440.7},  // the overlap, from the side of the present position
        {80.7, 0, 450, 100, 80.7},          {260.7, -180, 450, 0, 260.7 - 360},
        {260.7, -180, 450, 200, 260.7},     {0.0, 0, 360, 350, 360.0},
        {260.7, 0, 180, 0, std::nullopt},    // a half-turn rotator cannot reach the west
        {359.995, 0, 359.99, 300, 359.995},  // a hundredth of slack at the ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.azimuth << " in " << c.minimum << ".." << c.maximum << " from "
                                        << c.present);
        const std::optional<double> value = rotator::commandAzimuth(c.azimuth, {c.minimum, c.maximum}, c.present);
        // Must be the fatal check: the comparison below dereferences the expected value too, which
        // is only allowed when both sides hold one.
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (value) {
            EXPECT_NEAR(*value, *c.expected, 1e-9);
        }
    }
    // The expected values are written as the same sums the code has to make, because these checks
    // are exact and 360 - 99.3 need not equal the literal 260.7 to the last bit. A full turn comes
    // back as 0, so the result stays below 360.
    EXPECT_EQ(rotator::compassAzimuth(-99.3), 360 - 99.3);
    EXPECT_EQ(rotator::compassAzimuth(440.7), 440.7 - 360);
    EXPECT_EQ(rotator::compassAzimuth(360.0), 0.0);
}

TEST(RotatorEndpoint, AddressesAndRefusals) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        const char* port;
    };
    // A missing host becomes localhost and a missing port 4533, each on its own. An IPv6 address
    // needs brackets, since in a bare "::1" the last colon could as well begin a port. Ports run
    // from 1 to 65535, and a leading dash, a space or a semicolon in the host is refused.
    const Case cases[] = {
        {"", true, "localhost", "4533"},
        {"shack.example.org", true, "shack.example.org", "4533"},
        {"192.168.1.20:4534", true, "192.168.1.20", "4534"},
        {":4600", true, "localhost", "4600"},
        {"[::1]:4533", true, "::1", "4533"},
        {"[fe80::1]", true, "fe80::1", "4533"},
        {"host:0", false, "", ""},
        {"host:65536", false, "", ""},
        {"host:", false, "", ""},
        {"host:45x", false, "", ""},
        {"::1", false, "", ""},
        {"[::1", false, "", ""},
        {"[::1]x", false, "", ""},
        {"-oProxyCommand=x", false, "", ""},
        {"host name", false, "", ""},
        {"host;rm", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const rotator::ParsedEndpoint parsed = rotator::parseEndpoint(c.text);
        EXPECT_EQ(parsed.ok, c.ok) << parsed.error;
        // A refusal must carry a reason, and its endpoint is not looked at: the empty host and
        // port in those rows are fillers.
        if (!c.ok) {
            EXPECT_FALSE(parsed.error.empty());
            continue;
        }
        EXPECT_EQ(parsed.endpoint.host, c.host);
        EXPECT_EQ(parsed.endpoint.port, c.port);
    }
    // The brackets have to come back in the text, otherwise the parser would refuse what this
    // function wrote.
    EXPECT_EQ(rotator::endpointText({"::1", "4533"}), "[::1]:4533");
}

// A session driven as the link would: what it sends, taken line by line.
struct Conversation {
    rotator::Session session;
    // Time is whatever the test says. It starts at zero and moves only in wait, so time limits are
    // checked to the millisecond without sleeping.
    rotator::Duration now{};

    // Hands over what was queued since the last call and empties it. An empty result therefore
    // means that nothing new went out in between, which several tests rely on.
    std::string sent() {
        std::string out = session.outgoing;
        session.outgoing.clear();
        return out;
    }
    void answer(const std::string& bytes) { rotator::receive(session, bytes, now); }
    // Moves the clock in one step and calls advance once, however long the wait is; the session
    // sees no moments in between.
    void wait(rotator::Duration length) {
        now += length;
        rotator::advance(session, now);
    }
};

std::string position(const char* azimuth);

// A 0..360 rotator told to turn to 90 degrees: P answered, the first reading due.
void pointedAtNinety(Conversation& c, rotator::Duration timeLimit = std::chrono::seconds(120)) {
    // The limit and the range are set before the pointing starts. With a range already known the
    // session skips dump_state and begins with "+p", so two answers are enough to get it
    // following. Nothing is taken from the outgoing text: a caller that wants to see only later
    // commands must call sent() first.
    c.session.limits.timeLimit = timeLimit;
    c.session.range = rotator::AzimuthRange{0, 360};
    rotator::startPointing(c.session, 90, c.now);
    c.answer(position("0.0"));
    c.answer("RPRT 0\n");
}

const char* const rangeAnswer =
    "dump_state:\nMinimum Azimuth: -180.000000\nMaximum Azimuth: 180.000000\n"
    "Minimum Elevation: 0.000000\nMaximum Elevation: 90.000000\ndone\nRPRT 0\n";

std::string position(const char* azimuth) {
    return std::string("get_pos:\nAzimuth: ") + azimuth + "\nElevation: 0.00\nRPRT 0\n";
}

TEST(RotatorSession, PointsFollowsAndEndsWithinADegree) {
    Conversation c;
    // 260.69999 lies outside -180..180, so 360 is taken off, and the command is written with one
    // decimal: -99.30001 goes out as -99.3.
    rotator::startPointing(c.session, 260.69999, c.now);
    EXPECT_EQ(c.sent(), "+\\dump_state\n");
    c.answer(rangeAnswer);
    EXPECT_EQ(c.sent(), "+p\n");
    c.answer(position("0.00"));
    EXPECT_EQ(c.sent(), "+P -99.3 0.0\n");
    c.answer("set_pos: -99.3 0.0\nRPRT 0\n");
    EXPECT_EQ(c.sent(), "+p\n");  // the first reading at once
    c.answer(position("-7.80"));
    // -7.8 is still 91.5 degrees short, so the session goes on, but the next reading waits for the
    // poll interval and is sent by advance, not by the answer.
    EXPECT_EQ(c.sent(), "");
    c.wait(500ms);
    EXPECT_EQ(c.sent(), "+p\n");
    c.answer(position("-98.50"));
    // -98.5 is 0.8 degrees from the target, within the one degree that counts as reached. A
    // finished session has no wake time, so a caller's loop has nothing left to wait for.
    EXPECT_EQ(c.session.outcome, rotator::Outcome::reached);
    EXPECT_EQ(rotator::outcomeText(c.session), "reached -98.5\u00B0 (target -99.3\u00B0)");
    EXPECT_EQ(rotator::wakeTime(c.session), std::nullopt);

    // The next pointing on the same connection reads no range again.
    rotator::startPointing(c.session, 10.0, c.now);
    EXPECT_EQ(c.sent(), "+p\n");
}

TEST(RotatorSession, StopConditions) {
    // Stopped short: the position does not change for the stall time.
    Conversation stalled;
    pointedAtNinety(stalled);
    // Eight rounds of 500 ms give the stall time at most 4 s to run out. The bound also ends the
    // loop when the session never stalls, so that the test fails and does not hang.
    for (int i = 0; i < 8 && stalled.session.outcome == rotator::Outcome::none; ++i) {
        stalled.sent();
        stalled.answer(position("40.0"));
        stalled.wait(500ms);
    }
    EXPECT_EQ(stalled.session.outcome, rotator::Outcome::stalled);
    EXPECT_EQ(rotator::outcomeText(stalled.session), "the rotator stopped short at 40.0\u00B0 (target 90.0\u00B0)");

    // The time limit sends S and ends once it is answered.
    Conversation slow;
    pointedAtNinety(slow, 2s);
    double at = 0;
    while (slow.session.phase == rotator::Phase::following) {
        slow.sent();
        // Three degrees a round keep the position changing, so the stall rule cannot fire first.
        // After four rounds, 2 s, it stands at 12, still far from 90, and only the time limit can
        // end the following.
        at += 3;
        slow.answer(position(std::to_string(at).c_str()));
        slow.wait(500ms);
    }
    EXPECT_EQ(slow.sent(), "+S\n");
    EXPECT_EQ(slow.session.outcome, rotator::Outcome::none);
    slow.answer("stop:\nRPRT 0\n");
    EXPECT_EQ(slow.session.outcome, rotator::Outcome::timedOut);

    // No answer at all within the answer time.
    Conversation silent;
    rotator::startPointing(silent.session, 90, silent.now);
    // The two waits bracket the answer time: 4.9 s after the command is still in time, 5.1 s is
    // too late.
    silent.wait(4900ms);
    EXPECT_EQ(silent.session.outcome, rotator::Outcome::none);
    silent.wait(200ms);
    EXPECT_EQ(silent.session.outcome, rotator::Outcome::noAnswer);
}

TEST(RotatorSession, RefusalsAndUnreadableAnswersAreNamed) {
    struct Case {
        const char* rangeReply;
        const char* positionReply;
        const char* setReply;
        rotator::Outcome outcome;
        const char* text;
    };
    const Case cases[] = {
        {rangeAnswer, "get_pos:\nAzimuth: 0\nRPRT 0\n", "set_pos:\nRPRT -1\n", rotator::Outcome::refused,
         "the rotator refused: RPRT -1 (invalid parameter)"},
        {"Minimum Azimuth: 0\nMaximum Azimuth: 180\nRPRT 0\n", "Azimuth: 0\nRPRT 0\n", "", rotator::Outcome::outOfRange,
         "azimuth 260.7\u00B0 is outside the rotator's range 0.0..180.0"},
        {"Minimum Azimuth: 90\nMaximum Azimuth: -90\nRPRT 0\n", "", "", rotator::Outcome::unreadable,
         "cannot read the rotator's answer: an azimuth range whose maximum is below its minimum"},
        // A bound that is there but no number is refused, not taken as unsaid.
        {"Minimum Azimuth: nan\nMaximum Azimuth: inf\nRPRT 0\n", "", "", rotator::Outcome::unreadable,
         "cannot read the rotator's answer: an azimuth range that is not a number (Minimum Azimuth 'nan')"},
        {"Minimum Azimuth: -1e308\nMaximum Azimuth: 1e308\nRPRT 0\n", "", "", rotator::Outcome::unreadable,
         "cannot read the rotator's answer: an azimuth range that is not a number (Minimum Azimuth '-1e308')"},
        {"min_az=0\nmax_az=inf\nRPRT 0\n", "", "", rotator::Outcome::unreadable,
         "cannot read the rotator's answer: an azimuth range that is not a number (max_az 'inf')"},
        {rangeAnswer, "Azimuth: north\nRPRT 0\n", "", rotator::Outcome::unreadable,
         "cannot read the rotator's answer: a position without a readable azimuth"},
        {"RPRT -11\n", "", "", rotator::Outcome::refused, "the rotator refused: RPRT -11 (function not available)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Conversation talk;
        rotator::startPointing(talk.session, 260.7, talk.now);
        for (const char* reply : {c.rangeReply, c.positionReply, c.setReply}) {
            // Rows that end early leave their later replies empty. Stopping at the finished phase
            // keeps those from being fed to a session that no longer asks.
            if (talk.session.phase == rotator::Phase::finished) break;
            talk.answer(reply);
        }
        EXPECT_EQ(talk.session.outcome, c.outcome);
        EXPECT_EQ(rotator::outcomeText(talk.session), c.text);
        if (c.outcome == rotator::Outcome::unreadable) {
            // sent() was not called before, so this text holds every command of the conversation.
            // "P " with its space matches only the command to turn, since a position request is
            // "+p" and a line end.
            EXPECT_EQ(talk.sent().find("P "), std::string::npos);  // never moved
        }
    }
}

TEST(RotatorSession, ANewTargetWhileAnAnswerIsAwaitedWaitsForIt) {
    Conversation c;
    c.session.range = rotator::AzimuthRange{0, 360};
    rotator::startPointing(c.session, 90, c.now);
    EXPECT_EQ(c.sent(), "+p\n");
    c.answer(position("0.0"));
    EXPECT_EQ(c.sent(), "+P 90.0 0.0\n");
    // A bare "RPRT 0" does not say which command it answers, so the new target is held until P has
    // its own. Then the position is read afresh before the next P, as the rotator may already have
    // moved.
    rotator::startPointing(c.session, 200, c.now);  // P not answered yet: nothing new goes out
    EXPECT_EQ(c.sent(), "");
    c.answer("RPRT 0\n");
    EXPECT_EQ(c.sent(), "+p\n");
    c.answer(position("5.0"));
    EXPECT_EQ(c.sent(), "+P 200.0 0.0\n");
}

// A daemon that never answers is found out in the answer time even when
// new targets keep coming (results shown faster than that).
TEST(RotatorSession, NewTargetsDoNotPutOffAnAnswerAlreadyDue) {
    Conversation c;
    rotator::startPointing(c.session, 90, c.now);
    EXPECT_EQ(c.sent(), "+\\dump_state\n");
    // The command waits since 0 s, and new targets come at 1, 2, 3 and 4 s. If each restarted the
    // answer time it would run to 9 s; the session must give up at 5 s.
    for (int i = 1; i <= 4; ++i) {
        c.wait(1s);
        rotator::startPointing(c.session, 90 + i, c.now);
    }
    EXPECT_EQ(c.sent(), "");
    c.wait(1s);
    EXPECT_EQ(c.session.outcome, rotator::Outcome::noAnswer);
    EXPECT_EQ(c.session.target, 94.0);  // told for the last target
}

TEST(RotatorSession, BytesBetweenPollsAreBounded) {
    Conversation c;
    pointedAtNinety(c);
    c.answer(position("1.0"));  // the first reading
    // The reading has been answered here, so the session awaits nothing. The flood below then
    // tests bytes that come unasked, between two polls.
    ASSERT_EQ(c.session.phase, rotator::Phase::following);
    for (int i = 0; i < 200 && c.session.phase != rotator::Phase::finished; ++i) c.answer(std::string(200, 'x') + "\n");
    EXPECT_EQ(c.session.outcome, rotator::Outcome::unreadable);
    // Each chunk is 200 bytes and a line end. The size can be checked only after a chunk has been
    // added, so the buffer may pass the limit by one chunk of 201 bytes, but no further.
    EXPECT_LE(c.session.incoming.size(), rotator::maxLineLength * rotator::maxAnswerLines + 201);
}

// "stopped" only when the daemon said so: a rotator without a stop
// (RPRT -11) or a stop that is not answered keeps turning, and the answer
// to a reading still on its way is not the stop's.
TEST(RotatorSession, AStopIsToldStoppedOnlyWhenItWasDone) {
    Conversation refused;
    pointedAtNinety(refused);
    refused.sent();
    // Stop does not wait for the outstanding "+p", so two answers are now due, the reading's
    // first. That one also ends in "RPRT 0"; counted as the stop's it would report a stop that
    // nobody confirmed.
    rotator::interrupt(refused.session, refused.now);
    EXPECT_EQ(refused.sent(), "+S\n");
    refused.answer(position("3.0"));  // the reading's answer
    EXPECT_EQ(refused.session.outcome, rotator::Outcome::none);
    refused.answer("stop:\nRPRT -11\n");
    EXPECT_EQ(refused.session.outcome, rotator::Outcome::interrupted);
    EXPECT_EQ(
        rotator::outcomeText(refused.session),
        "interrupted at 3.0\u00B0 (target 90.0\u00B0); the rotator refused to stop: RPRT -11 (function not available)");

    Conversation unanswered;
    pointedAtNinety(unanswered, 2s);
    unanswered.sent();
    unanswered.answer(position("1.0"));
    unanswered.wait(2s);
    EXPECT_EQ(unanswered.sent(), "+S\n");
    // The missing answer to the stop does not replace the outcome: it stays timedOut, the reason
    // for stopping, and only the text adds that the stop was not answered.
    unanswered.wait(5s);
    EXPECT_EQ(unanswered.session.outcome, rotator::Outcome::timedOut);
    EXPECT_EQ(rotator::outcomeText(unanswered.session),
              "time limit reached at 1.0\u00B0 (target 90.0\u00B0); the stop was not answered");
}

TEST(RotatorSession, InterruptSendsStop) {
    Conversation c;
    pointedAtNinety(c);
    c.sent();
    rotator::interrupt(c.session, c.now);
    EXPECT_EQ(c.sent(), "+S\n");
    c.answer(position("3.0"));  // the poll's late answer is not the stop's
    c.answer("stop:\nRPRT 0\n");
    EXPECT_EQ(c.session.outcome, rotator::Outcome::interrupted);
    EXPECT_EQ(rotator::outcomeText(c.session), "interrupted at 3.0\u00B0 (target 90.0\u00B0); stopped");
}

}  // namespace
