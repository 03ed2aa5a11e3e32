#include "game/phasor.h"

#include "state/context.h"

namespace vortane {

void firePhasor(Context& ctx) {
    (void)ctx;
}

}  // namespace vortane
