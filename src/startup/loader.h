#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vortane {

struct Context;

// Finds VORTANE.EXE in the program's directory or the current one, reads the data block and
// verifies its checksum against ctx.expectedChecksum; on failure the program ends here.
void loadDataBlock(Context& ctx);

// What the loader makes of the bytes its read of the data block gave (fewer than
// DataBlock::kSize when the file ends before the block does): the message it ends the program
// with, or nothing when it takes the block.
std::optional<std::string_view> blockRefusal(std::span<const std::uint8_t> read,
                                             std::uint32_t expectedChecksum);

}  // namespace vortane
