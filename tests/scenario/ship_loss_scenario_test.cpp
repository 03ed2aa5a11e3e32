// Loss of a ship in play, from a headless run: Backspace destroys the ship and the formation with
// it, flashes the border light red, scores nothing, and the next ship arrives for the next round.
#include <gtest/gtest.h>

#include "frontend/status_icons.h"
#include "headless_outputs.h"
#include "headless_session.h"
#include "ship_shown.h"
#include "status_band.h"

namespace {

using headless_outputs::LowResDump;
using headless_outputs::TraceEvent;
using ship_shown::shipAt;

// Space at the notice, Enter in the menu, F1 on the attract screen: the first ship has arrived
// by 4.5 s. Backspace a while later; by 3 s after it the explosion has played out and the new
// ship has arrived.
constexpr double kBackspaceMs = 6000;
constexpr double kBeforeMs = kBackspaceMs - 100;
constexpr double kAfterMs = kBackspaceMs + 3000;

// Columns x0..x1 of the status band with the data file's status icons drawn at their places,
// and as a dump shows them.
std::vector<std::string> bandWith(std::uint16_t x0, std::uint16_t x1,
                                  const std::vector<status_band::Item>& items) {
    return status_band::columns(status_band::rowsWith(items), x0, x1);
}
std::vector<std::string> bandOf(const LowResDump& shown, std::uint16_t x0, std::uint16_t x1) {
    return status_band::columns(shown.attrs, x0, x1);
}

struct ShipLossScenario : ::testing::Test {
    HeadlessSession session;
    std::vector<TraceEvent> trace;
    std::vector<LowResDump> dumps;

    void SetUp() override {
        const HeadlessSession::Run r = session.run(gameScript({{kBackspaceMs, "backspace"}}, "f1"),
                                                   {kBeforeMs, kAfterMs}, {}, 10);
        EXPECT_EQ(r.standardError, "");
        EXPECT_EQ(r.exitStatus, 124);
        trace = r.trace;
        dumps = r.dumps;
    }
};

TEST_F(ShipLossScenario, BackspaceFlashesTheBorderLightRedWhileTheFormationGoes) {
    constexpr int kBackspace = 14;
    std::vector<int> borders;
    bool pressed = false;
    for (const TraceEvent& e : trace) {
        if (e.what == "key" && e.value == kBackspace) pressed = true;
        if (pressed && e.what == "out" && e.port == 0x3D9) borders.push_back(e.value);
    }
    ASSERT_GE(borders.size(), 2u);
    EXPECT_EQ(borders[0], 12);
    EXPECT_EQ(borders[1], 4);
}

TEST_F(ShipLossScenario, TheNextShipArrivesForTheNextRoundWithOneReserveShipFewer) {
    ASSERT_EQ(dumps.size(), 2u);
    const LowResDump& before = dumps[0];
    const LowResDump& after = dumps[1];
    EXPECT_TRUE(shipAt(before, 38, 92));
    EXPECT_TRUE(shipAt(after, 38, 92));

    // Reserve ships 3, 2, 1 stand at columns 58, 62 and 66; the third is gone.
    using vortane::status_icon::kShipLeft;
    using vortane::status_icon::kShipRight;
    EXPECT_EQ(bandOf(before, 58, 69), bandWith(58, 69,
                                               {{58, kShipLeft},
                                                {60, kShipRight},
                                                {62, kShipLeft},
                                                {64, kShipRight},
                                                {66, kShipLeft},
                                                {68, kShipRight}}));
    EXPECT_EQ(
        bandOf(after, 58, 69),
        bandWith(58, 69, {{62, kShipLeft}, {64, kShipRight}, {66, kShipLeft}, {68, kShipRight}}));
    // The destroyed formation scored nothing, and no penalty takes a score of 0 lower; the
    // round is over and the next one, 02, has begun.
    EXPECT_EQ(bandOf(after, 0, 20), bandOf(before, 0, 20));
    EXPECT_EQ(bandOf(after, 73, 78), bandWith(73, 78, {{73, 0}, {76, 2}}));
}

}  // namespace
