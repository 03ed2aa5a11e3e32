#include "game/game_session.h"

#include <array>

#include "frontend/attract_screen.h"
#include "game/playfield.h"
#include "game/round_loop.h"
#include "game/scoring.h"
#include "game/ship_arrival.h"
#include "game/status_digits.h"
#include "machine/key_latch.h"
#include "machine/speaker.h"
#include "state/context.h"
#include "state/difficulty.h"
#include "state/game_state_variables.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

struct ByteStart {
    std::uint16_t offset;
    std::uint8_t value;
};
struct WordStart {
    std::uint16_t offset;
    std::uint16_t value;
};

// The start values of a game. The round's own variables come from its set-up; the ship's
// position from its arrival; the shown texts from showZeroScore and showFirstRound; `round` and
// `hardMode` from the start round.
constexpr std::array kByteStarts{
    ByteStart{var::roundType.offset, 0},        ByteStart{var::roundOver.offset, 0},
    ByteStart{var::gameOver.offset, 0},         ByteStart{var::aborted.offset, 0},
    ByteStart{var::gameLost.offset, 0},         ByteStart{var::quitRequested.offset, 0},
    ByteStart{var::gameStartPending.offset, 1}, ByteStart{var::enemyTick.offset, 0},
    ByteStart{var::enemyPeriod.offset, 2},      ByteStart{var::enemyCursor.offset, 0},
    ByteStart{var::killLock.offset, 0},         ByteStart{var::shipTick.offset, 0},
    ByteStart{var::shipPeriod.offset, 8},       ByteStart{var::enemyShotTick.offset, 0},
    ByteStart{var::enemyShotPeriod.offset, 2},  ByteStart{var::enemyShotBase.offset, 4},
    ByteStart{var::warbleOn.offset, 0},         ByteStart{var::warbleTick.offset, 0},
    ByteStart{var::warbleStep.offset, 0},       ByteStart{var::leftHeld.offset, 0},
    ByteStart{var::rightHeld.offset, 0},        ByteStart{var::upHeld.offset, 0},
    ByteStart{var::downHeld.offset, 0},         ByteStart{var::fireHeld.offset, 0},
    ByteStart{var::bulletInFlight.offset, 0},   ByteStart{var::bulletX.offset, 0},
    ByteStart{var::bulletY.offset, 0},          ByteStart{var::selfDestruct.offset, 0},
    ByteStart{var::warpDone.offset, 0},         ByteStart{var::phasorCharges.offset, 0},
    ByteStart{var::enemyCount.offset, 0},       ByteStart{var::debrisCount.offset, 0},
    ByteStart{var::debrisCursor.offset, 0},     ByteStart{var::enemyShotCount.offset, 0},
    ByteStart{var::enemyShotCursor.offset, 0},
};
constexpr std::array kWordStarts{
    WordStart{var::warbleScale.offset, 1},
    WordStart{var::warbleDirection.offset, 1},
    WordStart{var::backgroundTone.offset, 0x7FFF},
    WordStart{var::soundMask.offset, 0},
    WordStart{var::shipExploding.offset, 0},
    WordStart{var::warpSegmentRows.offset, 6},
    WordStart{var::reserveShips.offset, 3},
    WordStart{var::score.offset, 0},
    WordStart{var::awardThreshold.offset, 75},
    WordStart{var::shots.offset, 0},
    WordStart{var::hits.offset, 0},
};

constexpr std::uint16_t kEscHeld = key::kEsc;

}  // namespace

void runGameSession(Context& ctx) {
    LegacyImage& image = ctx.image;
    image.set(var::gameStartPending, 1);
    image.set(var::titleSaved, 0);
    image.set(var::frameSaved, 0);
    for (;;) {
        attractScreen(ctx);
        if (image.get(var::quitRequested) != 0) return;

        // Until the latch is installed, KeyLatch keeps the release code of the key that ended
        // the attract screen, so no key acts during the first arrival.
        resetGameState(ctx);
        drawPlayfield(ctx);
        drawReserveShips(ctx);
        shipArrival(ctx);
        image.set(var::gameStartPending, 0);

        showZeroScore(ctx);
        showFirstRound(ctx);
        addPhasorCharge(ctx);  // the game's first phasor charge

        installKeyLatch(ctx);
        while (image.get(var::keyLatch) == kEscHeld) pollIdle(ctx);
        runRounds(ctx);
        removeKeyLatch(ctx);
        speakerOff(ctx);
    }
}

void resetGameState(Context& ctx) {
    LegacyImage& image = ctx.image;
    for (const ByteStart& s : kByteStarts) image.setImageByte(s.offset, s.value);
    for (const WordStart& s : kWordStarts) image.setImageWord(s.offset, s.value);
    // A game starts at round 1, or at the practice round the session was started with. A game
    // that reaches round N past the hard round has set hardMode in an earlier round, so its
    // set-up sees it; the hard round itself sets it in the round loop, after the set-up.
    const std::uint8_t start = ctx.data.startRound;
    image.set(var::round, start);
    image.set(var::hardMode, start > hardRound(ctx) ? 1 : 0);
    applyDifficulty(ctx);
}

void applyDifficulty(Context& ctx) {
    const DifficultySettings& settings = difficultySettings(ctx.data.difficulty);
    if (settings.enemyPeriod) ctx.image.set(var::enemyPeriod, *settings.enemyPeriod);
    if (settings.reserveShips) ctx.image.set(var::reserveShips, *settings.reserveShips);
}

void showZeroScore(Context& ctx) {
    ctx.image.set(var::score, 0);
    setText(ctx.image, var::shownScore, "00000");
    // The first of the five characters is never shown.
    for (std::uint16_t i = 2; i <= 5; ++i)
        xorDigit(ctx, scoreDigitColumn(i), 0, textCharacter(ctx.image, var::shownScore.offset, i));
    showScoreZeros(ctx);
}

void showFirstRound(Context& ctx) {
    setText(ctx.image, var::shownRound, "01");
    for (std::uint16_t i = 1; i <= 2; ++i)
        xorDigit(ctx, roundDigitColumn(i), 0, textCharacter(ctx.image, var::shownRound.offset, i));
}

}  // namespace vortane
