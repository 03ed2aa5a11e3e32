#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The formation of a round: placement and the per-type dispatch of moves and hits.

// Places the round's enemies by roundType.
void placeFormation(Context& ctx);
// The step of enemy i for the current roundType.
void moveEnemy(Context& ctx, std::uint8_t i);
// The hit operation of the current roundType for enemy i.
void hitEnemy(Context& ctx, std::uint8_t i);

}  // namespace vortane
