/*
 * Plays one game as a chain of rounds: each is announced in the status line and on a mid-screen
 * banner, set up, and then handed to the frame loop that fits its roundType. State passes between
 * these steps through the variables in ctx.image, and the frame loop's outcome is read back from
 * aborted and gameLost. Digits, banner and shots are drawn by XOR, so each is removed by drawing
 * it again with the same data at the same place.
 */
#include "game/round_loop.h"

#include <array>
#include <optional>

#include "enemies/formation.h"
#include "enemies/round_table.h"
#include "frontend/status_icons.h"
#include "game/bullet.h"
#include "game/debris.h"
#include "game/frame_loops.h"
#include "game/game_sound.h"
#include "game/scoring.h"
#include "game/status_digits.h"
#include "graphics/icons.h"
#include "graphics/low_res_screen.h"
#include "machine/delay.h"
#include "machine/speaker.h"
#include "runtime/format_int.h"
#include "state/context.h"
#include "state/difficulty.h"
#include "state/game_state_variables.h"
#include "state/image_variables.h"
#include "state/records.h"

namespace vortane {

namespace {

constexpr std::uint8_t kLastRound = 42;
constexpr std::uint8_t kRoundWidth = 2;
constexpr std::uint8_t kBannerNumberWidth = 5;

// The round banner on rows 30..34: stripes, the letters, the round number, stripes.
constexpr std::uint16_t kBannerRow = 30;
constexpr std::uint16_t kFirstStripeColumn = 10;
constexpr std::uint16_t kStripeLength = 16;
constexpr std::uint16_t kFirstLetterColumn = 28;
constexpr std::uint16_t kBannerLetters = 5;
constexpr std::uint16_t kFirstNumberColumn = 46;
constexpr std::uint16_t kIconPitch = 3;
constexpr std::uint16_t kBannerShowUnits = 1000;
struct Stripe {
    std::uint16_t row;
    std::uint8_t colour;
};
constexpr std::array kStripes{Stripe{30, 0x44}, Stripe{32, 0x66}, Stripe{34, 0x44}};

void xorStripes(Context& ctx, std::uint16_t firstColumn) {
    for (std::uint16_t x = firstColumn; x < firstColumn + kStripeLength; ++x)
        for (const Stripe& s : kStripes) xorCell(ctx, x, s.row, s.colour);
}

// One pass of the banner; the second pass, being the same XOR drawing, removes it.
void xorRoundBanner(Context& ctx) {
    xorStripes(ctx, kFirstStripeColumn);
    for (std::uint16_t k = 0; k < kBannerLetters; ++k)
        xorIcon(ctx, static_cast<std::uint16_t>(kFirstLetterColumn + kIconPitch * k), kBannerRow,
                statusIcon(ctx.image, static_cast<std::uint16_t>(status_icon::kFirstLetter + k)));
    // The number begins at column 46, and x moves on only for characters that are drawn, so blanks
    // in the five-character text take up no room.
    std::uint16_t x = kFirstNumberColumn;
    // The text's first byte is its length and its characters count from 1; the capacity check
    // keeps a larger length byte from reading past the text.
    const std::uint8_t length = ctx.image.imageByte(var::newDigits.offset);
    for (std::uint16_t i = 1; i <= length && i <= var::newDigits.capacity; ++i) {
        const std::uint8_t c = textCharacter(ctx.image, var::newDigits.offset, i);
        if (c == ' ') continue;
        xorDigit(ctx, x, kBannerRow, c);
        x = static_cast<std::uint16_t>(x + kIconPitch);
    }
    // The right stripes follow the number's width. For round 7, x ends at 49 and they cover
    // columns 50 to 65; for round 42 they cover 53 to 68.
    xorStripes(ctx, static_cast<std::uint16_t>(x + 1));
}

// Erases every enemy shot still flying (its colour XORed at its cell) and empties the queue.
void eraseEnemyShots(Context& ctx) {
    // The records must still match the screen here, since XORing a shot at any other cell would
    // leave a mark there and the shot itself standing.
    const std::uint8_t count = ctx.image.get(var::enemyShotCount);
    for (std::uint8_t i = 0; i < count; ++i) {
        const MovingObject shot = readMovingObject(ctx.image, var::enemyShots.offset, i);
        xorCell(ctx, shot.x, shot.y, shot.colour);
    }
    ctx.image.set(var::enemyShotCount, 0);
}

void runFrameLoop(Context& ctx) {
    switch (ctx.image.get(var::roundType)) {
        case 1:
        case 2:
        case 4:
        case 5:
            runFightRound(ctx);
            break;
        case round_type::kCountdown:
            runCountdownRound(ctx);
            break;
        case round_type::kWarp:
            runWarpRound(ctx);
            break;
        // Any other type plays nothing, and runRounds goes straight on to its checks and clean-up.
        default:
            break;
    }
}

}  // namespace

void runRounds(Context& ctx) {
    LegacyImage& image = ctx.image;
    while (image.get(var::gameOver) == 0) {
        showRoundNumber(ctx);
        roundBanner(ctx);
        setUpRound(ctx, image.get(var::round));
        setEnemyShotPeriod(ctx);
        // The flag is only ever set in this loop, so going from round 42 back to round 1 does not
        // clear it here.
        if (image.get(var::round) >= hardRound(ctx)) image.set(var::hardMode, 1);
        placeFormation(ctx);
        runFrameLoop(ctx);

        // An aborted or lost game leaves before the clean-up: shots and debris stay as they are,
        // the round number does not advance and no phasor charge is given.
        if (image.get(var::aborted) != 0 || image.get(var::gameLost) != 0) {
            image.set(var::gameOver, 1);
            break;
        }
        // Shots are wiped at once, while debris and a flying bullet are run to their end, so the
        // next round starts with none of the three.
        eraseEnemyShots(ctx);
        while (image.get(var::debrisCount) > 0) moveNextDebris(ctx);  // they fly off the field
        while (image.get(var::bulletInFlight) != 0) advanceBullet(ctx);
        image.set(var::round, roundAfter(image.get(var::round)));
        addPhasorCharge(ctx);
        image.set(var::roundOver, 0);
    }
}

// Each old digit is XORed out before the new one goes in, which works only while shownRound holds
// exactly what is on the screen; the copy at the end keeps that true for the next call.
void showRoundNumber(Context& ctx) {
    LegacyImage& image = ctx.image;
    formatInt(image, image.get(var::round), kRoundWidth, var::newRoundDigits.offset, kRoundWidth);
    for (std::uint16_t i = 1; i <= kRoundWidth; ++i) {
        xorDigit(ctx, roundDigitColumn(i), 0, textCharacter(image, var::shownRound.offset, i));
        xorDigit(ctx, roundDigitColumn(i), 0, textCharacter(image, var::newRoundDigits.offset, i));
    }
    copyText(image, var::newRoundDigits, var::shownRound);
}

std::uint8_t roundAfter(std::uint8_t round) {
    const auto next = static_cast<std::uint8_t>(round + 1);
    return next == kLastRound + 1 ? 1 : next;
}

void roundBanner(Context& ctx) {
    speakerOff(ctx);
    formatInt(ctx.image, ctx.image.get(var::round), kBannerNumberWidth, var::newDigits.offset,
              kBannerNumberWidth);
    // Both passes read newDigits, so the text must stay unchanged between them or the second would
    // not erase the first. The speaker is silent during the delay, and the background tone returns
    // just before the banner is removed.
    for (int pass = 1; pass <= 2; ++pass) {
        xorRoundBanner(ctx);
        if (pass == 1) calibratedDelay(ctx, kBannerShowUnits);
        playBackgroundTone(ctx);
    }
}

// The period comes from enemyShotBase and the two pace values. With a divisor of 5 and a factor of
// 2, for example, a base of 10 gives d = 3 and n = 22, and (22 + 2) / 3 makes the period 8.
void setEnemyShotPeriod(Context& ctx) {
    const std::optional<EnemyShotPace>& pace = difficultySettings(ctx.data.difficulty).shotPace;
    if (!pace) return;  // without one (Original) the start value 2 holds for the whole game
    const int b = ctx.image.get(var::enemyShotBase);
    // For a positive divisor the added 1 keeps d at 1 or more, so a base smaller than the divisor
    // cannot lead to a division by zero below.
    const int d = b / pace->divisor + 1;
    const int n = pace->factor * (b + 1);
    // n / d rounded up; it fits a byte, as b is one.
    ctx.image.set(var::enemyShotPeriod, static_cast<std::uint8_t>((n + d - 1) / d));
    // The count restarts along with the new period, so no ticks carry over from the round before.
    ctx.image.set(var::enemyShotTick, 0);
}

std::uint16_t hardRound(Context& ctx) {
    return difficultySettings(ctx.data.difficulty).hardRound;
}

}  // namespace vortane
