#include "machine/delay.h"

#include <memory>

#include "machine/dos_services.h"
#include "machine/program_handlers.h"
#include "pc/pc.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

constexpr std::uint16_t kCalibrationCount = 110;
constexpr std::uint8_t kSecondTickSeen = 0xFF;

// What the counting loop shares with its two tick handlers. The handlers stay defined once the
// count is over, so they hold the count with the loop instead of pointing into its frame.
struct CalibrationCount {
    std::uint8_t tickFlag = 0;
    std::uint16_t passCount = 0;
};

pc::Ticks innerLoopTicks(std::uint16_t count) {
    return static_cast<pc::Ticks>(count == 0 ? 65536u : count) * kInnerLoopPassTicks;
}

}  // namespace

void innerLoop(Context& ctx, std::uint16_t count) {
    ctx.pc.advance(innerLoopTicks(count));
}

void calibrateDelay(Context& ctx) {
    ctx.image.set(var::delayUnit, kCalibrationCount);
    const auto count = std::make_shared<CalibrationCount>();

    defineHandler(ctx, handler_address::kSecondTick,
                  [count] { count->tickFlag = kSecondTickSeen; });
    defineHandler(ctx, handler_address::kFirstTick, [&ctx, count] {
        ctx.pc.setVector(interrupt::kUserTimer, handler_address::kSecondTick);
        count->passCount = 0;
    });
    const pc::FarAddress saved = getInterruptVector(ctx, interrupt::kUserTimer);
    setInterruptVector(ctx, interrupt::kUserTimer, handler_address::kFirstTick);
    // The count needs the ticks, whatever the caller left the interrupt flag at.
    enableInterrupts(ctx);

    do {
        innerLoop(ctx, ctx.image.get(var::delayUnit));
        ++count->passCount;
    } while (count->tickFlag != kSecondTickSeen);

    setInterruptVector(ctx, interrupt::kUserTimer, saved);
    enableInterrupts(ctx);
    ctx.image.set(var::delayUnit, static_cast<std::uint16_t>(count->passCount + count->passCount));
}

void calibratedDelay(Context& ctx, std::uint16_t units) {
    // n runs of the same loop, taken in one step: nothing but interrupts can happen meanwhile.
    if (units == 0) return;
    ctx.pc.advance(innerLoopTicks(ctx.image.get(var::delayUnit)) * units);
}

}  // namespace vortane
