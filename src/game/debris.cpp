/*
 * Keeps flying pieces as records packed from index 0 and moves one per moveNextDebris call, so a
 * fuller queue moves each piece less often. Pieces are drawn by XOR, where a second draw at the
 * same place and colour erases the first. removeDebris drops the piece at debrisCursor, which
 * moveNextDebris has just set.
 */
#include "game/debris.h"

#include "game/game_sound.h"
#include "graphics/low_res_screen.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {

namespace {

constexpr std::uint8_t kDebrisCapacity = 100;

// A piece that has left the playfield (walls included) is dropped.
bool offPlayfield(const MovingObject& piece) {
    // Pieces stay while x is 2..78 and y is 7..98. A step left from 0 wraps to 255, which the
    // upper limit catches.
    return piece.x < 2 || piece.y < 7 || piece.x > 78 || piece.y > 98;
}

void xorPiece(Context& ctx, const MovingObject& piece) {
    xorCell(ctx, piece.x, piece.y, piece.colour);
}

}  // namespace

void addDebris(Context& ctx, std::uint8_t x, std::uint8_t y, std::int16_t dx, std::int16_t dy,
               std::uint8_t colour) {
    const std::uint8_t count = ctx.image.get(var::debrisCount);
    if (count >= kDebrisCapacity) return;
    const MovingObject piece{x, y, dx, dy, colour};
    writeMovingObject(ctx.image, var::debris.offset, count, piece);
    xorPiece(ctx, piece);
    ctx.image.set(var::debrisCount, static_cast<std::uint8_t>(count + 1));
}

void moveNextDebris(Context& ctx) {
    const std::uint8_t count = ctx.image.get(var::debrisCount);
    if (count == 0) return;
    const auto cursor = static_cast<std::uint8_t>((ctx.image.get(var::debrisCursor) + 1) % count);
    ctx.image.set(var::debrisCursor, cursor);

    MovingObject piece = readMovingObject(ctx.image, var::debris.offset, cursor);
    // Erases the piece, so this must come before its position changes.
    xorPiece(ctx, piece);
    piece.x = static_cast<std::uint8_t>(piece.x + piece.dx);
    piece.y = static_cast<std::uint8_t>(piece.y + piece.dy);
    writeMovingObject(ctx.image, var::debris.offset, cursor, piece);
    playMaskedTone(ctx, static_cast<std::uint16_t>(piece.x * piece.y));

    // The old cell is already erased, so a dropped piece is simply not drawn again.
    if (offPlayfield(piece))
        removeDebris(ctx);
    else
        xorPiece(ctx, piece);
}

void removeDebris(Context& ctx) {
    const std::uint8_t count = ctx.image.get(var::debrisCount);
    if (count == 0) return;  // an empty queue has nothing to drop: the count must not wrap
    // The last piece fills the gap: with 5 pieces and the cursor at 1, record 4 goes to slot 1 and
    // 4 remain.
    if (count > 1)
        moveLastRecordInto(ctx.image, var::debris.offset, MovingObject::kBytes,
                           static_cast<std::uint8_t>(count - 1), ctx.image.get(var::debrisCursor));
    ctx.image.set(var::debrisCount, static_cast<std::uint8_t>(count - 1));
    playBackgroundTone(ctx);
}

}  // namespace vortane
