#pragma once

namespace vortane {

struct Context;

// While a ship explodes or arrives the formation goes on: the enemy at enemyCursor takes its
// step and the cursor moves on round the table. Nothing when no enemy is left.
void moveEnemyInTurn(Context& ctx);

}  // namespace vortane
