// The player's ship in play, from headless runs: held arrow keys against the side bound, and the
// pause with space.
#include <gtest/gtest.h>

#include "headless_outputs.h"
#include "headless_session.h"
#include "ship_shown.h"

namespace {

using headless_outputs::LowResDump;
using ship_shown::shipAt;

// Space at the notice, Enter in the menu, F1 on the attract screen: the first ship has arrived
// by 4.5 s.
constexpr double kArrivedMs = 4500;

struct ShipScenario : ::testing::Test {
    HeadlessSession session;

    std::vector<LowResDump> dumpsOf(const std::string& script, const std::vector<double>& atMs) {
        const HeadlessSession::Run r = session.run(script, atMs, {}, 20);
        EXPECT_EQ(r.standardError, "");
        return r.dumps;
    }
};

TEST_F(ShipScenario, HeldLeftTakesTheShipToColumn2AndNoFurther) {
    const auto dumps = dumpsOf(gameScript({{kArrivedMs, "left", 6000}}, "f1"),
                               {kArrivedMs - 10, kArrivedMs + 4000, kArrivedMs + 6000});
    EXPECT_TRUE(shipAt(dumps[0], 38, 92));
    EXPECT_TRUE(shipAt(dumps[1], 2, 92));
    EXPECT_TRUE(shipAt(dumps[2], 2, 92));
}

TEST_F(ShipScenario, SpaceStandsTheGameStillUntilTheNextKeyPress) {
    constexpr double kSpaceMs = kArrivedMs + 500;
    constexpr double kResumeMs = kSpaceMs + 3000;
    const auto dumps = dumpsOf(gameScript({{kSpaceMs, "space"}, {kResumeMs, "f10"}}, "f1"),
                               {kSpaceMs + 500, kSpaceMs + 2500, kResumeMs + 1000});
    // Nothing moves while the game stands, the formation included.
    EXPECT_EQ(dumps[0].attrs, dumps[1].attrs);
    // Any key resumes it.
    EXPECT_NE(dumps[1].attrs, dumps[2].attrs);
}

}  // namespace
