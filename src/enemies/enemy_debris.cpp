/*
 * Turns an explosion table's offsets into screen cells around the enemy's origin and hands each
 * piece to addDebris, in table order.
 */
#include "enemies/enemy_debris.h"

#include "enemies/enemy_motion.h"
#include "game/debris.h"

namespace vortane {

void addDebrisPieces(Context& ctx, std::uint8_t x, std::uint8_t y,
                     std::span<const DebrisPiece> pieces) {
    for (const DebrisPiece& p : pieces)
        addDebris(ctx, movedBy(x, p.column), movedBy(y, p.row), p.dx, p.dy, p.colour);
}

}  // namespace vortane
