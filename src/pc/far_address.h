#pragma once

#include <compare>
#include <cstdint>

namespace pc {

struct FarAddress {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;

    friend constexpr auto operator<=>(FarAddress, FarAddress) = default;

    // The 20-bit physical address the 8086 forms: segment × 16 + offset, wrapping at 1 MiB.
    constexpr std::uint32_t linear() const {
        return ((static_cast<std::uint32_t>(segment) << 4) + offset) & 0xFFFFF;
    }
};

// Segments with a fixed meaning on this PC.
namespace segment {
inline constexpr std::uint16_t kBiosData = 0x0040;
inline constexpr std::uint16_t kProgramCode = 0x0800;  // where the program's handlers live
inline constexpr std::uint16_t kLegacyImage = 0x1000;  // the program's data area (the image)
inline constexpr std::uint16_t kMonochrome = 0xB000;   // no monochrome adapter: reads 0xFF
inline constexpr std::uint16_t kColourText = 0xB800;
inline constexpr std::uint16_t kRom = 0xF000;
}  // namespace segment

inline constexpr std::uint16_t kRomFontOffset = 0xFA6E;

}  // namespace pc
