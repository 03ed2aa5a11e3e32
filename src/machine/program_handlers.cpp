/*
 * Hands a handler over to the emulated PC, filed under its far address.
 */
#include "machine/program_handlers.h"

#include "pc/pc.h"
#include "state/context.h"

namespace vortane {

void defineHandler(Context& ctx, pc::FarAddress at, std::function<void()> handler) {
    ctx.pc.registerHandler(at, std::move(handler));
}

}  // namespace vortane
