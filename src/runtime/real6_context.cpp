/*
 * Passes a real-number fault, with its context, to the registered callback.
 */
#include "runtime/real6_context.h"

#include "state/context.h"

namespace vortane {

void ContextRealFaults::fault(std::uint16_t code) {
    if (ctx_.data.faultCallback != nullptr) ctx_.data.faultCallback(ctx_, code);
}

}  // namespace vortane
