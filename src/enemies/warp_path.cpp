#include "enemies/warp_path.h"

#include "state/context.h"

namespace vortane {

void buildWarpPath(Context& ctx) {
    (void)ctx;
}

}  // namespace vortane
