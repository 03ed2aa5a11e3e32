#pragma once

#include <cstdint>
#include <span>

#include "pc/far_address.h"
#include "pc/store64k.h"

namespace vortane {

// The 4844 bytes of tables, icons and sound read from VORTANE.EXE at file offset 11222, named by
// block address = file offset + 256 (11478..16321). Held in a 64 KiB store indexed by the block
// address, so that any address a table can form is safe to read.
class DataBlock {
  public:
    static constexpr std::uint32_t kFileOffset = 11222;
    static constexpr std::uint32_t kSize = 4844;
    static constexpr std::uint16_t kFirstAddress = 11478;
    static constexpr std::uint16_t kLastAddress = kFirstAddress + kSize - 1;

    std::int16_t blockWord(std::uint16_t a) const {
        return static_cast<std::int16_t>(store_.word(a));
    }
    std::uint8_t blockByte(std::uint16_t a) const { return store_.byte(a); }
    pc::FarAddress blockFarPointer(std::uint16_t a) const {
        return {store_.word(static_cast<std::uint16_t>(a + 2)), store_.word(a)};
    }
    void writeBlockWord(std::uint16_t a, std::uint16_t v) { store_.setWord(a, v); }

    // Byte i of the block (0..4843) is the byte at block address 11478 + i.
    void fill(std::span<const std::uint8_t, kSize> bytes);

  private:
    pc::Store64k store_;
};

// The position-weighted checksum of a block: S += (i + 1) × b(i), bit 31 cleared after each step.
std::uint32_t blockChecksum(std::span<const std::uint8_t, DataBlock::kSize> bytes);

}  // namespace vortane
