// qthcalc --rotate with the station's settings: the position commanded,
// against the real rotctld (Hamlib's dummy rotator, which goes where it is
// told) for short moves, and a recording fake for the ranges and starting
// points the dummy cannot be put at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_io.hpp"
#include "tests/rotator/peers.hpp"

namespace {

using qthcalc_test::FakeStreams;
using rotator_test::FakeDaemon;
using rotator_test::RealDaemon;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Own JO22AA: JO13VA lies at 351.4 degrees, JO23EA at 11.3, JO22LX at 29.8,
// JO13WM at 356.2, KO22AA at 82.1.
struct Case {
    const char* what;
    const char* minimum;
    const char* maximum;
    std::vector<std::string> args;
    int status;
    // For a case that must not move the rotator, this is the position it starts from, 0.
    double commanded;     // where the rotator ends; for the fake, the +P value
    const char* message;  // a part of standard error
};

// qthcalc --rotate=ADDRESS with the case's arguments ends with the case's
// status and message.
void expectRun(const std::string& address, const Case& c) {
    FakeStreams s;
    const std::string option = "--rotate=" + address;
    // The views point into option and into the strings of the case, so both have to outlive the
    // run. That is why option is a named variable and not a temporary.
    std::vector<std::string_view> args = {option};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(s.run(args), c.status) << s.error;
    EXPECT_TRUE(contains(s.error, c.message)) << s.error;
}

TEST(QthcalcRotateSettingsRealDaemon, TheCommandedPosition) {
    // The azimuth 351.4 is reached as 351.4 - 360 = -8.6, and with an offset of 20 the rotator
    // goes to 29.8 - 20 = 9.8. The long path to JO23EA points at 191.3, so the back end covers it
    // with the rotator at 11.3. The difference from 0 to 356.2 is counted across north, 3.8
    // degrees, which is within 5. In the last case the way round would end at 11.3 - 360 = -348.7,
    // outside the range, so the rotator stays at 0.
    const Case cases[] = {
        {"-180..180 turns to the west through 0", "-180", "180", {"JO22AA", "JO13VA"}, 0, -8.6, "reached"},
        {"the offset", "-180", "180", {"--rotator-offset=20", "JO22AA", "JO22LX"}, 0, 9.8, "reached"},
        {"a two-way antenna turns its back end",
         "-180",
         "180",
         {"--bidirectional", "--long-path", "JO22AA", "JO23EA"},
         0,
         11.3,
         "the antenna's back end towards 191.3"},
        {"within the tolerance",
         "-180",
         "180",
         {"--tolerance=5", "JO22AA", "JO13WM"},
         0,
         0,
         "not moved: the antenna points at 0.0\u00B0, within 5.0\u00B0 of 356.2\u00B0"},
        {"the default tolerance: 358.6 with the antenna at 0", "-180", "180", {"JO22AA", "JO13XX"}, 0, 0, "not moved"},
        {"a no-go sector with no way round",
         "-180",
         "180",
         {"--avoid=5-8", "JO22AA", "JO23EA"},
         1,
         0,
         "not moved: every way to 11.3\u00B0 in the rotator's range -180.0..180.0 ends in or crosses the no-go sector "
         "5.0-8.0\u00B0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a daemon of its own, so that no case starts from the position where the
        // one before it ended.
        RealDaemon daemon(c.minimum, c.maximum);
        expectRun(daemon.address(), c);
        // The position is asked of the daemon itself, not taken from qthcalc's messages. It may
        // differ by up to a degree.
        EXPECT_NEAR(daemon.azimuth(), c.commanded, 1.0);
    }
}

TEST(QthcalcRotateSettings, TheCommandedValueOnRangesAndStarts) {
    struct FakeCase {
        Case c;
        double start;
    };
    // A range wider than a full turn offers two positions, and the nearer one to the start is
    // expected: from 400, 442.1 and not 82.1; from 420, 371.3 and not 11.3. From 340 the nearer
    // way to 371.3 crosses the sector around north, so the rotator goes down to 11.3 instead. With
    // the offset of -15, 351.4 + 15 = 366.4 passes the end of the range and becomes 6.4.
    const FakeCase cases[] = {
        {{"0..450: the overlap from above 360", "0", "450", {"JO22AA", "KO22AA"}, 0, 442.1, "reached"}, 400},
        {{"0..450: no full turn back from the overlap", "0", "450", {"JO22AA", "JO23EA"}, 0, 371.3, "reached"}, 420},
        {{"0..450: the other way round a no-go sector",
          "0",
          "450",
          {"--avoid=350-10", "JO22AA", "JO23EA"},
          0,
          11.3,
          "the other way round, as the nearer way crosses the no-go sector 350.0-10.0\u00B0"},
         340},
        {{"0..360 with a negative offset", "0", "360", {"--rotator-offset=-15", "JO22AA", "JO13VA"}, 0, 6.4, "reached"},
         0},
    };
    for (const FakeCase& f : cases) {
        const Case& c = f.c;
        SCOPED_TRACE(c.what);
        FakeDaemon daemon(rotator_test::instantRotator(c.minimum, c.maximum, f.start));
        expectRun(daemon.address(), c);
        char command[32];
        // The fake's record is compared as text, so the command must be built with one decimal,
        // just as qthcalc sends it.
        std::snprintf(command, sizeof command, "+P %.1f 0.0", c.commanded);
        const std::vector<std::string> lines = daemon.lines();
        // The command is searched among all the lines received, because qthcalc also sends the
        // daemon other requests, such as for its range and position.
        EXPECT_NE(std::find(lines.begin(), lines.end(), command), lines.end()) << command;
    }
}

// RBP_ROTATOR carries the settings; the command line's win over them, and
// a daemon named on the command line takes none of them.
TEST(QthcalcRotateSettings, TheEnvironmentsSettingsAndTheCommandLines) {
    FakeDaemon daemon(rotator_test::instantRotator("0", "360"));
    const auto commanded = [&](qthcalc::Io io, std::vector<std::string_view> args) {
        // The same daemon serves all three runs and keeps their lines, so the search for this
        // run's move starts after those already there.
        const std::size_t before = daemon.lines().size();
        EXPECT_EQ(qthcalc::runQthcalc(args, io), 0);
        const std::vector<std::string> lines = daemon.lines();
        for (std::size_t i = before; i < lines.size(); ++i)
            if (lines[i].rfind("+P ", 0) == 0) return lines[i];
        // Without any move the comparison fails with this word in the message. The explicit
        // std::string is needed because both returns of the lambda must have the same type.
        return std::string("none");
    };
    FakeStreams s;
    qthcalc::Io io = s.io();
    io.rotatorSetting = daemon.address() + ",offset=20";
    EXPECT_EQ(commanded(io, {"--rotate", "JO22AA", "JO22LX"}), "+P 9.8 0.0");
    // The command line's offset replaces the one from the environment and is not added to it: 29.8
    // - 10 = 19.8, where both together would give -0.2.
    EXPECT_EQ(commanded(io, {"--rotate", "--rotator-offset=10", "JO22AA", "JO22LX"}), "+P 19.8 0.0");
    const std::string option = "--rotate=" + daemon.address();
    // The address is the same daemon's, but as it is named on the command line the offset of 20 is
    // dropped and the plain azimuth is sent.
    EXPECT_EQ(commanded(io, {option, "JO22AA", "JO22LX"}), "+P 29.8 0.0");
}

TEST(QthcalcRotateSettings, RefusedSettings) {
    // A bad value is told with the option's name in front. The last two cases have good settings,
    // but no --rotate for them to act on.
    const qthcalc_test::RefusedCase cases[] = {
        {{"--rotate", "--rotator-offset=400", "JO22AA", "IO91WM"},
         "--rotator-offset: the offset must be a number of degrees"},
        {{"--rotate", "--tolerance", "JO22AA", "IO91WM"}, "--tolerance: the tolerance must be"},
        {{"--rotate", "--avoid=20", "JO22AA", "IO91WM"}, "--avoid: a no-go sector is FROM-TO"},
        {{"--bidirectional", "JO22AA", "IO91WM"}, "go with --rotate"},
        {{"--tolerance=3", "JO22AA", "IO91WM"}, "go with --rotate"},
    };
    for (const qthcalc_test::RefusedCase& c : cases) qthcalc_test::expectRefused(c);
    FakeStreams s;
    qthcalc::Io io = s.io();
    io.rotatorSetting = "localhost,tolerance=500";
    // A bad setting in the variable is refused with the same status as a bad option, and the
    // message quotes the variable and its whole value.
    EXPECT_EQ(qthcalc::runQthcalc({"--rotate", "JO22AA", "IO91WM"}, io), 2);
    EXPECT_TRUE(contains(s.error, "RBP_ROTATOR 'localhost,tolerance=500': the tolerance must be")) << s.error;
}

}  // namespace
