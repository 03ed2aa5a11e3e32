#include "machine/delay.h"

#include "machine/dos_services.h"
#include "machine/program_handlers.h"
#include "pc/pc.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

constexpr std::uint16_t kCalibrationCount = 110;
constexpr std::uint8_t kSecondTickSeen = 0xFF;

pc::Ticks innerLoopTicks(std::uint16_t count) {
    return static_cast<pc::Ticks>(count == 0 ? 65536u : count) * kInnerLoopPassTicks;
}

}  // namespace

void innerLoop(Context& ctx, std::uint16_t count) {
    ctx.pc.advance(innerLoopTicks(count));
}

void calibrateDelay(Context& ctx) {
    ctx.image.set(var::delayUnit, kCalibrationCount);
    ctx.data.tickFlag = 0;

    defineHandler(ctx, handler_address::kSecondTick,
                  [&ctx] { ctx.data.tickFlag = kSecondTickSeen; });
    defineHandler(ctx, handler_address::kFirstTick, [&ctx] {
        ctx.pc.setVector(interrupt::kUserTimer, handler_address::kSecondTick);
        ctx.data.passCount = 0;
    });
    const pc::FarAddress saved = getInterruptVector(ctx, interrupt::kUserTimer);
    ctx.data.savedTimerVectorOffset = saved.offset;
    ctx.data.savedTimerVectorSegment = saved.segment;
    setInterruptVector(ctx, interrupt::kUserTimer, handler_address::kFirstTick);
    // The count needs the ticks, whatever the caller left the interrupt flag at.
    enableInterrupts(ctx);

    do {
        innerLoop(ctx, ctx.image.get(var::delayUnit));
        ++ctx.data.passCount;
    } while (ctx.data.tickFlag != kSecondTickSeen);

    setInterruptVector(ctx, interrupt::kUserTimer,
                       {ctx.data.savedTimerVectorSegment, ctx.data.savedTimerVectorOffset});
    enableInterrupts(ctx);
    ctx.image.set(var::delayUnit,
                  static_cast<std::uint16_t>(ctx.data.passCount + ctx.data.passCount));
}

void calibratedDelay(Context& ctx, std::uint16_t units) {
    // n runs of the same loop, taken in one step: nothing but interrupts can happen meanwhile.
    if (units == 0) return;
    ctx.pc.advance(innerLoopTicks(ctx.image.get(var::delayUnit)) * units);
}

}  // namespace vortane
