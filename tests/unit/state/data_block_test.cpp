/*
 * Checks blockChecksum on whole byte arrays, then fills a DataBlock from one and reads it back as
 * bytes, words and far pointers by block address.
 */
#include "state/data_block.h"

#include <gtest/gtest.h>

#include <array>

namespace vortane {
namespace {

TEST(BlockChecksum, Vectors) {
    std::array<std::uint8_t, DataBlock::kSize> bytes{};
    EXPECT_EQ(blockChecksum(bytes), 0u);
    bytes[0] = 1;
    EXPECT_EQ(blockChecksum(bytes), 1u);
    bytes[0] = 0;
    // Byte i weighs i + 1, so 255 at index 4843 gives 4844 × 255 = 1235220.
    bytes[4843] = 255;
    EXPECT_EQ(blockChecksum(bytes), 1235220u);
}

TEST(BlockChecksum, ClearsBit31AfterEachAddition) {
    std::array<std::uint8_t, DataBlock::kSize> bytes;
    bytes.fill(255);
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < DataBlock::kSize; ++i) sum = (sum + (i + 1) * 255u) & 0x7FFFFFFF;
    EXPECT_EQ(blockChecksum(bytes), sum);
}

TEST(DataBlock, ReadersByBlockAddress) {
    std::array<std::uint8_t, DataBlock::kSize> bytes{};
    bytes[0] = 0x34;
    bytes[1] = 0x92;
    bytes[2] = 0x00;
    bytes[3] = 0xB8;
    DataBlock block;
    block.fill(bytes);
    // Address 11478 reads the first byte filled in.
    EXPECT_EQ(block.blockByte(11478), 0x34);
    EXPECT_EQ(block.blockWord(11478), static_cast<std::int16_t>(0x9234));
    // The offset word comes first and the segment second: 34 92 00 B8 reads as B800:9234.
    EXPECT_EQ(block.blockFarPointer(11478), (pc::FarAddress{0xB800, 0x9234}));
    block.writeBlockWord(11694, 0xFFFF);
    EXPECT_EQ(block.blockWord(11694), -1);
    // Any 16-bit address reads without leaving the store.
    EXPECT_EQ(block.blockWord(0xFFFF), 0);
}

}  // namespace
}  // namespace vortane
