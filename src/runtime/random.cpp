/*
 * Keeps a 32-bit seed as two words in the image, so every draw changes state shared with whatever
 * else uses those variables.
 */
#include "runtime/random.h"

#include "runtime/fault.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

constexpr std::uint32_t kIncrement = 0x361962E9;
constexpr std::uint16_t kRandomBelowPc = 0x10C3;

}  // namespace

std::uint16_t nextRandom(Context& ctx) {
    std::uint32_t seed = static_cast<std::uint32_t>(ctx.image.get(var::randSeedHigh)) << 16 |
                         ctx.image.get(var::randSeedLow);
    // Multiplies by 129 and adds the increment, modulo 2^32.
    seed = (seed << 7) + seed + kIncrement;
    ctx.image.set(var::randSeedLow, static_cast<std::uint16_t>(seed));
    ctx.image.set(var::randSeedHigh, static_cast<std::uint16_t>(seed >> 16));
    return static_cast<std::uint16_t>(seed >> 16);
}

std::uint16_t randomBelow(Context& ctx, std::uint16_t n) {
    // The draw comes before the zero check, so the seed advances even when n is 0. Halving leaves
    // 0 to 32767: for n = 6, 32767 gives 1.
    const auto r = static_cast<std::uint16_t>(nextRandom(ctx) >> 1);
    if (n == 0) {
        raiseRunTimeErrorAt(ctx, error_code::kDivisionFault, kRandomBelowPc);
        return 0;  // no report set up yet
    }
    return static_cast<std::uint16_t>(r % n);
}

}  // namespace vortane
