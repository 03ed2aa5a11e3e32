#include "host/run/paced_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logging_interrupts.h"
#include "pc/host.h"
#include "pc/pc.h"
#include "state/context.h"

namespace host {
namespace {

// A wall clock that moves only when the device waits on it.
struct SimulatedClock : WallClock {
    std::int64_t time_us = 1'000'000;
    std::int64_t now_us() override { return time_us; }
    void sleepUntil(std::int64_t wall_us) override { time_us = std::max(time_us, wall_us); }
};

// A device whose waits pass on the simulated clock; keys arrive once the clock reaches each of
// `keysAt_us`, ending the wait they come in.
struct RecordingDevice : PacedDevice {
    SimulatedClock& clock;
    bool sound = true;
    std::int64_t soundLasts_us = 1'000'000;
    std::vector<std::int64_t> keysAt_us;
    // The host's own event (no key) that ends a wait early, once, and what the host then does.
    std::optional<std::int64_t> hostEventAt_us;
    std::function<void()> onHostEvent;
    // What the host does with a key that came, queued at `at`.
    std::function<void(pc::Ticks at)> onKey;
    std::vector<std::int64_t> waits_us;
    std::vector<pc::Ticks> soundUntil;
    std::vector<pc::Ticks> presented;
    std::vector<std::int64_t> presentedAt_us;
    int inputsTaken = 0;

    explicit RecordingDevice(SimulatedClock& c) : clock(c) {}
    bool playsSound() const override { return sound; }
    std::int64_t playSoundUntil(pc::Ticks at, pc::Ticks) override {
        soundUntil.push_back(at);
        return soundLasts_us;
    }
    bool awaitInput(pc::Pc&, pc::Ticks at, std::int64_t wait_us) override {
        waits_us.push_back(wait_us);
        const std::int64_t end_us = clock.time_us + wait_us;
        if (hostEventAt_us && *hostEventAt_us <= end_us) {
            clock.time_us = std::max(clock.time_us, *hostEventAt_us);
            hostEventAt_us.reset();
            onHostEvent();
            return false;
        }
        if (!keysAt_us.empty() && keysAt_us.front() <= end_us) {
            clock.time_us = std::max(clock.time_us, keysAt_us.front());
            keysAt_us.erase(keysAt_us.begin());
            if (onKey) onKey(at);
            return true;
        }
        clock.time_us = end_us;
        return false;
    }
    void takeInput(pc::Pc&, pc::Ticks) override { ++inputsTaken; }
    void presentFrame(pc::Ticks at, const pc::VideoState&) override {
        presented.push_back(at);
        presentedAt_us.push_back(clock.time_us);
    }
};

// Within what a wait can hit of its moment.
::testing::AssertionResult punctual(std::int64_t actual_us, std::int64_t due_us) {
    if (std::abs(actual_us - due_us) <= PacedLoop::kPunctual_us)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual_us - due_us << " us from its moment";
}

struct PacedLoopTest : ::testing::Test {
    pc::Host nullHost;
    vortane::Context ctx{nullHost};
    SimulatedClock clock;
    RecordingDevice device{clock};
    PacedLoop loop{clock, device};
    const std::int64_t start_us = clock.time_us;

    pc::Ticks frameAfter(pc::Ticks at) const { return ctx.pc.cga().nextVerticalSync(at); }
    std::int64_t dueAt_us(pc::Ticks at) const {
        return start_us + static_cast<std::int64_t>(pc::ticksToSeconds(at) * 1e6 + 0.5);
    }
    // The machine's step to `to`, paced.
    void step(pc::Ticks to) {
        loop.advance(ctx.pc, to);
        ctx.pc.advance(to - ctx.pc.now());
    }
    // Steps the machine to the frame at `frame` a scan line at a time, as the game's retrace
    // waits do, and on through the frame.
    void runTo(pc::Ticks frame) {
        for (pc::Ticks at = ctx.pc.now() + 912; at < frame; at += 912) step(at);
        step(frame);
        loop.frame(frame, ctx.pc.cga().state());
    }
};

TEST_F(PacedLoopTest, AheadTheMachineWaitsOnceAFrameUntilItIsDueAndSoundsUpToIt) {
    loop.start(0);
    const pc::Ticks first = frameAfter(0);
    const pc::Ticks second = frameAfter(first);
    runTo(first);
    runTo(second);
    // One wait a frame, over when the frame is due, and it is presented then.
    EXPECT_EQ(device.waits_us.size(), 2u);
    EXPECT_EQ(device.presented, (std::vector<pc::Ticks>{first, second}));
    ASSERT_EQ(device.presentedAt_us.size(), 2u);
    EXPECT_TRUE(punctual(device.presentedAt_us[0], dueAt_us(first)));
    EXPECT_TRUE(punctual(device.presentedAt_us[1], dueAt_us(second)));
    // The sound output is given all the speaker did up to each frame as its wait began; input
    // is taken in the waits alone.
    EXPECT_EQ(device.soundUntil, (std::vector<pc::Ticks>{first, second}));
    EXPECT_EQ(device.inputsTaken, 0);
}

TEST_F(PacedLoopTest, AKeyEndsTheWaitAtOnceAndTheFrameItCutShortIsPresentedAtItsMoment) {
    device.keysAt_us = {start_us + 5'000};
    loop.start(0);
    const pc::Ticks first = frameAfter(0);
    step(first);
    EXPECT_EQ(clock.time_us, start_us + 5'000);  // the key's moment: the step is taken now
    loop.frame(first, ctx.pc.cga().state());
    EXPECT_TRUE(device.presented.empty());  // early: held
    step(first + 912);                      // the machine runs on only once it is shown
    EXPECT_EQ(device.presented, (std::vector<pc::Ticks>{first}));
    ASSERT_EQ(device.presentedAt_us.size(), 1u);
    EXPECT_TRUE(punctual(device.presentedAt_us[0], dueAt_us(first)));
}

TEST_F(PacedLoopTest, KeysThatCutShortTheWaitForAHeldFrameKeepTheFramesInOrder) {
    device.keysAt_us = {start_us + 5'000, start_us + 6'000};
    loop.start(0);
    const pc::Ticks first = frameAfter(0);
    const pc::Ticks second = frameAfter(first);
    step(first);
    loop.frame(first, ctx.pc.cga().state());
    step(second);  // the second key ends the wait for the first frame too
    EXPECT_TRUE(device.presented.empty());
    loop.frame(second, ctx.pc.cga().state());
    EXPECT_EQ(device.presented, (std::vector<pc::Ticks>{first}));
    step(second + 912);
    EXPECT_EQ(device.presented, (std::vector<pc::Ticks>{first, second}));
    EXPECT_TRUE(punctual(device.presentedAt_us.back(), dueAt_us(second)));
}

// An adapter set to frames of a quarter of a second: with sound the wait comes in pieces that
// give the output more before it runs low, without sound in one.
TEST_F(PacedLoopTest, AFrameFarOffIsWaitedForInPiecesThatFeedTheSound) {
    const std::uint8_t longFrame[][2] = {{4, 127}, {5, 0}, {7, 127}, {9, 31}};
    for (const auto& [index, value] : longFrame) {
        ctx.pc.out(std::uint16_t{0x3D4}, index);
        ctx.pc.out(std::uint16_t{0x3D5}, value);
    }
    const pc::Ticks frame = frameAfter(0);
    ASSERT_GT(pc::ticksToSeconds(frame), 0.2);
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "with sound" : "silent");
        device.sound = sound;
        device.soundLasts_us = 20'000;
        device.waits_us.clear();
        device.soundUntil.clear();
        clock.time_us = start_us;
        loop.start(0);
        loop.advance(ctx.pc, frame);
        EXPECT_TRUE(punctual(clock.time_us, dueAt_us(frame)));
        if (!sound) {
            EXPECT_EQ(device.waits_us.size(), 1u);
            continue;
        }
        ASSERT_GT(device.waits_us.size(), 10u);
        // The last piece gives the output the rest, up to the frame.
        for (std::size_t i = 0; i + 1 < device.waits_us.size(); ++i)
            EXPECT_LE(device.waits_us[i], 20'000);
        EXPECT_LE(device.waits_us.back(), PacedLoop::kSoundLead_us);
        ASSERT_EQ(device.soundUntil.size(), device.waits_us.size());
        for (std::size_t i = 0; i + 1 < device.soundUntil.size(); ++i)
            EXPECT_LT(device.soundUntil[i], device.soundUntil[i + 1]);
        EXPECT_EQ(device.soundUntil.back(), frame);
    }
}

// At 4x each frame is presented at a quarter of its moment; slowed to half speed after the second,
// the third comes twice its time after the second, with no jump at the change.
TEST_F(PacedLoopTest, FramesArePresentedAtTheMomentsTheSpeedGivesThem) {
    loop.start(0);
    loop.setSpeed(4);
    const pc::Ticks first = frameAfter(0);
    const pc::Ticks second = frameAfter(first);
    const pc::Ticks third = frameAfter(second);
    runTo(first);
    runTo(second);
    loop.setSpeed(0.5);
    runTo(third);
    auto quarter_us = [](pc::Ticks t) { return std::llround(pc::ticksToSeconds(t) * 1e6 / 4); };
    auto twice_us = [](pc::Ticks t) { return std::llround(pc::ticksToSeconds(t) * 1e6 * 2); };
    ASSERT_EQ(device.presentedAt_us.size(), 3u);
    EXPECT_TRUE(punctual(device.presentedAt_us[0], start_us + quarter_us(first)));
    EXPECT_TRUE(punctual(device.presentedAt_us[1], start_us + quarter_us(second)));
    EXPECT_TRUE(
        punctual(device.presentedAt_us[2], device.presentedAt_us[1] + twice_us(third - second)));
    EXPECT_EQ(device.waits_us.size(), 3u);  // still one wait a frame
}

// A speed the host sets during a frame's wait (a fast-forward key of its own) counts within that
// wait: the frame comes at the moment the new speed gives it, not at the one the wait began for.
TEST_F(PacedLoopTest, AChangeOfSpeedDuringAWaitCountsAtOnce) {
    device.hostEventAt_us = start_us + 4'000;
    device.onHostEvent = [&] { loop.setSpeed(4); };
    loop.start(0);
    const pc::Ticks first = frameAfter(0);
    runTo(first);
    const double left_us = pc::ticksToSeconds(first) * 1e6 - 4'000;
    ASSERT_EQ(device.presentedAt_us.size(), 1u);
    EXPECT_TRUE(punctual(device.presentedAt_us[0], start_us + 4'000 + std::llround(left_us / 4)));
}

TEST_F(PacedLoopTest, BehindTheMachineRunsOnSeeingToInputAndSoundNowAndThen) {
    auto steps = [&](int count) {
        for (int i = 0; i < count; ++i) step(ctx.pc.now() + 912);
    };
    loop.start(0);
    clock.time_us += 50'000;  // 50 ms behind: no waiting
    steps(PacedLoop::kStepsPerLook);
    EXPECT_TRUE(device.waits_us.empty());
    EXPECT_EQ(device.inputsTaken, 1);
    steps(PacedLoop::kStepsPerLook);  // within the service interval
    EXPECT_EQ(device.inputsTaken, 1);
    clock.time_us += PacedLoop::kServiceInterval_us;
    steps(PacedLoop::kStepsPerLook);
    EXPECT_EQ(device.inputsTaken, 2);
    const pc::Ticks first = frameAfter(0);
    step(first);
    EXPECT_TRUE(device.waits_us.empty());
    loop.frame(first, ctx.pc.cga().state());
    EXPECT_EQ(device.presented, (std::vector<pc::Ticks>{first}));  // late: shown at once
}

// A shown run on the simulated clock, as the window runs one: paced, with keys that come at wall
// moments queued where the wait they end was, and frames wanted. Logs what the program and the
// host see, with their moments.
struct PacedHost : pc::Host {
    explicit PacedHost(bool skipping) : skips(skipping) {}
    bool skips;
    SimulatedClock clock;
    RecordingDevice device{clock};
    PacedLoop loop{clock, device};
    std::vector<std::string> log;

    void note(const char* what, pc::Ticks at) { log.push_back(what + std::to_string(at)); }
    bool skipsSteps() const override { return skips; }
    void onAdvance(pc::Pc& pc, pc::Ticks, pc::Ticks to) override { loop.advance(pc, to); }
    bool wantsFrames() const override { return true; }
    void onFrame(pc::Ticks at, const pc::VideoState& state) override {
        note("frame ", at);
        loop.frame(at, state);
    }
    void onKeyDelivered(pc::Ticks at, std::uint8_t) override { note("key ", at); }
};

std::vector<std::string> runShown(bool skips) {
    PacedHost host(skips);
    vortane::Context ctx(host);
    pc::Pc& pc = ctx.pc;
    // Keys come in the waits of the first frames, each queued where its wait was.
    for (std::int64_t ms : {3, 40, 41, 95, 180, 500})
        host.device.keysAt_us.push_back(host.clock.time_us + ms * 1'000);
    host.device.onKey = [&](pc::Ticks at) { pc.keyboard().queue(at, 0x1E); };
    vortane::installLoggingInterrupts(
        pc, [&host](const char* what, pc::Ticks at) { host.note(what, at); });
    host.loop.start(pc.now());
    for (int cell = 0; cell < 40'000; ++cell) {
        pc.awaitRetraceStart();
        if (cell % 3'000 == 7) pc.advance(5'000);
        if (cell % 9'000 == 100) pc.disableInterrupts();
        if (cell % 9'000 == 900) pc.enableInterrupts();
    }
    host.note("end ", pc.now());
    for (const pc::Ticks at : host.device.presented) host.note("presented ", at);
    return host.log;
}

// The window passes the steps in which nothing is due: it waits at frames alone and takes keys
// in its waits, so the run it shows is the one it would show told of every step.
TEST(PacedLoopSkipping, AShownRunThatSkipsQuietStepsSeesTheSameEventsAtTheSameMoments) {
    const std::vector<std::string> told = runShown(false);
    EXPECT_GT(told.size(), 300u);
    EXPECT_EQ(runShown(true), told);
}

}  // namespace
}  // namespace host
