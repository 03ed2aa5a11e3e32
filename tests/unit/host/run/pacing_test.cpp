#include "host/run/pacing.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace host {
namespace {

// Wall times are whole microseconds; they match when within `tolerance_us` of each other.
::testing::AssertionResult within(std::int64_t actual_us, std::int64_t expected_us,
                                  std::int64_t tolerance_us) {
    const std::int64_t off = actual_us - expected_us;
    if (off >= -tolerance_us && off <= tolerance_us) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual_us << " us is " << off << " us from " << expected_us << " us";
}

// A wall clock that moves only when slept on, or when a test lets time pass.
struct SimulatedClock : WallClock {
    std::int64_t time_us = 1'000'000;
    std::vector<std::int64_t> sleptUntil;

    std::int64_t now_us() override { return time_us; }
    void sleepUntil(std::int64_t wall_us) override {
        sleptUntil.push_back(wall_us);
        time_us = std::max(time_us, wall_us);
    }
};

pc::Ticks ms(double milliseconds) {
    return pc::millisecondsToTicks(milliseconds);
}

TEST(Pacer, DecidesBySleepCatchUpOrRebase) {
    const struct {
        const char* what;
        std::int64_t wallPassed_us;  // since the start, before virtual time reaches `virtualAt`
        double virtualAt_ms;
        std::optional<std::int64_t> sleepsUntil_us;  // after the start
        int rebases;
    } cases[] = {
        {"ahead: sleeps until due", 0, 10, 10'000, 0},
        {"ahead with the wall clock partly there", 4'000, 10, 10'000, 0},
        {"ahead by less than a short sleep: carries on", 9'700, 10, std::nullopt, 0},
        {"on time", 10'000, 10, std::nullopt, 0},
        {"behind a little: catches up", 90'000, 10, std::nullopt, 0},
        {"stalled: rebases", 120'000, 10, std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SimulatedClock clock;
        Pacer pacer(clock);
        const std::int64_t start_us = clock.time_us;
        pacer.start(ms(100));
        clock.time_us += c.wallPassed_us;
        pacer.follow(ms(100 + c.virtualAt_ms));
        if (c.sleepsUntil_us) {
            ASSERT_EQ(clock.sleptUntil.size(), 1u) << c.what;
            EXPECT_TRUE(within(clock.sleptUntil[0] - start_us, *c.sleepsUntil_us, 1)) << c.what;
        } else {
            EXPECT_TRUE(clock.sleptUntil.empty()) << c.what;
        }
        EXPECT_EQ(pacer.rebases(), c.rebases) << c.what;
    }
}

TEST(Pacer, CatchingUpKeepsTheOriginalTimeBase) {
    SimulatedClock clock;
    Pacer pacer(clock);
    const std::int64_t start_us = clock.time_us;
    pacer.start(0);
    clock.time_us += 50'000;  // the machine was held up for 50 ms
    for (double at = 1; at <= 50; ++at) pacer.follow(ms(at));
    EXPECT_TRUE(clock.sleptUntil.empty());  // all of it run flat out
    EXPECT_EQ(pacer.largestLag_us(), 49'000);
    pacer.follow(ms(60));
    ASSERT_EQ(clock.sleptUntil.size(), 1u);
    EXPECT_TRUE(within(clock.sleptUntil[0] - start_us, 60'000, 1));
}

TEST(Pacer, AfterAStallRunsOnAtTheWallClocksRateWithoutABurst) {
    SimulatedClock clock;
    Pacer pacer(clock);
    pacer.start(0);
    pacer.follow(ms(10));
    clock.time_us += 300'000;  // a stall of 300 ms
    const std::int64_t stalledUntil_us = clock.time_us;
    pacer.follow(ms(11));
    EXPECT_EQ(pacer.rebases(), 1);
    EXPECT_EQ(pacer.largestLag_us(), 299'000);
    // The next 10 ms of virtual time take 10 ms of wall time, not none.
    pacer.follow(ms(21));
    ASSERT_EQ(clock.sleptUntil.size(), 2u);
    EXPECT_TRUE(within(clock.sleptUntil[1] - stalledUntil_us, 10'000, 1));
    EXPECT_EQ(pacer.wallFor(ms(11)), stalledUntil_us);
}

TEST(Pacer, NeverDriftsOverALongRun) {
    SimulatedClock clock;
    Pacer pacer(clock);
    const std::int64_t start_us = clock.time_us;
    pacer.start(0);
    // An hour in frames of 912 × 262 ticks, each paced on its own.
    const pc::Ticks frame = 912 * 262;
    const pc::Ticks hour = pc::secondsToTicks(3600);
    for (pc::Ticks at = frame; at <= hour; at += frame) pacer.follow(at);
    EXPECT_TRUE(within(clock.time_us - start_us, 3'600'000'000, 20'000));
    EXPECT_EQ(pacer.rebases(), 0);
}

// The window waits in whole milliseconds, as SDL's event wait does, and ends a wait early when a
// key comes: what a wait leaves over or overshoots is made up by the next, so over a minute
// virtual time keeps with the wall clock.
TEST(Pacer, WaitsInWholeMillisecondsKeepInStepOverAMinute) {
    SimulatedClock clock;
    Pacer pacer(clock);
    const std::int64_t start_us = clock.time_us;
    pacer.start(0);
    const pc::Ticks minute = pc::secondsToTicks(60);
    // Steps of uneven length (a scan line to a frame), each a wait cut to whole milliseconds; every
    // seventh wait is ended early by a key, a third of the way through.
    const pc::Ticks steps[] = {912, 912 * 262, 5'000, 912 * 100, 123'457, 40'000};
    int step = 0;
    for (pc::Ticks at = 0; at < minute; ++step) {
        at += steps[step % 6];
        const std::optional<std::int64_t> due_us = pacer.waitFor(at);
        if (!due_us) continue;
        std::int64_t wait_us = std::int64_t{wholeMilliseconds(*due_us - clock.time_us)} * 1000;
        if (step % 7 == 0) wait_us /= 3;
        clock.time_us += wait_us;
    }
    const double ratio =
        pc::ticksToSeconds(minute) / (static_cast<double>(clock.time_us - start_us) / 1e6);
    EXPECT_NEAR(ratio, 1.0, 1e-4);
    EXPECT_EQ(pacer.rebases(), 0);
}

TEST(Pacer, TicksAtIsTheInverseOfWallFor) {
    SimulatedClock clock;
    Pacer pacer(clock);
    pacer.start(ms(100));
    for (const double at : {100.0, 100.5, 1'000.0, 3'600'000.0})
        EXPECT_NEAR(pc::ticksToSeconds(pacer.ticksAt(pacer.wallFor(ms(at)))) * 1000, at, 0.001);
    EXPECT_EQ(pacer.ticksAt(0), ms(100));  // before the start: the start
}

TEST(Pacer, WholeMillisecondsRoundToTheNearest) {
    EXPECT_EQ(wholeMilliseconds(-5), 0);
    EXPECT_EQ(wholeMilliseconds(499), 0);
    EXPECT_EQ(wholeMilliseconds(500), 1);
    EXPECT_EQ(wholeMilliseconds(16'683), 17);
}

}  // namespace
}  // namespace host
