#include "game/game_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/status_icons.h"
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

// The one table of the data block these operations read: the screen buffer's far address (offset
// word, then segment word).
void pointAtScreen(Context& ctx) {
    ctx.block.writeBlockWord(14307, 0x0000);
    ctx.block.writeBlockWord(14309, 0xB800);
}

// Every GameState byte 3094..3187 holds 0xA5 before the reset, so that a start value left out
// shows.
void scribbleGameState(Context& ctx) {
    for (std::uint16_t o = 3094; o <= 3187; ++o) ctx.image.setImageByte(o, 0xA5);
}

TEST(ResetGameState, GivesEveryStartValueAndKeepsTheLastKeysAndTheSavedPictures) {
    Context ctx;
    ctx.data.difficulty = Difficulty::Original;
    scribbleGameState(ctx);
    ctx.image.set(var::titleSaved, 1);
    ctx.image.set(var::frameSaved, 1);
    resetGameState(ctx);

    const LegacyImage& im = ctx.image;
    EXPECT_EQ(im.get(var::round), 1);
    for (auto flag :
         {im.get(var::roundType),      im.get(var::roundOver),     im.get(var::gameOver),
          im.get(var::aborted),        im.get(var::gameLost),      im.get(var::quitRequested),
          im.get(var::hardMode),       im.get(var::enemyTick),     im.get(var::enemyCursor),
          im.get(var::killLock),       im.get(var::shipTick),      im.get(var::enemyShotTick),
          im.get(var::warbleOn),       im.get(var::warbleTick),    im.get(var::warbleStep),
          im.get(var::leftHeld),       im.get(var::rightHeld),     im.get(var::upHeld),
          im.get(var::downHeld),       im.get(var::fireHeld),      im.get(var::bulletInFlight),
          im.get(var::bulletX),        im.get(var::bulletY),       im.get(var::selfDestruct),
          im.get(var::warpDone),       im.get(var::phasorCharges), im.get(var::enemyCount),
          im.get(var::debrisCount),    im.get(var::debrisCursor),  im.get(var::enemyShotCount),
          im.get(var::enemyShotCursor)})
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(im.get(var::gameStartPending), 1);
    EXPECT_EQ(im.get(var::enemyPeriod), 2);
    EXPECT_EQ(im.get(var::shipPeriod), 8);
    EXPECT_EQ(im.get(var::enemyShotPeriod), 2);
    EXPECT_EQ(im.get(var::enemyShotBase), 4);
    EXPECT_EQ(im.get(var::warbleScale), 1);
    EXPECT_EQ(im.get(var::warbleDirection), 1);
    EXPECT_EQ(im.get(var::backgroundTone), 0x7FFF);
    EXPECT_EQ(im.get(var::soundMask), 0);  // a game begins with sound on
    EXPECT_EQ(im.get(var::shipExploding), 0);
    EXPECT_EQ(im.get(var::warpSegmentRows), 6);
    EXPECT_EQ(im.get(var::reserveShips), 3);
    EXPECT_EQ(im.get(var::score), 0);
    EXPECT_EQ(im.get(var::awardThreshold), 75);
    EXPECT_EQ(im.get(var::shots), 0);
    EXPECT_EQ(im.get(var::hits), 0);

    // Not reset: the keys last acted on, and the pictures saved once a session.
    EXPECT_EQ(im.get(var::previousKey), 0xA5);
    EXPECT_EQ(im.get(var::currentKey), 0xA5);
    EXPECT_EQ(im.get(var::titleSaved), 1);
    EXPECT_EQ(im.get(var::frameSaved), 1);
}

TEST(ResetGameState, TheDifficultyChangesTheEnemyPaceAndTheReserveShips) {
    const struct {
        Difficulty difficulty;
        std::uint8_t enemyPeriod;
        std::int16_t reserveShips;
    } cases[] = {
        {Difficulty::Easy, 3, 5},
        {Difficulty::Medium, 2, 4},
        {Difficulty::Original, 2, 3},
    };
    for (const auto& c : cases) {
        Context ctx;
        ctx.data.difficulty = c.difficulty;
        scribbleGameState(ctx);
        resetGameState(ctx);
        EXPECT_EQ(ctx.image.get(var::enemyPeriod), c.enemyPeriod);
        EXPECT_EQ(ctx.image.get(var::reserveShips), c.reserveShips);
    }
}

// A game that reaches round N has set hardMode in an earlier round when N is past the hard round;
// at the hard round itself only the round loop sets it, after the round table's set-up.
TEST(ResetGameState, APracticeStartBeginsAtItsRoundInHardModePastTheHardRound) {
    const struct {
        Difficulty difficulty;
        std::uint8_t startRound;
        std::uint8_t hardMode;
    } cases[] = {
        {Difficulty::Original, 11, 0}, {Difficulty::Original, 12, 0}, {Difficulty::Original, 13, 1},
        {Difficulty::Original, 42, 1}, {Difficulty::Medium, 24, 0},   {Difficulty::Medium, 25, 1},
        {Difficulty::Easy, 42, 0},
    };
    for (const auto& c : cases) {
        Context ctx;
        ctx.data.difficulty = c.difficulty;
        ctx.data.startRound = c.startRound;
        scribbleGameState(ctx);
        resetGameState(ctx);
        EXPECT_EQ(ctx.image.get(var::round), c.startRound);
        EXPECT_EQ(ctx.image.get(var::hardMode), c.hardMode)
            << static_cast<int>(c.difficulty) << " round " << int{c.startRound};
    }
}

// Status icons whose only coloured cell is the top left one, holding the icon's number + 1, so
// that the digit an icon shows can be read back from the red band.
void buildNumberedIcons(Context& ctx) {
    for (std::uint16_t k = 0; k < status_icon::kCount; ++k)
        ctx.block.writeBlockWord(static_cast<std::uint16_t>(14311 + 20 * k), k + 1);
    buildStatusIcons(ctx);
}
std::string digitsAt(Context& ctx, std::initializer_list<std::uint16_t> columns) {
    std::string digits;
    for (std::uint16_t x : columns)
        digits += static_cast<char>('0' + (colourAt(ctx, x, 0) ^ cell_colour::kRed) - 1);
    return digits;
}

TEST(ShowZeroScoreAndFirstRound, ShowZerosAndRoundOneOnTheStatusLine) {
    Context ctx;
    pointAtScreen(ctx);
    buildNumberedIcons(ctx);
    enterLowRes(ctx);
    drawPlayfield(ctx);
    ctx.image.set(var::score, 123);
    showZeroScore(ctx);
    showFirstRound(ctx);
    EXPECT_EQ(ctx.image.get(var::score), 0);
    EXPECT_EQ(ctx.image.get(var::shownScore), "00000");
    EXPECT_EQ(ctx.image.get(var::shownRound), "01");
    EXPECT_EQ(digitsAt(ctx, {2, 5, 8, 11}), "0000");
    EXPECT_EQ(digitsAt(ctx, {73, 76}), "01");
}

// Notes the video mode-control and colour-select writes.
struct PortHost : pc::Host {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> writes;
    void onPortWrite(pc::Ticks, std::uint16_t port, std::uint8_t value) override {
        if (port == 0x3D8 || port == 0x3D9) writes.push_back({port, value});
    }
};

TEST(DrawPlayfield, DrawsTheWallsAndTheStatusBandOnceAndSavesThem) {
    PortHost host;
    Context ctx{host};
    pointAtScreen(ctx);
    enterLowRes(ctx);
    host.writes.clear();
    drawPlayfield(ctx);

    EXPECT_EQ(host.writes.front(), (std::pair<std::uint16_t, std::uint8_t>{0x3D9, 4}));
    for (std::uint16_t x = 0; x < 80; ++x) {
        for (std::uint16_t y = 0; y < 6; ++y) EXPECT_EQ(colourAt(ctx, x, y), 0x44) << x << ',' << y;
        EXPECT_EQ(colourAt(ctx, x, 6), 0x11) << x;
        EXPECT_EQ(colourAt(ctx, x, 99), 0x11) << x;
    }
    for (std::uint16_t y = 7; y < 99; ++y) {
        EXPECT_EQ(colourAt(ctx, 0, y), 0x10) << y;
        EXPECT_EQ(colourAt(ctx, 79, y), 0x01) << y;
        for (std::uint16_t x = 1; x < 79; ++x) ASSERT_EQ(colourAt(ctx, x, y), 0) << x << ',' << y;
    }
    EXPECT_EQ(ctx.image.get(var::frameSaved), 1);
    for (std::uint16_t i = 0; i < kScreenBytes; ++i)
        ASSERT_EQ(ctx.image.imageByte(static_cast<std::uint16_t>(var::frameImage.offset + i)),
                  ctx.pc.cga().memoryByte(i))
            << i;
}

TEST(DrawPlayfield, LaterGamesRestoreTheSavedPlayfieldInOneCopyWithTheDisplayOff) {
    PortHost host;
    Context ctx{host};
    pointAtScreen(ctx);
    enterLowRes(ctx);
    drawPlayfield(ctx);
    // A game's leftovers on the screen, and a mark in the saved copy that only a copy brings.
    setCell(ctx, 40, 50, 0xEE);
    setCell(ctx, 3, 2, 0x99);
    ctx.image.setImageByte(static_cast<std::uint16_t>(var::frameImage.offset + cellOffset(10, 90)),
                           0x77);
    host.writes.clear();
    const pc::Ticks before = ctx.pc.now();
    drawPlayfield(ctx);

    EXPECT_EQ(colourAt(ctx, 40, 50), 0);
    EXPECT_EQ(colourAt(ctx, 3, 2), 0x44);
    EXPECT_EQ(colourAt(ctx, 10, 90), 0x77);
    EXPECT_EQ(host.writes, (std::vector<std::pair<std::uint16_t, std::uint8_t>>{
                               {0x3D9, 4}, {0x3D8, 1}, {0x3D8, 9}}));
    EXPECT_EQ(ctx.pc.now(), before);  // no cell drawn: no retrace waited for
}

}  // namespace
}  // namespace vortane
