/*
 * Holds pcmSample to the result of clamping a level to the 16-bit range and rounding it with
 * lround. A table fixes the expected numbers by hand, and sweeps then compare the two functions
 * near rounding boundaries and at random levels.
 */
#include "pc/pcm_sample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace pc {
namespace {

// Clamps before rounding, so the cast fits and infinities become the end values. Halves go away
// from zero: 2.5 gives 3 and -2.5 gives -3.
std::int16_t byLround(double level) {
    return static_cast<std::int16_t>(std::lround(std::clamp(level, -32768.0, 32767.0)));
}

// `value` and the few doubles either side of it.
void expectAsLroundAround(double value) {
    double below = value;
    double above = value;
    // The first round tests the value itself, the other three a neighbour on each side.
    for (int ulps = 0; ulps < 4; ++ulps) {
        ASSERT_EQ(pcmSample(below), byLround(below)) << below;
        ASSERT_EQ(pcmSample(above), byLround(above)) << above;
        below = std::nextafter(below, -std::numeric_limits<double>::infinity());
        above = std::nextafter(above, std::numeric_limits<double>::infinity());
    }
}

TEST(PcmSampleTest, RoundsAsLroundDoes) {
    struct Case {
        double level;
        std::int16_t sample;
    };
    // 0.49999999999999994 is the largest double below 0.5. Adding 0.5 to it rounds to 1.0, so
    // rounding by floor(x + 0.5) would wrongly give 1.
    const Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {0.5, 1},
        {-0.5, -1},
        {1.5, 2},
        {2.5, 3},
        {-2.5, -3},
        {32766.5, 32767},
        {32767.0, 32767},
        {32767.4, 32767},
        {1e9, 32767},
        {-32767.5, -32768},
        {-32768.0, -32768},
        {-1e9, -32768},
    };
    for (const Case& c : cases) EXPECT_EQ(pcmSample(c.level), c.sample) << c.level;
    for (const double infinity :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(pcmSample(infinity), byLround(infinity));
}

TEST(PcmSampleTest, AgreesWithLroundAtEveryHalfAndWholeOfTheRange) {
    // Runs two past each end to cover the clamp.
    for (int whole = -32770; whole <= 32770; ++whole) {
        expectAsLroundAround(whole);
        expectAsLroundAround(whole + 0.5);
    }
    for (const double tiny :
         {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(), 1e-30})
        expectAsLroundAround(tiny);

    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> level(-33000.0, 33000.0);
    for (int i = 0; i < 100000; ++i) {
        const double l = level(random);
        ASSERT_EQ(pcmSample(l), byLround(l)) << l;
    }
}

}  // namespace
}  // namespace pc
