#include "game/round_loop.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "frontend/status_icons.h"
#include "game/game_session.h"
#include "game/playfield.h"
#include "graphics/low_res_screen.h"
#include "low_res_test_support.h"
#include "machine/video_modes.h"
#include "pc/host.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {
namespace {

using low_res_test::colourAt;

TEST(SetEnemyShotPeriod, FollowsTheRoundsFireParameterOnEasyAndMediumOnly) {
    const struct {
        std::uint8_t base;
        Difficulty difficulty;
        std::uint8_t period;
    } cases[] = {
        {4, Difficulty::Easy, 8},   {2, Difficulty::Easy, 9},     {4, Difficulty::Medium, 4},
        {2, Difficulty::Medium, 3}, {4, Difficulty::Original, 2}, {2, Difficulty::Original, 2},
    };
    for (const auto& c : cases) {
        Context ctx;
        ctx.data.difficulty = c.difficulty;
        ctx.image.set(var::enemyShotPeriod, 2);
        ctx.image.set(var::enemyShotBase, c.base);
        ctx.image.set(var::enemyShotTick, 1);
        setEnemyShotPeriod(ctx);
        EXPECT_EQ(ctx.image.get(var::enemyShotPeriod), c.period)
            << "base " << int{c.base} << " difficulty " << static_cast<int>(c.difficulty);
        // The tick starts again with a new period; Original leaves both alone.
        EXPECT_EQ(ctx.image.get(var::enemyShotTick), c.difficulty == Difficulty::Original ? 1 : 0);
    }
}

TEST(SetEnemyShotPeriod, AnyFireParameterGivesAPeriodOfAtLeastOneFrame) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium})
        for (int base = 0; base < 256; ++base) {
            Context ctx;
            ctx.data.difficulty = d;
            ctx.image.set(var::enemyShotBase, static_cast<std::uint8_t>(base));
            setEnemyShotPeriod(ctx);
            ASSERT_GE(ctx.image.get(var::enemyShotPeriod), 1) << base;
        }
}

TEST(HardRound, IsTwelveOnOriginalTwentyFourOnMediumAndNeverOnEasy) {
    const std::pair<Difficulty, std::uint16_t> cases[] = {
        {Difficulty::Easy, 256}, {Difficulty::Medium, 24}, {Difficulty::Original, 12}};
    for (const auto& [difficulty, round] : cases) {
        Context ctx;
        ctx.data.difficulty = difficulty;
        EXPECT_EQ(hardRound(ctx), round);
    }
}

TEST(RoundAfter, CountsUpAndAfterTheLastRoundStartsAgainAtOne) {
    EXPECT_EQ(roundAfter(1), 2);
    EXPECT_EQ(roundAfter(41), 42);
    EXPECT_EQ(roundAfter(42), 1);
}

// The one table of the data block these operations read: the screen buffer's far address (offset
// word, then segment word).
void pointAtScreen(Context& ctx) {
    ctx.block.writeBlockWord(14307, 0x0000);
    ctx.block.writeBlockWord(14309, 0xB800);
}

// Status icons whose only coloured cell is the top left one, holding the icon's number + 1.
void buildNumberedIcons(Context& ctx) {
    for (std::uint16_t k = 0; k < status_icon::kCount; ++k)
        ctx.block.writeBlockWord(static_cast<std::uint16_t>(14311 + 20 * k), k + 1);
    buildStatusIcons(ctx);
}

TEST(ShowRoundNumber, ReplacesTheShownDigitsWithThoseOfTheRound) {
    const struct {
        std::uint8_t round;
        const char* shown;
    } cases[] = {{1, "01"}, {9, "09"}, {10, "10"}, {42, "42"}};
    for (const auto& c : cases) {
        Context ctx;
        pointAtScreen(ctx);
        buildNumberedIcons(ctx);
        enterLowRes(ctx);
        drawPlayfield(ctx);
        showFirstRound(ctx);
        ctx.image.set(var::round, 37);
        showRoundNumber(ctx);  // "37" in between, to be replaced in turn
        ctx.image.set(var::round, c.round);
        showRoundNumber(ctx);
        std::string digits;
        for (std::uint16_t x : {std::uint16_t{73}, std::uint16_t{76}})
            digits += static_cast<char>('0' + (colourAt(ctx, x, 0) ^ cell_colour::kRed) - 1);
        EXPECT_EQ(digits, c.shown);  // a blank shows as 0
        EXPECT_EQ(ctx.image.get(var::shownRound),
                  std::string(c.round < 10 ? " " : "") + std::to_string(c.round));
    }
}

// Keeps the colour of a few cells as they are when the speaker is next given a tone.
struct BannerHost : pc::Host {
    const Context* ctx = nullptr;
    bool lowByte = true;
    std::optional<std::array<std::uint8_t, 4>> atFirstTone;
    void onPortWrite(pc::Ticks, std::uint16_t port, std::uint8_t) override {
        if (port != 0x42) return;
        lowByte = !lowByte;
        if (lowByte || atFirstTone) return;
        auto at = [this](std::uint16_t x, std::uint16_t y) {
            return ctx->pc.cga().memoryByte(cellOffset(x, y));
        };
        // A stripe cell, the first letter, the first digit of "7", a stripe after it.
        atFirstTone = {at(10, 32), at(28, 30), at(46, 30), at(50, 34)};
    }
};

TEST(RoundBanner, ShowsTheBannerThenRemovesItLeavingTheScreenAsItWas) {
    BannerHost host;
    Context ctx{host};
    host.ctx = &ctx;
    pointAtScreen(ctx);
    buildNumberedIcons(ctx);
    enterLowRes(ctx);
    drawPlayfield(ctx);
    ctx.image.set(var::round, 7);
    ctx.image.set(var::backgroundTone, 0x7FFF);
    std::array<std::uint8_t, kScreenBytes> before{};
    for (std::uint16_t i = 0; i < kScreenBytes; ++i) before[i] = ctx.pc.cga().memoryByte(i);

    const pc::Ticks start = ctx.pc.now();
    roundBanner(ctx);

    ASSERT_TRUE(host.atFirstTone);
    // Stripes 10..25 and 49..64 on rows 30, 32, 34; letter icon 10 at column 28; digit 7 at 46.
    EXPECT_EQ(*host.atFirstTone, (std::array<std::uint8_t, 4>{0x66, 11, 8, 0x44}));
    EXPECT_EQ(ctx.image.get(var::newDigits), "    7");
    for (std::uint16_t i = 0; i < kScreenBytes; ++i)
        ASSERT_EQ(ctx.pc.cga().memoryByte(i), before[i]) << i;
    EXPECT_GT(ctx.pc.now() - start, pc::Ticks{0});
}

}  // namespace
}  // namespace vortane
