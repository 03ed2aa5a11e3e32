#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace vortane {

struct Context;

// Each line of a block was one gotoXY and writeString in the old program, laid out one after
// the other, so the code address each line records is the block's first address plus a fixed
// stride per line.
inline constexpr std::uint16_t kLineCodeBytes = 27;

struct TextBlock {
    std::uint8_t column;  // 1-based, as gotoXY takes it
    std::uint8_t firstRow;
    std::uint16_t firstLegacyPc;
    std::span<const std::string_view> lines;
};

// Writes the lines one below the other in the current colours, from firstRow down.
void writeBlock(Context& ctx, const TextBlock& block);

constexpr bool allLinesOfWidth(std::span<const std::string_view> lines, std::size_t width) {
    return std::ranges::all_of(lines,
                               [width](std::string_view line) { return line.size() == width; });
}

}  // namespace vortane
