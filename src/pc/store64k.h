#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pc {

// 64 KiB of bytes indexed by a 16-bit offset: every offset a program can form lies inside it.
class Store64k {
  public:
    std::uint8_t byte(std::uint16_t offset) const { return bytes_[offset]; }
    void setByte(std::uint16_t offset, std::uint8_t value) { bytes_[offset] = value; }

    // Little-endian; the high byte of a word at 0xFFFF wraps to offset 0 as in a segment.
    std::uint16_t word(std::uint16_t offset) const {
        return static_cast<std::uint16_t>(bytes_[offset] |
                                          bytes_[static_cast<std::uint16_t>(offset + 1)] << 8);
    }
    void setWord(std::uint16_t offset, std::uint16_t value) {
        bytes_[offset] = static_cast<std::uint8_t>(value);
        bytes_[static_cast<std::uint16_t>(offset + 1)] = static_cast<std::uint8_t>(value >> 8);
    }

    void clear() { bytes_.fill(0); }
    std::span<const std::uint8_t, 65536> bytes() const { return bytes_; }

  private:
    std::array<std::uint8_t, 65536> bytes_{};
};

}  // namespace pc
