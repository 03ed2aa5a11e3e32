#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The playfield frame and status area, drawn once a session and then restored in one copy.

// Border colour 4; the walls and the red status band, from frameImage when it is saved.
void drawPlayfield(Context& ctx);
// One reserve-ship icon pair per reserve ship.
void drawReserveShips(Context& ctx);

}  // namespace vortane
