/*
 * Checks that the delay loop is calibrated against the timer interrupt and then lasts the right
 * simulated time. Calibration stores a loop count in delayUnit, which calibratedDelay runs through
 * once per unit asked for.
 */
#include "machine/delay.h"

#include <gtest/gtest.h>

#include "machine/dos_services.h"
#include "pc/pc.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {
namespace {

constexpr double kTickSeconds = 65536.0 / 1193181.8181;

TEST(CalibrateDelay, OneUnitIsTwoHundredAndTenthsOfATick) {
    Context ctx;
    const pc::FarAddress before = getInterruptVector(ctx, interrupt::kUserTimer);
    calibrateDelay(ctx);
    EXPECT_EQ(getInterruptVector(ctx, interrupt::kUserTimer), before);
    EXPECT_LT(ctx.pc.now(), 3 * pc::kTicksPerTimerTick);

    const pc::Ticks start = ctx.pc.now();
    calibratedDelay(ctx, 1000);
    const double seconds = pc::ticksToSeconds(ctx.pc.now() - start);
    // One unit is 2/110 of a 54.925 ms timer tick, about 0.9986 ms, so 1000 units take 0.9986 s.
    EXPECT_NEAR(seconds / 1000, 2.0 / 110 * kTickSeconds, 2.0 / 110 * kTickSeconds * 0.001);
    EXPECT_NEAR(seconds, 0.9986, 0.001);
}

TEST(CalibrateDelay, EnablesInterruptsForTheCountAndLeavesThemEnabled) {
    Context ctx;
    // The count is timed by timer interrupts, so calibration has to enable them even when the
    // caller had them off.
    ctx.pc.disableInterrupts();
    calibrateDelay(ctx);
    EXPECT_TRUE(ctx.pc.interruptsEnabled());
    EXPECT_NEAR(ctx.image.get(var::delayUnit), 14298, 4);
}

TEST(CalibratedDelay, ZeroReturnsAtOnce) {
    Context ctx;
    calibrateDelay(ctx);
    const pc::Ticks start = ctx.pc.now();
    calibratedDelay(ctx, 0);
    EXPECT_EQ(ctx.pc.now(), start);
}

TEST(CalibratedDelay, ZeroDelayUnitIsAFullLoop) {
    Context ctx;
    ctx.image.set(var::delayUnit, 0);
    calibratedDelay(ctx, 1);
    // A count of 0 wraps in 16 bits and makes 65536 passes, not none. The clock of a new machine
    // starts at 0, so no start time is subtracted.
    EXPECT_EQ(ctx.pc.now(), 65536u * kInnerLoopPassTicks);
}

}  // namespace
}  // namespace vortane
