#include "game/read_keys.h"

#include <array>

#include "game/game_sound.h"
#include "game/phasor.h"
#include "game/ship_loss.h"
#include "machine/key_latch.h"
#include "machine/speaker.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

constexpr std::uint8_t released(std::uint8_t makeCode) {
    return static_cast<std::uint8_t>(makeCode + key::kReleased);
}

// The held-key flags: a make code sets its flag (and clears the opposite arrow's), the break
// code clears it. Offsets of the flags' image bytes; 0 for none.
struct HeldKeyChange {
    std::uint8_t code;
    std::uint16_t set;
    std::uint16_t clear;
};
constexpr std::uint16_t kNone = 0;
constexpr std::array<HeldKeyChange, 10> kHeldKeyChanges{{
    {key::kF1, var::fireHeld.offset, kNone},
    {key::kUp, var::upHeld.offset, var::downHeld.offset},
    {key::kLeft, var::leftHeld.offset, var::rightHeld.offset},
    {key::kRight, var::rightHeld.offset, var::leftHeld.offset},
    {key::kDown, var::downHeld.offset, var::upHeld.offset},
    {released(key::kF1), kNone, var::fireHeld.offset},
    {released(key::kUp), kNone, var::upHeld.offset},
    {released(key::kLeft), kNone, var::leftHeld.offset},
    {released(key::kRight), kNone, var::rightHeld.offset},
    {released(key::kDown), kNone, var::downHeld.offset},
}};

// The keys that command something rather than hold a flag; false when `code` is none of them.
bool actOnCommandKey(Context& ctx, std::uint8_t code) {
    switch (code) {
        case key::kEsc:
            ctx.image.set(var::roundOver, 1);
            ctx.image.set(var::aborted, 1);
            return true;
        case key::kBackspace:
            requestSelfDestruct(ctx);
            return true;
        case key::kSpace:
            pauseGame(ctx);
            return true;
        case key::kF2:
            firePhasor(ctx);
            return true;
        default:  // F9 and F10, or none of them
            return actOnSoundKey(ctx, code);
    }
}

void actOnHeldKey(LegacyImage& image, std::uint8_t code) {
    for (const HeldKeyChange& change : kHeldKeyChanges) {
        if (change.code != code) continue;
        if (change.set != kNone) image.setImageByte(change.set, 1);
        if (change.clear != kNone) image.setImageByte(change.clear, 0);
        return;
    }
}

}  // namespace

void readKeys(Context& ctx) {
    LegacyImage& image = ctx.image;
    // The latch is copied once: the keyboard interrupt may change it at any moment.
    image.set(var::currentKey,
              static_cast<std::uint8_t>(static_cast<std::uint16_t>(image.get(var::keyLatch))));
    const std::uint8_t code = image.get(var::currentKey);
    // A held key repeats its make code; each latch value acts only once.
    if (code == image.get(var::previousKey)) return;
    if (!actOnCommandKey(ctx, code)) actOnHeldKey(image, code);
    image.set(var::previousKey, code);
}

void pauseGame(Context& ctx) {
    speakerOff(ctx);
    // Space still down, then only releases, then (if space itself was pressed again) its repeats:
    // the game stands still until the next key press, which the next readKeys acts on.
    waitWhileKeyHeld(ctx, key::kSpace);
    while (ctx.image.get(var::keyLatch) > key::kReleased - 1) pollIdle(ctx);
    waitWhileKeyHeld(ctx, key::kSpace);
    playBackgroundTone(ctx);
}

}  // namespace vortane
