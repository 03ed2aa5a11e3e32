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
    for (std::size_t queued : {Level::kFloor, level.target(), level.ceiling() - 48}) {
        std::vector<std::int16_t> chunk = ramp(48, 1);
        level.fit(queued, chunk);
        EXPECT_EQ(chunk, ramp(48, 1)) << queued;
    }
}

TEST(SoundQueueLevel, ARunningDryDeviceIsFilledToTheTargetWithTheLastLevelHeld) {
    Level level;
    std::vector<std::int16_t> first = ramp(48, 100);
    level.fit(level.target(), first);  // leaves 147 as the last sample sent
    std::vector<std::int16_t> chunk = ramp(48, 1);
    level.fit(10, chunk);
    ASSERT_EQ(chunk.size() + 10, level.target());
    const std::size_t padding = chunk.size() - 48;
    for (std::size_t i = 0; i < padding; ++i) ASSERT_EQ(chunk[i], 147);
    EXPECT_EQ(std::vector<std::int16_t>(chunk.begin() + static_cast<std::ptrdiff_t>(padding),
                                        chunk.end()),
              ramp(48, 1));
}

TEST(SoundQueueLevel, AnOverfullQueueLosesTheChunksOldestSamplesDownToTheTarget) {
    Level level;
    std::vector<std::int16_t> chunk = ramp(480, 0);
    level.fit(level.ceiling(), chunk);
    EXPECT_TRUE(chunk.empty());  // the queue alone is over the target: all of this chunk goes

    std::vector<std::int16_t> big = ramp(1000, 0);
    level.fit(level.target() - 200, big);
    EXPECT_EQ(big.size(), 200u);
    EXPECT_EQ(big.front(), 800);
    EXPECT_EQ(big.back(), 999);
}

// A frame's sound given as its wait begins is ahead of its moment: it is no excess, and a queue
// that starts dry is filled so that the sample due now is the target's length from the front.
TEST(SoundQueueLevel, SamplesAheadOfTheirMomentCountForNothing) {
    Level level;
    const std::size_t frame = 800;  // a frame of 60 Hz
    std::vector<std::int16_t> chunk = ramp(frame, 0);
    level.fit(level.target(), chunk, frame);
    EXPECT_EQ(chunk, ramp(frame, 0));

    Level starting;
    std::vector<std::int16_t> first = ramp(frame, 0);
    starting.fit(0, first, frame - 40);
    EXPECT_EQ(first.size() - (frame - 40), starting.target());

    // A chunk rendered up to a frame's moment, given a millisecond after the frame before it.
    const pc::Ticks dueNow = pc::millisecondsToTicks(1);
    const std::size_t ahead =
        Level::aheadOf(pc::samplesBefore(pc::millisecondsToTicks(16)), dueNow);
    EXPECT_TRUE(ahead == 720 || ahead == 721) << ahead;  // 15 ms of samples, to the sample
    EXPECT_EQ(Level::aheadOf(10, dueNow), 0u);           // behind the wall clock: none
}

// The device takes a block at a time: the target keeps a block above the floor with room for a
// frame's wait, and the queue is said to last until the next block would leave it below it.
TEST(SoundQueueLevel, TheTargetAndWhenTheQueueRunsLowAllowForTheDevicesBlock) {
    EXPECT_EQ(Level().target(), 15 * Level::kSamplesPerMillisecond);
    const Level level(512);
    EXPECT_GE(level.target(), Level::kFloor + 512 + 6 * Level::kSamplesPerMillisecond);
    EXPECT_EQ(level.lasts_us(Level::kFloor + 512), 0);
    EXPECT_EQ(level.lasts_us(Level::kFloor + 512 + 480), 10'000);
    EXPECT_EQ(level.lasts_us(10), 0);
}

}  // namespace
}  // namespace host
