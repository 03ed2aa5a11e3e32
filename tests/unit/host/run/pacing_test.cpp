#include "host/run/pacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

// At a speed, virtual time maps to wall time at that rate from the base: exact vectors both
// ways, virtual milliseconds since the start against wall microseconds.
TEST(Pacer, AtASpeedVirtualTimeMapsToWallTimeAtThatRate) {
    const struct {
        double speed;
        double virtual_ms;
        std::int64_t wall_us;
    } cases[] = {
        {0.5, 10, 20'000},   {0.5, 1'000, 2'000'000}, {0.25, 1, 4'000},    {4, 40, 10'000},
        {4, 1'000, 250'000}, {8, 8, 1'000},           {1.5, 150, 100'000}, {1, 16.683, 16'683},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << "x, " << c.virtual_ms << " ms");
        SimulatedClock clock;
        Pacer pacer(clock);
        pacer.setSpeed(c.speed);  // before the start, as a window sets the option's
        pacer.start(ms(100));
        EXPECT_EQ(pacer.speed(), c.speed);
        EXPECT_EQ(pacer.wallFor(ms(100 + c.virtual_ms)), clock.time_us + c.wall_us);
        EXPECT_EQ(pacer.ticksAt(clock.time_us + c.wall_us), ms(100 + c.virtual_ms));
    }
}

// A change of speed while the machine runs takes effect from the wall clock's present: what is due
// now stays due now, and only what comes after goes at the new rate.
TEST(Pacer, AChangeOfSpeedMidwayRebasesWithoutAJump) {
    SimulatedClock clock;
    Pacer pacer(clock);
    const std::int64_t start_us = clock.time_us;
    pacer.start(0);
    clock.time_us += 10'000;  // 10 ms of virtual time are due
    pacer.setSpeed(4);
    EXPECT_EQ(pacer.wallFor(ms(10)), start_us + 10'000);
    EXPECT_EQ(pacer.wallFor(ms(50)), start_us + 20'000);
    EXPECT_EQ(pacer.ticksAt(start_us + 12'500), ms(20));
    pacer.follow(ms(30));  // the machine ran ahead: it sleeps until 30 ms is due at 4x
    ASSERT_EQ(clock.sleptUntil.size(), 1u);
    EXPECT_EQ(clock.sleptUntil[0], start_us + 15'000);

    pacer.setSpeed(0.5);  // at 15 ms wall, 30 ms virtual
    EXPECT_EQ(pacer.wallFor(ms(30)), start_us + 15'000);
    EXPECT_EQ(pacer.wallFor(ms(40)), start_us + 35'000);
    // Each change rounds its base to a tick.
    const pc::Ticks due = pacer.ticksAt(start_us + 55'000);
    EXPECT_TRUE(due + 1 >= ms(50) && due <= ms(50) + 1) << due;
    // Back to 1x at the same moment: the next 10 ms take 10 ms.
    pacer.setSpeed(1);
    EXPECT_EQ(pacer.wallFor(ms(40)), start_us + 25'000);
    EXPECT_EQ(pacer.rebases(), 0);  // a change of speed is no stall
}

// The machine ahead at a change of speed stays ahead by the same virtual time, which then takes
// wall time at the new rate; its lag behind is wall time at the new rate too.
TEST(Pacer, AMachineAheadOrBehindAtAChangeStaysSo) {
    for (const double speed : {0.5, 4.0}) {
        SCOPED_TRACE(speed);
        SimulatedClock clock;
        Pacer pacer(clock);
        pacer.start(0);
        clock.time_us += 20'000;
        const std::int64_t change_us = clock.time_us;
        pacer.setSpeed(speed);
        pacer.follow(ms(40));  // 20 ms ahead
        ASSERT_EQ(clock.sleptUntil.size(), 1u);
        EXPECT_EQ(clock.sleptUntil[0], change_us + std::llround(20'000 / speed));
        pacer.follow(ms(10));  // now 30 ms behind
        EXPECT_EQ(pacer.largestLag_us(), std::llround(30'000 / speed));
    }
}

// The limits are wall time at every speed: at 4x a machine 90 ms of the wall clock behind (360 ms
// of virtual time) catches up, one 120 ms behind is rebased; a sleep under the shortest is not
// taken however much virtual time it stands for.
TEST(Pacer, AtASpeedTheStallAndTheShortestSleepAreWallTime) {
    const struct {
        double speed;
        std::int64_t wallPassed_us;
        double virtualAt_ms;
        bool sleeps;
        int rebases;
    } cases[] = {
        {4, 0, 40, true, 0},         // 10 ms ahead
        {4, 0, 12, false, 0},        // 3 ms ahead: under the shortest sleep
        {4, 100'000, 40, false, 0},  // 90 ms behind: catches up
        {4, 130'000, 40, false, 1},  // 120 ms behind: rebases
        {0.5, 0, 2.5, true, 0},      // 5 ms ahead
        {0.5, 150'000, 20, false, 1}, {0.5, 130'000, 20, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << "x after " << c.wallPassed_us << " us");
        SimulatedClock clock;
        Pacer pacer(clock);
        pacer.setSpeed(c.speed);
        pacer.start(0);
        clock.time_us += c.wallPassed_us;
        pacer.follow(ms(c.virtualAt_ms));
        EXPECT_EQ(clock.sleptUntil.size(), c.sleeps ? 1u : 0u);
        EXPECT_EQ(pacer.rebases(), c.rebases);
    }
}

TEST(Pacer, ASpeedOutsideTheOptionsRangeIsTakenAsTheNearestInIt) {
    SimulatedClock clock;
    Pacer pacer(clock);
    EXPECT_EQ(pacer.speed(), 1);
    const struct {
        double asked;
        double taken;
    } cases[] = {{100, 8},
                 {8, 8},
                 {0.25, 0.25},
                 {0.1, 0.25},
                 {0, 0.25},
                 {-3, 0.25},
                 {std::numeric_limits<double>::quiet_NaN(), 0.25},
                 {2.5, 2.5}};
    for (const auto& c : cases) {
        pacer.setSpeed(c.asked);
        EXPECT_EQ(pacer.speed(), c.taken) << c.asked;
    }
}

TEST(Pacer, WholeMillisecondsRoundToTheNearest) {
    EXPECT_EQ(wholeMilliseconds(-5), 0);
    EXPECT_EQ(wholeMilliseconds(499), 0);
    EXPECT_EQ(wholeMilliseconds(500), 1);
    EXPECT_EQ(wholeMilliseconds(16'683), 17);
}

}  // namespace
}  // namespace host
