/*
 * Turns a fault code into a console message and ends the run with exit code 1. The real-number and
 * division handlers first store a position in legacyPc, then call reportRunTimeError, which reads
 * it back from there.
 */
#include "startup/run_time_error.h"

#include <string>

#include "machine/console.h"
#include "machine/dos_services.h"
#include "machine/key_latch.h"
#include "machine/video_modes.h"
#include "startup/entry.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

void writeText(Context& ctx, std::string_view text) {
    for (char c : text) consoleWriteChar(ctx, static_cast<std::uint8_t>(c));
}

void writeHex(Context& ctx, std::uint16_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Starts at the highest digit: four digits use shifts 12, 8, 4 and 0.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        consoleWriteChar(ctx, static_cast<std::uint8_t>(kDigits[(value >> shift) & 0xF]));
}

}  // namespace

void reportRunTimeError(Context& ctx, std::uint16_t code) {
    resetConsoleState(ctx);
    // A report raised on the 100-row screen is written on a restored text screen, so that it
    // can be read.
    if (lowResShowing(ctx)) {
        leaveLowRes(ctx);
        restoreTextScreen(ctx);
    }
    const auto shown = static_cast<std::uint16_t>(ctx.image.get(var::legacyPc) - 3);
    // A zero high byte means a user break; otherwise only the low byte is printed.
    if ((code >> 8) == 0) {
        writeText(ctx, "^C\r\nUser Break");
    } else {
        writeText(ctx, "\r\nRun-time");
        writeText(ctx, " error ");
        writeHex(ctx, code & 0xFF, 2);
    }
    writeText(ctx, ", PC=");
    writeHex(ctx, shown, 4);
    writeText(ctx, "\r\nProgram aborted\r\n");
    // The system's keyboard handler must be back before the process ends.
    if (keyLatchInstalled(ctx)) removeKeyLatch(ctx);
    exitProgram(ctx, 1);
}

void onRealFault(Context& ctx, std::uint16_t code) {
    // The 3 added here cancels the 3 the report subtracts, so realPc 0x1234 is shown as 1234.
    ctx.image.set(var::legacyPc, static_cast<std::uint16_t>(ctx.data.realPc + 3));
    reportRunTimeError(ctx, code);
}

void divideErrorHandler(Context& ctx) {
    // The processor clears the interrupt flag on entry, and this handler never returns to have it
    // restored.
    enableInterrupts(ctx);
    ctx.image.set(var::legacyPc, divisionFaultOffset(ctx));
    reportRunTimeError(ctx, error_code::kDivisionFault);
}

}  // namespace vortane
