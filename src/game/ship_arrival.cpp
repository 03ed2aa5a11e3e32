#include "game/ship_arrival.h"

#include "state/context.h"

namespace vortane {

void shipArrival(Context& ctx) {
    (void)ctx;
}

void warpShipArrival(Context& ctx) {
    (void)ctx;
}

}  // namespace vortane
