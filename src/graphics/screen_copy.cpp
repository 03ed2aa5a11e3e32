/*
 * Moves whole pictures to the screen: a banner strip, a plain block of bytes, or the saved screen
 * in shrinking rings. The strip and the wipe wait for a retrace at every cell, which sets their
 * pace.
 */
#include "graphics/screen_copy.h"

#include "graphics/low_res_screen.h"
#include "machine/speaker.h"
#include "pc/pc.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

constexpr std::uint16_t kScreenPointerAddress = 14307;

constexpr std::uint16_t kStripCells = 640;
constexpr std::uint8_t kStripRows = 8;
// From the bottom cell of a strip column to the top cell of the next: 7 rows up, one cell right.
constexpr std::uint16_t kNextStripColumn = 7 * kBytesPerScreenRow - 2;

constexpr std::uint16_t kWipeRings = 40;

// The saved picture has the layout of the screen buffer, so cellOffset serves for both.
std::uint8_t savedColour(const Context& ctx, std::uint16_t x, std::uint16_t y) {
    return ctx.image.imageByte(
        static_cast<std::uint16_t>(var::savedScreen.offset + cellOffset(x, y)));
}

void restoreCell(Context& ctx, std::uint16_t x, std::uint16_t y) {
    setCell(ctx, x, y, savedColour(ctx, x, y));
}

}  // namespace

pc::FarAddress screenPointer(const Context& ctx) {
    return ctx.block.blockFarPointer(kScreenPointerAddress);
}

void copyStrip(Context& ctx, std::uint16_t screenOffset, std::uint16_t /*segment*/,
               std::uint16_t sourceOffset) {
    // The 1 moves from the character byte to the colour byte beside it.
    auto destination = static_cast<std::uint16_t>(screenOffset + 1);
    std::uint16_t source = sourceOffset;
    std::uint8_t row = 0;
    for (std::uint16_t cell = 0; cell < kStripCells; ++cell) {
        const std::uint8_t colour = ctx.image.imageByte(source);
        waitRetrace(ctx);
        ctx.pc.memory().writeByte({pc::segment::kColourText, destination}, colour);
        source = static_cast<std::uint16_t>(source + 2);
        ++row;
        if (row == kStripRows) {
            row = 0;
            // A column that starts at offset 1 ends at 1 + 7 * 160 = 1121, and 1121 - 1118 = 3 is
            // the top of the next.
            destination = static_cast<std::uint16_t>(destination - kNextStripColumn);
        } else {
            destination = static_cast<std::uint16_t>(destination + kBytesPerScreenRow);
        }
    }
}

void copyBlock(Context& ctx, pc::FarAddress source, pc::FarAddress destination,
               std::uint16_t count) {
    pc::Memory& memory = ctx.pc.memory();
    // The ascending order shows when the ranges overlap: with the destination one byte above the
    // source, the first byte is repeated throughout.
    for (std::uint16_t i = 0; i < count; ++i) {
        memory.writeByte(destination, memory.readByte(source));
        ++source.offset;
        ++destination.offset;
    }
}

void wipeToSavedScreen(Context& ctx) {
    // The last ring, n = 39, covers columns 39..40 and rows 39..60, so no cell is left out.
    for (std::uint16_t n = 0; n < kWipeRings; ++n) {
        const std::uint16_t left = n;
        const auto right = static_cast<std::uint16_t>(kScreenColumns - 1 - n);
        const std::uint16_t top = n;
        const auto bottom = static_cast<std::uint16_t>(kScreenRows - 1 - n);
        for (std::uint16_t x = left; x <= right; ++x) {
            restoreCell(ctx, x, top);
            restoreCell(ctx, x, bottom);
        }
        for (std::uint16_t y = top; y <= bottom; ++y) {
            restoreCell(ctx, left, y);
            restoreCell(ctx, right, y);
        }
        // Both loops have already set the corners; these extra writes change no colour but add
        // four retrace waits to each ring.
        restoreCell(ctx, left, top);
        restoreCell(ctx, left, bottom);
        restoreCell(ctx, right, top);
        restoreCell(ctx, right, bottom);
    }
    speakerOff(ctx);
}

}  // namespace vortane
