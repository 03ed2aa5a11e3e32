#include "frontend/text_block.h"

#include "machine/console.h"

namespace vortane {

void writeBlock(Context& ctx, const TextBlock& block) {
    std::uint8_t row = block.firstRow;
    std::uint16_t pc = block.firstPc;
    for (std::string_view line : block.lines) {
        gotoXY(ctx, block.column, row);
        writeString(ctx, pc, line);
        ++row;
        pc = static_cast<std::uint16_t>(pc + kLineCodeBytes);
    }
}

}  // namespace vortane
