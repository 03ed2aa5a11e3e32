#include "host/present/sound_queue_level.h"

#include <gtest/gtest.h>

#include <numeric>

namespace host {
namespace {

using Level = SoundQueueLevel;

std::vector<std::int16_t> ramp(std::size_t n, std::int16_t first) {
    std::vector<std::int16_t> v(n);
    std::iota(v.begin(), v.end(), first);
    return v;
}

TEST(SoundQueueLevel, AChunkWithinTheBandGoesAsItIs) {
    Level level;
    for (std::size_t queued : {Level::kFloor, Level::kTarget, Level::kCeiling - 48}) {
        std::vector<std::int16_t> chunk = ramp(48, 1);
        level.fit(queued, chunk);
        EXPECT_EQ(chunk, ramp(48, 1)) << queued;
    }
}

TEST(SoundQueueLevel, ARunningDryDeviceIsFilledToTheTargetWithTheLastLevelHeld) {
    Level level;
    std::vector<std::int16_t> first = ramp(48, 100);
    level.fit(Level::kTarget, first);  // leaves 147 as the last sample sent
    std::vector<std::int16_t> chunk = ramp(48, 1);
    level.fit(10, chunk);
    ASSERT_EQ(chunk.size() + 10, Level::kTarget);
    const std::size_t padding = chunk.size() - 48;
    for (std::size_t i = 0; i < padding; ++i) ASSERT_EQ(chunk[i], 147);
    EXPECT_EQ(std::vector<std::int16_t>(chunk.begin() + static_cast<std::ptrdiff_t>(padding),
                                        chunk.end()),
              ramp(48, 1));
}

TEST(SoundQueueLevel, AnOverfullQueueLosesTheChunksOldestSamplesDownToTheTarget) {
    Level level;
    std::vector<std::int16_t> chunk = ramp(480, 0);
    level.fit(Level::kCeiling, chunk);
    EXPECT_TRUE(chunk.empty());  // the queue alone is over the target: all of this chunk goes

    std::vector<std::int16_t> big = ramp(1000, 0);
    level.fit(Level::kTarget - 200, big);
    EXPECT_EQ(big.size(), 200u);
    EXPECT_EQ(big.front(), 800);
    EXPECT_EQ(big.back(), 999);
}

}  // namespace
}  // namespace host
