#include "host/run/paced_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/host.h"
#include "pc/pc.h"
#include "state/context.h"

namespace host {
namespace {

// A wall clock that moves only when the device waits on it.
struct SimulatedClock : WallClock {
    std::int64_t time_us = 1'000'000;
    std::int64_t now_us() override { return time_us; }
    void sleepUntil(std::int64_t wall_us) override { time_us = std::max(time_us, wall_us); }
};

// A device whose waits pass on the simulated clock; input arrives once the clock reaches
// `inputAt_us`.
struct RecordingDevice : PacedDevice {
    SimulatedClock& clock;
    bool sound = true;
    std::int64_t inputAt_us = INT64_MAX;
    std::vector<std::int64_t> waits_us;
    std::vector<pc::Ticks> soundUntil;
    int inputsTaken = 0;

    explicit RecordingDevice(SimulatedClock& c) : clock(c) {}
    bool playsSound() const override { return sound; }
    void playSoundUntil(pc::Ticks at) override { soundUntil.push_back(at); }
    bool awaitInput(pc::Pc&, pc::Ticks, std::int64_t wait_us) override {
        waits_us.push_back(wait_us);
        clock.time_us = std::min(clock.time_us + wait_us, std::max(clock.time_us, inputAt_us));
        return clock.time_us >= inputAt_us;
    }
    void takeInput(pc::Pc&, pc::Ticks) override { ++inputsTaken; }
};

struct PacedLoopTest : ::testing::Test {
    pc::Host nullHost;
    vortane::Context ctx{nullHost};
    SimulatedClock clock;
    RecordingDevice device{clock};
    PacedLoop loop{clock, device};
};

TEST_F(PacedLoopTest, AheadWithSoundTheWaitComesInPiecesThatFeedTheSound) {
    loop.start(0);
    loop.advance(ctx.pc, pc::millisecondsToTicks(10));
    EXPECT_EQ(device.waits_us, (std::vector<std::int64_t>{4000, 4000, 2000}));
    EXPECT_EQ(device.soundUntil.size(), 4u);  // before each piece, and once it is over
    EXPECT_EQ(clock.time_us, 1'010'000);
}

TEST_F(PacedLoopTest, WithoutSoundTheWaitIsOnePiece) {
    device.sound = false;
    loop.start(0);
    loop.advance(ctx.pc, pc::millisecondsToTicks(10));
    EXPECT_EQ(device.waits_us, (std::vector<std::int64_t>{10000}));
}

TEST_F(PacedLoopTest, InputEndsTheWaitAtOnce) {
    device.inputAt_us = 1'005'000;
    loop.start(0);
    loop.advance(ctx.pc, pc::millisecondsToTicks(10));
    EXPECT_EQ(device.waits_us, (std::vector<std::int64_t>{4000, 4000}));
    EXPECT_EQ(clock.time_us, 1'005'000);
}

TEST_F(PacedLoopTest, BehindTheMachineRunsOnSeeingToInputAndSoundNowAndThen) {
    loop.start(0);
    clock.time_us += 50'000;  // 50 ms behind: no waiting
    loop.advance(ctx.pc, pc::millisecondsToTicks(1));
    EXPECT_TRUE(device.waits_us.empty());
    EXPECT_EQ(device.inputsTaken, 1);
    loop.advance(ctx.pc, pc::millisecondsToTicks(2));  // within the service interval
    EXPECT_EQ(device.inputsTaken, 1);
    clock.time_us += PacedLoop::kServiceInterval_us;
    loop.advance(ctx.pc, pc::millisecondsToTicks(3));
    EXPECT_EQ(device.inputsTaken, 2);
}

}  // namespace
}  // namespace host
