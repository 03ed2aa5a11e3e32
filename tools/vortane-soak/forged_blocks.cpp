/*
 * Makes a block from the base, the seed and the index alone, so the same three values give the
 * same bytes again.
 */
#include "forged_blocks.h"

#include <random>

namespace soak {

namespace {

constexpr std::uint32_t kMostChangedBytes = 64;

}  // namespace

Block forgedBlock(const Block& base, std::uint32_t seed, std::uint32_t index) {
    std::seed_seq sequence{seed, index};
    std::mt19937 random(sequence);
    const auto byte = [&random] { return static_cast<std::uint8_t>(random() & 0xFF); };
    Block block = base;
    if (index % 2 == 0) {
        for (std::uint8_t& b : block) b = byte();
        return block;
    }
    // 1 to 64 writes; a position can be drawn twice, so fewer bytes may differ.
    const std::uint32_t changes = 1 + random() % kMostChangedBytes;
    for (std::uint32_t i = 0; i < changes; ++i) block[random() % block.size()] = byte();
    return block;
}

}  // namespace soak
