#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The score and its display, the awards every 7500 points, and the status-line counters.

// Shows a changed score and gives a due award.
void showScore(Context& ctx);
// The two fixed zeros after the score's digits.
void showScoreZeros(Context& ctx);
// One more reserve ship, up to 8.
void addReserveShip(Context& ctx);
// One reserve ship fewer.
void useReserveShip(Context& ctx);
// One more charge, up to 8.
void addPhasorCharge(Context& ctx);
// One charge fewer.
void removePhasorCharge(Context& ctx);
// XORs reserve-ship icon pair n.
void xorShipIcon(Context& ctx, std::uint8_t n);
// XORs phasor-charge icon n.
void xorPhasorIcon(Context& ctx, std::uint8_t n);

}  // namespace vortane
