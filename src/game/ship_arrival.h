#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Where every new ship is assembled, and where the end of a warp puts the ship back: its centre
// column and top row.
inline constexpr std::uint8_t kShipHomeX = 38;
inline constexpr std::uint8_t kShipHomeY = 92;

// A new ship flies in from six pieces: during play (enemies keep moving) and in the warp round.

// The ship assembled at (38, 92), with its rising sweep; keys act every tenth step.
void shipArrival(Context& ctx);
// The warp round's arrival: no keys, then a walk to warpStartX.
void warpShipArrival(Context& ctx);
// The ship stands at (x, y), and so does the place its next move step starts from.
void placeShip(Context& ctx, std::uint8_t x, std::uint8_t y);

}  // namespace vortane
