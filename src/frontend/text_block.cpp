/*
 * Writes a block's lines downwards from one column, stepping the recorded code address with the
 * row: the third line records the first address plus 54.
 */
#include "frontend/text_block.h"

#include "machine/console.h"

namespace vortane {

void writeBlock(Context& ctx, const TextBlock& block) {
    std::uint8_t row = block.firstRow;
    std::uint16_t legacyPc = block.firstLegacyPc;
    for (std::string_view line : block.lines) {
        gotoXY(ctx, block.column, row);
        writeString(ctx, legacyPc, line);
        ++row;
        legacyPc = static_cast<std::uint16_t>(legacyPc + kLineCodeBytes);
    }
}

}  // namespace vortane
