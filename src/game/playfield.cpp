#include "game/playfield.h"

#include "state/context.h"

namespace vortane {

void drawPlayfield(Context& ctx) {
    (void)ctx;
}

void drawReserveShips(Context& ctx) {
    (void)ctx;
}

}  // namespace vortane
