#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "enemies/enemy_icons.h"
#include "graphics/icons.h"
#include "machine/speaker.h"
#include "machine/video_modes.h"
#include "recording_host.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

// The field the enemy types' tests play on: four block icons of their own colours in the enemy
// icon slots, each type's set-up in the values of the stand-in rounds, and a fixture that puts
// enemies in place and hears the speaker.
namespace vortane::enemy_test {

// The colour of each test slot's icon, so that the screen tells which slot is drawn.
inline constexpr std::array<std::uint8_t, 4> kSlotColour{0x99, 0xAA, 0xBB, 0xCC};
inline constexpr std::uint16_t kIconSegment = 0x1000;
inline constexpr std::uint16_t kSlotBytes = 122;

// A 2 × 3 block of cells in one colour: right, down-left, right, down-left, right.
inline void writeBlockIcon(LegacyImage& image, std::uint16_t at, std::uint8_t colour) {
    constexpr std::array<std::uint16_t, 6> advances{2, 158, 2, 158, 2, 0};
    for (std::uint16_t k = 0; k < advances.size(); ++k) {
        image.setImageWord(static_cast<std::uint16_t>(at + 4 * k), colour);
        image.setImageWord(static_cast<std::uint16_t>(at + 4 * k + 2), advances[k]);
    }
}

// The parameters a formation's set-up gives each type, in the values the stand-in rounds use.
inline void setUpType(Context& ctx, std::uint8_t type) {
    auto& im = ctx.image;
    im.set(var::roundType, type);
    im.set(var::hitBoxWidth, 2);
    im.set(var::hitBoxHeight, 3);
    im.set(var::enemyShotBase, 4);
    im.set(var::passColour, 0x66);
    switch (type) {
        case 1: {  // formation A: six frames over four slots, slot 1 a row up, slot 3 a row down
            im.set(var::rowLimit, 95);
            im.set(var::frameCount, 6);
            im.set(var::survivorThreshold, 1);
            constexpr std::array<std::uint8_t, 7> frames{2, 1, 2, 3, 4, 3, 2};
            for (std::uint16_t k = 0; k < frames.size(); ++k)
                im.setImageByte(static_cast<std::uint16_t>(var::frameIcons.offset + k), frames[k]);
            ctx.block.writeBlockWord(11694, 0xFFFF);
            ctx.block.writeBlockWord(11698, 1);
            break;
        }
        case 3:  // formation F
            im.set(var::rowLimit, 93);
            im.set(var::hitsToEndRound, 80);
            break;
        case 4: {  // a four-step path over the four slots
            im.set(var::rowLimit, 70);
            im.set(var::lastPathStep, 3);
            constexpr std::array<std::int16_t, 4> dx{2, 2, -2, -2}, dy{3, -3, 3, -3};
            for (std::uint16_t k = 0; k < 4; ++k) {
                im.setImageWord(static_cast<std::uint16_t>(var::pathDx.offset + 2 * k),
                                static_cast<std::uint16_t>(dx[k]));
                im.setImageWord(static_cast<std::uint16_t>(var::pathDy.offset + 2 * k),
                                static_cast<std::uint16_t>(dy[k]));
                im.setImageByte(static_cast<std::uint16_t>(var::pathIcon.offset + k),
                                static_cast<std::uint8_t>(k + 1));
            }
            break;
        }
        default:
            break;
    }
}

// A black playfield and the four test icons in the enemy icon slots.
inline void prepare(Context& ctx) {
    enterLowRes(ctx);
    for (std::uint16_t k = 0; k < 4; ++k) {
        const auto at = static_cast<std::uint16_t>(var::enemyIconData.offset + kSlotBytes * k);
        writeBlockIcon(ctx.image, at, kSlotColour[k]);
        setIconRefAt(ctx.image, var::enemyIcons.offset, 4, k, {kIconSegment, at});
    }
}

struct EnemyField : ::testing::Test {
    EnemyField() { prepare(ctx); }
    EnemyRecord rec(std::uint8_t i) { return EnemyRecord(ctx.image, i); }
    // Puts enemy i at (x, y) with the given steps and frame, as if it had been drawn there.
    EnemyRecord put(std::uint8_t i, std::uint8_t x, std::uint8_t y, std::int16_t dx,
                    std::int16_t dy, std::uint8_t frame) {
        EnemyRecord r(ctx.image, i);
        r.setX(x);
        r.setY(y);
        r.setPrevX(x);
        r.setPrevY(y);
        r.setDx(dx);
        r.setDy(dy);
        r.setFrame(frame);
        if (ctx.image.get(var::enemyCount) <= i)
            ctx.image.set(var::enemyCount, static_cast<std::uint8_t>(i + 1));
        return r;
    }
    // The tone tests' background tone; Original's shots draw no random number.
    void setUpTones() {
        ctx.image.set(var::backgroundTone, 500);
        ctx.data.difficulty = Difficulty::Original;
    }
    // The divisors the speaker was given since the last call, one a tone.
    std::vector<std::uint16_t> takeTones() {
        const auto writes = host.writesTo(0x42);
        host.writes.clear();
        std::vector<std::uint16_t> divisors;
        for (std::size_t k = 0; k + 1 < writes.size(); k += 2)
            divisors.push_back(
                static_cast<std::uint16_t>(writes[k].value | writes[k + 1].value << 8));
        return divisors;
    }
    RecordingHost host;
    Context ctx{host};
};

// The divisors of the tones, as the speaker is given them.
inline std::vector<std::uint16_t> divisorsOf(std::initializer_list<int> tones) {
    std::vector<std::uint16_t> divisors;
    for (const int t : tones) divisors.push_back(static_cast<std::uint16_t>(kTimerInput_hz / t));
    return divisors;
}

}  // namespace vortane::enemy_test
