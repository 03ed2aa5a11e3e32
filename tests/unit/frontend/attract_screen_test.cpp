#include "frontend/attract_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "banner_window.h"
#include "frontend/status_icons.h"
#include "frontend/title_banners.h"
#include "graphics/low_res_screen.h"
#include "low_res_test_support.h"
#include "machine/delay.h"
#include "machine/key_latch.h"
#include "machine/video_modes.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {
namespace {

using low_res_test::colourAt;
using low_res_test::retraceWaitsBetween;

constexpr std::uint16_t kCreditBanner = 40195;
constexpr std::uint16_t kStatsBanner = 45315;
constexpr std::uint16_t kWarbleBaseTone = 500;
constexpr double kHeldMs = 150;

// Where the screen stands each time the speaker is given a tone (every tone of the attract
// screen is a warble step): when, which divisor, and which scroll position of the banner being
// watched the band shows.
struct Tone {
    pc::Ticks at;
    std::uint16_t divisor;
    std::optional<std::uint16_t> position;
};

struct AttractHost : pc::Host {
    const Context* ctx = nullptr;
    std::uint16_t banner = kCreditBanner;
    std::uint16_t period = 164;
    std::vector<Tone> tones;
    std::vector<std::pair<pc::Ticks, std::uint8_t>> modeControl;

    void onPortWrite(pc::Ticks at, std::uint16_t port, std::uint8_t value) override {
        if (port == 0x3D8) modeControl.push_back({at, value});
        if (port != 0x42) return;
        if (!lowByte_) {
            lowByte_ = value;
            return;
        }
        tones.push_back({at, static_cast<std::uint16_t>(*lowByte_ | value << 8), shown()});
        lowByte_.reset();
    }

  private:
    std::optional<std::uint16_t> shown() const {
        const auto strip = banner_window::shownStrip([this](std::uint16_t x, std::uint16_t y) {
            return ctx->pc.cga().memoryByte(cellOffset(x, y));
        });
        return banner_window::positionShown(strip, ctx->image, banner, period);
    }
    std::optional<std::uint8_t> lowByte_;
};

// The credit positions shown at the warble steps from the start of the scroll: every second
// position, and ten pause steps at positions 81 and 163.
std::vector<std::uint16_t> creditPositions() {
    std::vector<std::uint16_t> positions;
    for (int loop = 0; loop < 2; ++loop) {
        for (std::uint16_t pos = 1; pos <= 163; pos += 2) {
            positions.push_back(pos);
            if (pos == 81 || pos == 163) positions.insert(positions.end(), 10, pos);
        }
    }
    return positions;
}

// The time at which `waits` retrace waits made from `from` end.
pc::Ticks afterWaits(pc::Ticks from, int waits) {
    Context reference;
    enterLowRes(reference);
    reference.pc.advance(from);
    for (int i = 0; i < waits; ++i) waitRetrace(reference);
    return reference.pc.now();
}

// A 100-row screen with the title banners and status icons built, before the first attract
// screen of a session, with keys queued at milliseconds from now.
struct AttractRun {
    AttractHost host;
    Context ctx{host};
    pc::Ticks start = 0;
    pc::Ticks delayUnit = 0;

    AttractRun() {
        host.ctx = &ctx;
        calibrateDelay(ctx);
        delayUnit = ctx.image.get(var::delayUnit) * kInnerLoopPassTicks;
        ctx.block.writeBlockWord(14307, 0x0000);  // screenPointer: B800:0000
        ctx.block.writeBlockWord(14309, 0xB800);
        ctx.block.writeBlockWord(11481, kWarbleBaseTone);  // every warble step's tone
        enterLowRes(ctx);
        buildTitleBanners(ctx);
        buildStatusIcons(ctx);
        ctx.image.set(var::keyLatch, key::kEnter + key::kReleased);
        ctx.image.set(var::gameStartPending, 1);
        host.modeControl.clear();
        start = ctx.pc.now();
    }
    void queue(double atMs, std::uint8_t code) {
        ctx.pc.keyboard().queue(start + pc::millisecondsToTicks(atMs), code);
    }
    // Held for longer than a scroll step, so that the screen sees the key down: it looks at the
    // latch once a step.
    void press(double atMs, std::uint8_t key) {
        queue(atMs, key);
        queue(atMs + kHeldMs, key + key::kReleased);
    }
    std::vector<std::uint16_t> positions() const {
        std::vector<std::uint16_t> shown;
        for (const Tone& t : host.tones) shown.push_back(t.position.value_or(0xFFFF));
        return shown;
    }
    // The tones given from `atMs` on.
    std::vector<Tone> tonesFrom(double atMs) const {
        std::vector<Tone> later;
        for (const Tone& t : host.tones)
            if (t.at >= start + pc::millisecondsToTicks(atMs)) later.push_back(t);
        return later;
    }
};

TEST(AttractScreen, FirstScreenPaintsThePictureOnceAndSavesIt) {
    AttractRun run;
    Context& ctx = run.ctx;
    run.press(2000, key::kEsc);
    attractScreen(ctx);
    const auto& modeControl = run.host.modeControl;
    ASSERT_EQ(modeControl.size(), 2u);
    EXPECT_EQ(modeControl[0].second, 1);  // display off around the save
    EXPECT_EQ(modeControl[1].second, 9);
    // The backdrop's 8000 cells, the frame's 22 rows and four fields.
    EXPECT_EQ(retraceWaitsBetween(run.start, modeControl[0].first), 8000 + 22 * 80 + 4 * 640);
    EXPECT_EQ(ctx.image.get(var::titleSaved), 1);
    for (std::uint16_t y = 0; y < 100; ++y) {
        for (std::uint16_t x = 0; x < 80; ++x) {
            const auto saved = static_cast<std::uint16_t>(8193 + cellOffset(x, y));
            ASSERT_EQ(ctx.image.imageByte(static_cast<std::uint16_t>(saved - 1)), 0xDE);
            // The banner has scrolled over the saved blue band since.
            const std::uint8_t picture = y >= 87 && y <= 94 ? 0x11 : colourAt(ctx, x, y);
            ASSERT_EQ(ctx.image.imageByte(saved), picture) << x << "," << y;
        }
    }
    // No score band before the first game: the top rows keep the backdrop.
    EXPECT_EQ(colourAt(ctx, 0, 0), 0x01);
    EXPECT_EQ(colourAt(ctx, 1, 0), 0x23);
    EXPECT_EQ(colourAt(ctx, 1, 5), 0xC2);
}

TEST(AttractScreen, FirstScreenTurnsTheSoundOnAndPausesTheCreditTwice) {
    AttractRun run;
    run.ctx.image.set(var::soundMask, 0x7FFF);
    run.press(14500, key::kEsc);
    attractScreen(run.ctx);
    EXPECT_EQ(run.ctx.image.get(var::soundMask), 0);
    const std::vector<Tone>& tones = run.host.tones;
    for (const Tone& t : tones) ASSERT_GT(t.divisor, 1000);  // audible: 250 to 1000 Hz
    const std::vector<std::uint16_t> expected = creditPositions();
    const std::vector<std::uint16_t> shown = run.positions();
    ASSERT_GT(shown.size(), 112u);
    EXPECT_EQ(std::vector(shown.begin(), shown.begin() + 112),
              std::vector(expected.begin(), expected.begin() + 112));

    // The pauses hold for 120 delay units per warble step; the first follows its scroll step
    // by one unit more.
    for (std::size_t first : {41u, 92u}) {
        EXPECT_EQ(tones[first].at - tones[first - 1].at, 121 * run.delayUnit) << first;
        for (std::size_t i = first + 1; i < first + 10; ++i)
            EXPECT_EQ(tones[i].at - tones[i - 1].at, 120 * run.delayUnit) << i;
    }
}

TEST(AttractScreen, OneScrollStepIsAStripCopyAndOneDelayUnit) {
    AttractRun run;
    run.press(5000, key::kEsc);
    attractScreen(run.ctx);
    const std::vector<Tone>& tones = run.host.tones;
    ASSERT_GT(tones.size(), 30u);
    // Two scroll steps from one warble step to the next: delay, strip, delay, strip.
    for (std::size_t i = 1; i < 30; ++i) {
        const pc::Ticks expected =
            afterWaits(afterWaits(tones[i - 1].at + run.delayUnit, 640) + run.delayUnit, 640);
        EXPECT_EQ(tones[i].at, expected) << i;
    }
}

TEST(AttractScreen, KeysThatEndItOrSwitchTheSound) {
    const struct {
        std::vector<std::uint8_t> keys;
        std::uint16_t soundMask;
        std::uint8_t quit;
    } cases[] = {
        {{key::kEsc}, 0, 1},
        {{key::kEnter}, 0, 0},
        {{key::kSpace}, 0, 0},
        {{30}, 0, 0},  // A
        {{key::kF9, key::kEsc}, 0x7FFF, 1},
        {{key::kF9, key::kF10, key::kEnter}, 0, 0},
        {{key::kF10, key::kF9, key::kF9, key::kSpace}, 0x7FFF, 0},
    };
    for (const auto& c : cases) {
        AttractRun run;
        double at = 1500;
        for (std::uint8_t k : c.keys) run.press(at += 500, k);
        attractScreen(run.ctx);
        const std::string keys = ::testing::PrintToString(c.keys);
        EXPECT_EQ(run.ctx.image.get(var::soundMask), c.soundMask) << keys;
        EXPECT_EQ(run.ctx.image.get(var::quitRequested), c.quit) << keys;
        EXPECT_FALSE(keyLatchInstalled(run.ctx)) << keys;
        EXPECT_EQ(run.ctx.pc.in(pc::Port::SystemControl)&3, 0) << keys;  // speaker off
        // It ended with the last key's release, not before.
        const pc::Ticks released = run.start + pc::millisecondsToTicks(at + kHeldMs);
        EXPECT_GE(run.ctx.pc.now(), released) << keys;
        EXPECT_LT(run.ctx.pc.now(), released + pc::millisecondsToTicks(60)) << keys;
    }
}

TEST(AttractScreen, F9AndF10RestartTheScroll) {
    for (std::uint8_t k : {key::kF9, key::kF10}) {
        AttractRun run;
        run.press(3000, k);
        run.press(4000, key::kEsc);
        attractScreen(run.ctx);
        const std::vector<Tone> before = run.tonesFrom(2800);
        const std::vector<Tone> after = run.tonesFrom(3000 + kHeldMs);
        ASSERT_FALSE(after.empty());
        EXPECT_GT(before.front().position, 1) << int{k};
        EXPECT_EQ(after.front().position, 1) << int{k};
        EXPECT_EQ(after[1].position, 3) << int{k};
    }
}

TEST(AttractScreen, AKeyHeldAtTheStartActsWhenItsCodeChanges) {
    const struct {
        std::uint16_t held;
        double releasedMs;
        std::uint8_t quit;
        double endsMs;
    } cases[] = {
        {key::kEnter, 2000, 0, 2000},
        {key::kEsc, 2000, 1, 2000},
        // Released while the picture is painted: the latch reads as released when the scroll
        // starts, and only the Esc pressed at 3000 ends the screen.
        {key::kSpace, 300, 1, 3000 + kHeldMs},
    };
    for (const auto& c : cases) {
        AttractRun run;
        run.ctx.image.set(var::keyLatch, c.held);
        run.queue(c.releasedMs, static_cast<std::uint8_t>(c.held + key::kReleased));
        run.press(3000, key::kEsc);
        attractScreen(run.ctx);
        EXPECT_EQ(run.ctx.image.get(var::quitRequested), c.quit) << c.held;
        const double endedMs = pc::ticksToMilliseconds(run.ctx.pc.now() - run.start);
        EXPECT_GE(endedMs, c.endsMs) << c.held;
        EXPECT_LT(endedMs, c.endsMs + 60) << c.held;
    }
}

TEST(AttractScreen, LaterScreensWipeThePictureBackAndShowTheLastGame) {
    const struct {
        std::int16_t shots, hits;
        std::uint16_t banner, period;
    } cases[] = {{40, 10, kStatsBanner, 227}, {0, 0, kCreditBanner, 164}};
    for (const auto& c : cases) {
        AttractRun run;
        Context& ctx = run.ctx;
        // The saved picture: a pattern of its own; the game left a black screen.
        for (std::uint16_t y = 0; y < 100; ++y)
            for (std::uint16_t x = 0; x < 80; ++x)
                ctx.image.setImageByte(static_cast<std::uint16_t>(8193 + cellOffset(x, y)),
                                       static_cast<std::uint8_t>(x + 3 * y));
        clearLowRes(ctx);
        run.host.modeControl.clear();
        ctx.image.set(var::titleSaved, 1);
        ctx.image.set(var::gameStartPending, 0);
        ctx.image.set(var::soundMask, 0x7FFF);
        ctx.image.set(var::score, 75);
        ctx.image.set(var::round, 5);
        ctx.image.set(var::shots, c.shots);
        ctx.image.set(var::hits, c.hits);
        run.host.banner = c.banner;
        run.host.period = c.period;
        run.press(14000, key::kEnter);
        attractScreen(ctx);

        EXPECT_TRUE(run.host.modeControl.empty()) << c.shots;  // no second save
        EXPECT_EQ(ctx.image.get(var::soundMask), 0x7FFF) << c.shots;
        EXPECT_EQ(ctx.image.get(var::quitRequested), 0);
        for (std::uint16_t y = 0; y < 100; ++y) {
            for (std::uint16_t x = 0; x < 80; ++x) {
                if (y < 6 || (y >= 87 && y <= 94)) continue;
                ASSERT_EQ(colourAt(ctx, x, y), static_cast<std::uint8_t>(x + 3 * y))
                    << x << "," << y;
            }
        }
        EXPECT_EQ(colourAt(ctx, 40, 1), 0x44);  // the score band
        EXPECT_EQ(ctx.image.get(var::newDigits), "   75");

        // Every second position from 1, back to 1 after the period, with pauses only in the
        // credit.
        std::vector<std::uint16_t> expected;
        if (c.banner == kStatsBanner) {
            for (std::uint16_t pos = 1; pos < 227; pos += 2) expected.push_back(pos);
            expected.push_back(1);
        } else {
            expected = creditPositions();
            expected.resize(114);
        }
        const std::vector<std::uint16_t> shown = run.positions();
        ASSERT_GE(shown.size(), expected.size()) << c.shots;
        EXPECT_EQ(std::vector(shown.begin(), shown.begin() + static_cast<long>(expected.size())),
                  expected)
            << c.shots;
    }
}

}  // namespace
}  // namespace vortane
