#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "game/player_ship.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

// The pieces of play a test sets up by hand: the ship in its place, a round's enemies.
namespace play_setup {

// The ship at (x, y), drawn, with no move step under way.
inline void placeShip(vortane::Context& ctx, std::uint8_t x, std::uint8_t y) {
    using namespace vortane;
    ctx.image.set(var::shipX, x);
    ctx.image.set(var::shipY, y);
    ctx.image.set(var::newShipX, x);
    ctx.image.set(var::newShipY, y);
    xorShip(ctx, x, y);
}

// A round of bouncers (type 1, ended when none is left) with its enemies at `places` (a range of
// {x, y}), in table order; nothing is drawn.
template <typename Places>
void placeEnemies(vortane::Context& ctx, const Places& places) {
    using namespace vortane;
    ctx.image.set(var::roundType, 1);
    ctx.image.set(var::survivorThreshold, 1);
    std::uint8_t i = 0;
    for (const auto& [x, y] : places) {
        EnemyRecord(ctx.image, i).setX(x);
        EnemyRecord(ctx.image, i).setY(y);
        ++i;
    }
    ctx.image.set(var::enemyCount, i);
}

inline void placeEnemies(vortane::Context& ctx,
                         std::initializer_list<std::array<std::uint8_t, 2>> places) {
    placeEnemies<std::initializer_list<std::array<std::uint8_t, 2>>>(ctx, places);
}

}  // namespace play_setup
