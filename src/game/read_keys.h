#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The keys during play: each new KeyLatch value acts once.

// Acts on a new KeyLatch value.
void readKeys(Context& ctx);
// Space: stands still until the next key press.
void pauseGame(Context& ctx);

}  // namespace vortane
