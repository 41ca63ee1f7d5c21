// --rotate with a callsign: the real rotctld turns to the azimuth of the
// call's entity.
#include <gtest/gtest.h>

#include <string>

#include "fake_io.hpp"
#include "tests/rotator/peers.hpp"

namespace {

TEST(QthcalcRotateToACall, TheRotatorTurnsToTheEntity) {
    rotator_test::RealDaemon daemon("-180", "180");
    qthcalc_test::FakeStreams s;
    EXPECT_EQ(s.run({"--rotate=" + daemon.address(), "JO22AA", "EA8/DL1ABC"}), 0) << s.error;
    EXPECT_NE(s.output.find("Azimut Proprio            219.7\u00B0/ 39.7\u00B0\n"), std::string::npos) << s.output;
    EXPECT_NEAR(daemon.azimuth(), 219.7 - 360, 1.0);
}

}  // namespace
