#include "game/game_session.h"

#include "frontend/attract_screen.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

void runGameSession(Context& ctx) {
    ctx.image.set(var::gameStartPending, 1);
    ctx.image.set(var::titleSaved, 0);
    ctx.image.set(var::frameSaved, 0);
    attractScreen(ctx);
    // Games join here: until they exist, the session ends with the first attract screen, whatever
    // key ended it.
}

void resetGameState(Context& ctx) {
    (void)ctx;
}
void applyDifficulty(Context& ctx) {
    (void)ctx;
}
void showZeroScore(Context& ctx) {
    (void)ctx;
}
void showFirstRound(Context& ctx) {
    (void)ctx;
}

}  // namespace vortane
