/*
 * Passes requests for files, standard output, process end and interrupt vectors on to the emulated
 * PC, so that callers need only the context. Results come back unchanged, and no state is kept
 * here. Only the setting of a vector adds a step of its own, around the interrupt flag.
 */
#include "machine/dos_services.h"

#include "pc/pc.h"
#include "state/context.h"

namespace vortane {

std::string runningProgramPath(Context& ctx) {
    return ctx.pc.dos().programPath();
}

std::optional<std::uint16_t> dosOpenReadOnly(Context& ctx, std::string_view name) {
    return ctx.pc.dos().openReadOnly(name);
}

bool dosSeek(Context& ctx, std::uint16_t handle, std::uint32_t offset) {
    return ctx.pc.dos().seek(handle, offset);
}

std::optional<std::size_t> dosRead(Context& ctx, std::uint16_t handle,
                                   std::span<std::uint8_t> into) {
    return ctx.pc.dos().read(handle, into);
}

bool dosClose(Context& ctx, std::uint16_t handle) {
    return ctx.pc.dos().close(handle);
}

void writeStandardOutput(Context& ctx, std::string_view text) {
    ctx.pc.dos().writeStandardOutput(text);
}

void endProcess(Context& ctx, int code) {
    ctx.pc.dos().terminate(code);
}

pc::FarAddress getInterruptVector(Context& ctx, std::uint8_t n) {
    return ctx.pc.vectorAt(n);
}

void setInterruptVector(Context& ctx, std::uint8_t n, pc::FarAddress handler) {
    // The flag is put back as it was found: a caller that had interrupts off still has them off
    // afterwards, so one that needs them on must call enableInterrupts itself.
    const bool enabled = ctx.pc.interruptsEnabled();
    ctx.pc.disableInterrupts();
    ctx.pc.setVector(n, handler);
    if (enabled) ctx.pc.enableInterrupts();
}

void enableInterrupts(Context& ctx) {
    ctx.pc.enableInterrupts();
}

std::uint16_t divisionFaultOffset(Context& ctx) {
    return ctx.pc.faultOffset();
}

}  // namespace vortane
