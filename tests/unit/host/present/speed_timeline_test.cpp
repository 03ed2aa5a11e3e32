/*
 * Pins, in exact ticks, how virtual moments map onto a timeline that runs slower or faster. A
 * timeline starts as the identity. setSpeed gives it a speed and the virtual moment from which
 * that speed holds, and at() maps a later moment by dividing the time since that change by the
 * speed. Each change builds on the ones before it, so the order of the calls matters.
 */
#include "host/present/speed_timeline.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace host {
namespace {

TEST(SpeedTimeline, UntilASpeedIsSetEveryMomentIsItsOwn) {
    const SpeedTimeline timeline;
    for (const pc::Ticks t : {pc::Ticks{0}, pc::Ticks{1}, pc::Ticks{912 * 262}, pc::kNever - 1})
        EXPECT_EQ(timeline.at(t), t);
}

// Exact vectors through changes of speed: each change continues from where the last left off.
TEST(SpeedTimeline, EachSpeedStretchesOrSqueezesTimeFromItsChangeOn) {
    const struct {
        double speed;
        pc::Ticks from;
        std::vector<std::pair<pc::Ticks, pc::Ticks>> moments;  // virtual, and on the timeline
    } changes[] = {
        // half speed: each tick lasts two
        {0.5,
         1'000'000,
         {{0, 1'000'000},
          {1'000'000, 1'000'000},
          {1'000'001, 1'000'002},
          {1'000'003, 1'000'006},
          {2'000'000, 3'000'000}}},
        // four times: four ticks last one, to the nearest
        {4, 2'000'000, {{2'000'004, 3'000'001}, {2'000'006, 3'000'002}, {3'000'000, 3'250'000}}},
        // at 1 again, an offset
        {1, 3'000'000, {{3'000'000, 3'250'000}, {3'000'010, 3'250'010}}},
    };
    // One timeline runs through all the cases, so their order counts. At 4x from 2'000'000, which
    // half speed had put at 3'000'000, six ticks make 1.5 and round up to 3'000'002.
    SpeedTimeline timeline;
    for (const auto& change : changes) {
        timeline.setSpeed(change.speed, change.from);
        EXPECT_EQ(timeline.speed(), change.speed);
        for (const auto& [virtualAt, at] : change.moments)
            EXPECT_EQ(timeline.at(virtualAt), at) << change.speed << "x: " << virtualAt;
    }
}

TEST(SpeedTimeline, AMomentBeforeTheLastChangeMapsToTheChangesOwn) {
    SpeedTimeline timeline;
    timeline.setSpeed(0.25, 1'000);
    EXPECT_EQ(timeline.at(10), 1'000);
    timeline.setSpeed(2, 500);  // counts as from 1'000
    EXPECT_EQ(timeline.at(1'000), 1'000);
    EXPECT_EQ(timeline.at(1'010), 1'005);
}

TEST(SpeedTimeline, ASpeedThatIsNoPositiveNumberChangesNothing) {
    for (const double speed : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity()}) {
        SpeedTimeline timeline;
        timeline.setSpeed(speed, 100);
        EXPECT_EQ(timeline.speed(), 1) << speed;
        EXPECT_EQ(timeline.at(1'234), 1'234) << speed;
    }
}

TEST(SpeedTimeline, BeyondWhatTheTicksCountIsNever) {
    SpeedTimeline timeline;
    timeline.setSpeed(0.25, 0);
    // At quarter speed this moment would land at about twice kNever, so at() has to stop at kNever
    // rather than wrap round to an earlier one.
    EXPECT_EQ(timeline.at(pc::kNever / 2), pc::kNever);
    EXPECT_EQ(timeline.at(pc::kNever), pc::kNever);
    EXPECT_EQ(timeline.at(pc::kTicksPerSecond), 4 * pc::kTicksPerSecond);
}

}  // namespace
}  // namespace host
