#pragma once

namespace vortane {

struct Context;

// The session on the 160 × 100 screen: the attract screen between games, until it is left with
// Esc.
void runGameSession(Context& ctx);

}  // namespace vortane
