/*
 * Keeps the last scan code the keyboard sent in one image variable, written by an interrupt
 * handler and polled by the waiting functions. Installing saves the former vector in the image,
 * and removing puts it back from there. The waits make progress only because pollIdle lets the
 * keyboard interrupt arrive.
 */
#include "machine/key_latch.h"

#include "machine/dos_services.h"
#include "machine/program_handlers.h"
#include "pc/pc.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

void keyLatchHandler(Context& ctx) {
    ctx.pc.disableInterrupts();
    ctx.image.set(var::keyLatch, ctx.pc.in(pc::Port::KeyboardData));
    // The acknowledge bit is raised and dropped again after the code has been read, since it
    // clears the keyboard's register for the next one. Without the end-of-interrupt that follows,
    // the interrupt controller would hold back further keys.
    const std::uint8_t control = ctx.pc.in(pc::Port::SystemControl);
    ctx.pc.out(pc::Port::SystemControl, control | pc::system_control::kKeyboardAck);
    ctx.pc.out(pc::Port::SystemControl, control);
    ctx.pc.out(pc::Port::PicCommand, pc::kEndOfInterrupt);
    ctx.pc.enableInterrupts();
}

// Must not be called while the latch is installed: the saved vector would then be the latch's own
// address.
void installKeyLatch(Context& ctx) {
    defineHandler(ctx, handler_address::kKeyLatch, [&ctx] { keyLatchHandler(ctx); });
    const pc::FarAddress previous = getInterruptVector(ctx, interrupt::kKeyboard);
    ctx.image.set(var::savedKeyboardVectorOffset, previous.offset);
    ctx.image.set(var::savedKeyboardVectorSegment, previous.segment);
    setInterruptVector(ctx, interrupt::kKeyboard, handler_address::kKeyLatch);
}

void removeKeyLatch(Context& ctx) {
    setInterruptVector(ctx, interrupt::kKeyboard,
                       {ctx.image.get(var::savedKeyboardVectorSegment),
                        ctx.image.get(var::savedKeyboardVectorOffset)});
}

void pollIdle(Context& ctx) {
    ctx.pc.idle();
}

// A key still held is waited out first, so one press does not count twice: with 57 latched, the
// first loop runs until the release code 185, the second until the next press.
std::uint16_t waitKeyStroke(Context& ctx) {
    while (ctx.image.get(var::keyLatch) < key::kReleased) pollIdle(ctx);
    while (ctx.image.get(var::keyLatch) > key::kReleased - 1) pollIdle(ctx);
    return ctx.image.get(var::keyLatch);
}

void waitKeyRelease(Context& ctx) {
    while (ctx.image.get(var::keyLatch) <= key::kReleased - 1) pollIdle(ctx);
}

void waitWhileKeyHeld(Context& ctx, std::uint16_t makeCode) {
    while (ctx.image.get(var::keyLatch) == makeCode) pollIdle(ctx);
}

bool keyLatchInstalled(Context& ctx) {
    return getInterruptVector(ctx, interrupt::kKeyboard) == handler_address::kKeyLatch;
}

}  // namespace vortane
