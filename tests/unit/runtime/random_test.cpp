/*
 * Pins down the generator's number sequence, its 32-bit state held in two image words, and the
 * error report for a bound of zero. Each test starts from a new Context, so draws in one do not
 * shift another.
 */
#include "runtime/random.h"

#include <gtest/gtest.h>

#include "runtime/error_codes.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {
namespace {

TEST(NextRandom, FirstValuesFromTheZeroState) {
    Context ctx;
    EXPECT_EQ(nextRandom(ctx), 13849);
    EXPECT_EQ(nextRandom(ctx), 30948);
    EXPECT_EQ(nextRandom(ctx), 8474);
}

TEST(RandomBelow, FirstValuesBelowTen) {
    Context ctx;
    // The results match the draws above, halved and taken modulo ten: 13849 / 2 is 6924, which
    // leaves 4.
    EXPECT_EQ(randomBelow(ctx, 10), 4);
    EXPECT_EQ(randomBelow(ctx, 10), 4);
    EXPECT_EQ(randomBelow(ctx, 10), 7);
}

TEST(RandomBelow, OneIsAlwaysZeroButAdvancesTheState) {
    Context ctx;
    EXPECT_EQ(randomBelow(ctx, 1), 0);
    EXPECT_EQ(ctx.image.get(var::randSeedHigh), 13849);
}

TEST(RandomBelow, ZeroRaisesError04ThroughTheProgramsReport) {
    Context ctx;
    EXPECT_EQ(randomBelow(ctx, 0), 0);  // no report set up: the draw carries on
    // Static, so that the lambda can reach it without a capture.
    static std::uint16_t reported;
    reported = 0;
    ctx.data.reportError = [](Context&, std::uint16_t code) { reported = code; };
    EXPECT_EQ(randomBelow(ctx, 0), 0);
    EXPECT_EQ(reported, error_code::kDivisionFault);
    EXPECT_EQ(ctx.image.get(var::legacyPc), 0x10C3);
}

TEST(RandomBelow, NeverAbove32767) {
    Context ctx;
    for (int i = 0; i < 5000; ++i) EXPECT_LE(randomBelow(ctx, 40000), 32767);
}

TEST(NextRandom, StateWrapsModulo2To32) {
    Context ctx;
    ctx.image.set(var::randSeedLow, 0xFFFF);
    ctx.image.set(var::randSeedHigh, 0xFFFF);
    nextRandom(ctx);
    // 0xFFFFFFFF is -1 modulo 2^32, so this is 0x361962E9 - 129 = 0x36196268.
    const std::uint32_t expected = 0xFFFFFFFFu * 129u + 0x361962E9u;
    EXPECT_EQ(ctx.image.get(var::randSeedLow), expected & 0xFFFF);
    EXPECT_EQ(ctx.image.get(var::randSeedHigh), expected >> 16);
}

}  // namespace
}  // namespace vortane
