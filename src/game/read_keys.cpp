#include "game/read_keys.h"

#include "state/context.h"

namespace vortane {

void readKeys(Context& ctx) {
    (void)ctx;
}

void pauseGame(Context& ctx) {
    (void)ctx;
}

}  // namespace vortane
