#include "machine/program_handlers.h"

#include "startup/context.h"

namespace vortane {

void defineHandler(Context& ctx, pc::FarAddress at, std::function<void()> handler) {
    ctx.pc.registerHandler(at, std::move(handler));
}

}  // namespace vortane
