/*
 * Reads and writes the colour bytes of screen cells, each access preceded by its own wait for a
 * retrace. The cell functions turn coordinates into an offset first, so that the access comes
 * directly after the wait.
 */
#include "graphics/low_res_screen.h"

#include "pc/pc.h"
#include "state/context.h"

namespace vortane {

namespace {

constexpr pc::FarAddress kVideoModeByte{pc::segment::kBiosData, 0x0049};
constexpr std::uint8_t kMonochromeTextMode = 7;

std::uint8_t readColour(Context& ctx, std::uint16_t offset) {
    return ctx.pc.memory().readByte({pc::segment::kColourText, offset});
}

void writeColour(Context& ctx, std::uint16_t offset, std::uint8_t colour) {
    ctx.pc.memory().writeByte({pc::segment::kColourText, offset}, colour);
}

}  // namespace

void waitRetrace(Context& ctx) {
    // First let any retrace in progress end, so that the access lands at the start of one.
    ctx.pc.awaitRetraceStart();
}

void setCell(Context& ctx, std::uint16_t x, std::uint16_t y, std::uint8_t colour) {
    const std::uint16_t offset = cellOffset(x, y);
    waitRetrace(ctx);
    writeColour(ctx, offset, colour);
}

void xorCell(Context& ctx, std::uint16_t x, std::uint16_t y, std::uint8_t value) {
    const std::uint16_t offset = cellOffset(x, y);
    waitRetrace(ctx);
    const std::uint8_t old = readColour(ctx, offset);
    waitRetrace(ctx);
    writeColour(ctx, offset, old ^ value);
}

void fillCells(Context& ctx, std::uint16_t offset, std::uint16_t count, std::uint8_t colour) {
    do {
        waitRetrace(ctx);
        writeColour(ctx, offset, colour);
        // Stepping by 2 passes over the character bytes, which have to keep their half-block for
        // the two pixels to show.
        offset = static_cast<std::uint16_t>(offset + 2);
        --count;
    } while (count != 0);
}

void fillCellRow(Context& ctx, std::uint16_t x1, std::uint16_t x2, std::uint16_t y,
                 std::uint8_t colour) {
    // Both ends count, so 10..12 is 3 cells. An x2 just below x1 would give 0, which fillCells
    // takes as 65536.
    fillCells(ctx, cellOffset(x1, y), static_cast<std::uint16_t>(x2 - x1 + 1), colour);
}

std::uint8_t readCell(Context& ctx, std::uint16_t x, std::uint16_t y) {
    // The mode byte is looked up on every call, so a change of mode takes effect at the next read.
    const std::uint16_t segment = ctx.pc.memory().readByte(kVideoModeByte) == kMonochromeTextMode
                                      ? pc::segment::kMonochrome
                                      : pc::segment::kColourText;
    const std::uint16_t offset = cellOffset(x, y);
    waitRetrace(ctx);
    return ctx.pc.memory().readByte({segment, offset});
}

}  // namespace vortane
