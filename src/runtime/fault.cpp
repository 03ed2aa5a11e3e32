/*
 * Passes error codes to the report held in the context; the legacy PC is stored first because the
 * report reads it.
 */
#include "runtime/fault.h"

#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

void raiseRunTimeError(Context& ctx, std::uint16_t code) {
    if (ctx.data.reportError != nullptr) ctx.data.reportError(ctx, code);
}

void raiseRunTimeErrorAt(Context& ctx, std::uint16_t code, std::uint16_t legacyPc) {
    ctx.image.set(var::legacyPc, legacyPc);
    raiseRunTimeError(ctx, code);
}

}  // namespace vortane
