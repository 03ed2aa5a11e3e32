/*
 * Copies the block to its addresses in the store and computes its checksum.
 */
#include "state/data_block.h"

namespace vortane {

void DataBlock::fill(std::span<const std::uint8_t, kSize> bytes) {
    for (std::uint32_t i = 0; i < kSize; ++i)
        store_.setByte(static_cast<std::uint16_t>(kFirstAddress + i), bytes[i]);
}

std::uint32_t blockChecksum(std::span<const std::uint8_t, DataBlock::kSize> bytes) {
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < DataBlock::kSize; ++i) {
        // The sum starts below 2^31, so adding at most 4844 × 255 cannot overflow.
        sum += (i + 1) * bytes[i];
        sum &= 0x7FFFFFFF;
    }
    return sum;
}

}  // namespace vortane
