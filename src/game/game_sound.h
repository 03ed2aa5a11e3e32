#pragma once

#include <cstdint>

#include "machine/key_latch.h"
#include "machine/speaker.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

// Every tone of the game goes out ORed with soundMask, so F9 silences all of them at once.
inline void playMaskedTone(Context& ctx, std::uint16_t value) {
    playTone(ctx, static_cast<std::uint16_t>(value | ctx.image.get(var::soundMask)));
}

// A sound effect ends by going back to the round's background tone.
inline void playBackgroundTone(Context& ctx) {
    playMaskedTone(ctx, ctx.image.get(var::backgroundTone));
}

// F9 and F10 switch the sound off and on; returns whether the key was one of them.
inline bool actOnSoundKey(Context& ctx, std::int16_t latch) {
    if (latch == key::kF9) {
        ctx.image.set(var::soundMask, kSoundOff);
        return true;
    }
    if (latch == key::kF10) {
        ctx.image.set(var::soundMask, kSoundOn);
        return true;
    }
    return false;
}

}  // namespace vortane
