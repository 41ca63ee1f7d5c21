// The station's settings: which value goes to the rotator for a target,
// over the range conventions daemons report, and how the settings are read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rotator/station.hpp"

namespace {

using rotator::PlanKind;
using rotator::Sector;
using rotator::StationSettings;

// The defaults are a plain station: no offset, one-way antenna, 2 degrees of tolerance, no
// sectors. Rows then name only what they are about. The arguments go by position into the struct,
// so their order must follow its members.
StationSettings settings(double offset = 0, bool twoWay = false, double tolerance = 2, std::vector<Sector> avoid = {}) {
    return {offset, twoWay, tolerance, std::move(avoid)};
}

TEST(StationPlan, TheCommandedValueForEachSetting) {
    struct Case {
        const char* what;
        double azimuth;
        double minimum, maximum, present;
        StationSettings station;
        PlanKind kind;
        // For the other kinds the 0 is a filler and is not compared.
        double command;  // for a move
        // True when the back end of a two-way antenna is the one brought to the target. For 190 in
        // -180..180 from 0 the front would need -170, the back only 10.
        bool reversed = false;
        // True when a sector bars the nearer value and the farther one is used. For 20 in 0..450
        // from 340 the nearer is 380, 40 degrees up through 350-10; 20 lies 320 degrees down,
        // clear of it.
        bool otherWay = false;
    };
    // The command is the target less the offset, brought into the range: 30 - 20 = 10, and 10 - 20
    // = -10, which is 350 on 0..360. The tolerance compares antenna bearings: a reading of 10 with
    // offset 20 means the antenna is at 30, so a target of 31 is 1 away and nothing moves. A
    // difference of exactly the tolerance, 358 against 0, still stays.
    const Case cases[] = {
        // The range conventions.
        {"-180..180: the west as a negative value", 260.7, -180, 180, 0, settings(), PlanKind::move, -99.3},
        {"0..360", 260.7, 0, 360, 0, settings(), PlanKind::move, 260.7},
        {"0..450: the overlap when it is nearer", 80.7, 0, 450, 400, settings(), PlanKind::move, 440.7},
        {"0..450: not the overlap when it is not", 80.7, 0, 450, 100, settings(), PlanKind::move, 80.7},
        {"0..450: no full turn back from the overlap", 10, 0, 450, 420, settings(), PlanKind::move, 370},
        {"-180..450: the nearer of three", 260.7, -180, 450, 200, settings(), PlanKind::move, 260.7},
        {"0..360: north from 350 is 360, not 0", 0, 0, 360, 350, settings(), PlanKind::move, 360},
        {"half-turn rotator", 260.7, 0, 180, 0, settings(), PlanKind::outOfRange, 0},
        // The offset: the antenna points 20 degrees right of the rotator's reading.
        {"offset", 30, 0, 360, 0, settings(20), PlanKind::move, 10},
        {"offset below zero", 10, 0, 360, 100, settings(20), PlanKind::move, 350},
        {"offset on -180..180", 10, -180, 180, 100, settings(20), PlanKind::move, -10},
        {"negative offset", 350, 0, 360, 0, settings(-15), PlanKind::move, 5},
        // A two-way antenna turns to the nearer end.
        {"two-way: the back end is nearer", 190, -180, 180, 0, settings(0, true), PlanKind::move, 10, true},
        {"two-way: the front end is nearer", 100, 0, 360, 0, settings(0, true), PlanKind::move, 100},
        {"two-way with offset", 200, 0, 360, 0, settings(10, true), PlanKind::move, 10, true},
        {"two-way: one end out of range", 350, 0, 180, 0, settings(0, true), PlanKind::move, 170, true},
        // The tolerance, measured round the compass.
        {"358 with the antenna at 0", 358, 0, 360, 0, settings(), PlanKind::stay, 0},
        {"2.5 is beyond 2", 2.5, 0, 360, 0, settings(), PlanKind::move, 2.5},
        {"tolerance 0 moves for a tenth", 0.1, 0, 360, 0, settings(0, false, 0), PlanKind::move, 0.1},
        {"tolerance of the antenna, not the reading", 31, 0, 360, 10, settings(20), PlanKind::stay, 0},
        {"two-way: the back end within it", 181, 0, 360, 0, settings(0, true), PlanKind::stay, 0, true},
        // No-go sectors: the other way round, or no move.
        {"the nearer way crosses it", 20, 0, 450, 340, settings(0, false, 2, {{350, 10}}), PlanKind::move, 20, false,
         true},
        {"the other way is out of range", 20, 0, 360, 340, settings(0, false, 2, {{350, 355}}), PlanKind::move, 20},
        {"both ways cross it", 20, -180, 180, 90, settings(0, false, 2, {{40, 60}}), PlanKind::avoided, 0},
        {"the target inside it", 50, 0, 360, 0, settings(0, false, 2, {{40, 60}}), PlanKind::avoided, 0},
        {"a sector's edge is no bar", 40, 0, 360, 0, settings(0, false, 2, {{40, 60}}), PlanKind::move, 40},
        {"leaving a sector the antenna is in", 100, 0, 360, 50, settings(0, false, 2, {{40, 60}}), PlanKind::move, 100},
        {"a sector round north on -180..180", 20, -180, 180, -20, settings(0, false, 2, {{355, 5}}), PlanKind::avoided,
         0},
        {"a sector with the offset applied", 100, 0, 360, 0, settings(30, false, 2, {{40, 60}}), PlanKind::avoided, 0},
        {"two-way: the end the sector leaves free", 100, -180, 180, 0, settings(0, true, 2, {{40, 60}}), PlanKind::move,
         -80, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rotator::MovePlan plan = rotator::planMove(c.azimuth, {c.minimum, c.maximum}, c.present, c.station);
        ASSERT_EQ(plan.kind, c.kind);
        if (c.kind == PlanKind::move) {
            EXPECT_NEAR(plan.command, c.command, 1e-9);
        }
        // Compared for every kind, not only for moves: a two-way antenna that stays may be on
        // target with its back end, as for 181 with the front at 0.
        EXPECT_EQ(plan.reversed, c.reversed);
        EXPECT_EQ(plan.otherWay, c.otherWay);
        // Whenever a sector changed the way or prevented the move, the plan must say which one, so
        // that the user can be told.
        if (c.otherWay || c.kind == PlanKind::avoided) {
            EXPECT_TRUE(plan.barring.has_value());
        }
    }
}

TEST(StationSettings, TheSettingOfTheEnvironment) {
    // The address comes first and the settings follow, split at commas. A repeated avoid adds a
    // sector and does not replace the one before.
    const rotator::RotatorSetting full =
        rotator::parseRotatorSetting("[::1]:4600,offset=-12.5,bidirectional,tolerance=3,avoid=350-10,avoid=90-95");
    ASSERT_TRUE(full.ok) << full.error;
    EXPECT_EQ(full.endpoint.host, "::1");
    EXPECT_EQ(full.endpoint.port, "4600");
    EXPECT_EQ(full.station.offset, -12.5);
    EXPECT_TRUE(full.station.bidirectional);
    EXPECT_EQ(full.station.tolerance, 3);
    // Fatal, because the lines below index into the list. 350-10 keeps its order, from above to,
    // which is how a sector across north is told from 10-350.
    ASSERT_EQ(full.station.avoid.size(), 2u);
    EXPECT_EQ(full.station.avoid[0].from, 350);
    EXPECT_EQ(full.station.avoid[0].to, 10);
    const rotator::RotatorSetting plain = rotator::parseRotatorSetting("rotor.local:4533");
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.station.tolerance, rotator::defaultTolerance);
    EXPECT_FALSE(plain.station.bidirectional);
    EXPECT_TRUE(rotator::parseRotatorSetting(",offset=5").ok) << "the default address with settings";

    struct Refused {
        const char* text;
        const char* error;
    };
    // A misspelt name is refused and quoted, so a setting cannot be lost unnoticed; unprintable
    // bytes in it are shown as '?'. 10-10 is refused because it could mean nothing or the whole
    // circle. Faults in the address come through the same error text.
    const Refused refused[] = {
        {"localhost,offset=400", "the offset must be a number of degrees from -360 to 360"},
        {"localhost,offset=nan", "the offset must be"},
        {"localhost,offset", "offset needs a value"},
        {"localhost,tolerance=-1", "the tolerance must be"},
        {"localhost,bidirectional=1", "bidirectional takes no value"},
        {"localhost,avoid=10-10", "a no-go sector is FROM-TO"},
        {"localhost,avoid=10", "a no-go sector is FROM-TO"},
        {"localhost,avoid=-10-20", "a no-go sector is FROM-TO"},
        {"localhost,speed=3", "unknown rotator setting 'speed'"},
        {"localhost,bidirectionl", "unknown rotator setting 'bidirectionl'"},
        {"localhost,\x1b[2J=1", "unknown rotator setting '?[2J'"},
        {"a;b,offset=3", "the rotator host may hold only"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.text);
        const rotator::RotatorSetting parsed = rotator::parseRotatorSetting(r.text);
        EXPECT_FALSE(parsed.ok);
        EXPECT_NE(parsed.error.find(r.error), std::string::npos) << parsed.error;
    }
    rotator::StationSettings many;
    // An empty string means success. The eight equal sectors are neither merged nor refused as
    // duplicates, so each takes a place and the ninth is one too many.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rotator::applySetting(many, "avoid", "10-20"), "");
    EXPECT_EQ(rotator::applySetting(many, "avoid", "10-20"), "at most 8 no-go sectors");
}

}  // namespace
