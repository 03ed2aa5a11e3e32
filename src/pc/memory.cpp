/*
 * Routes each byte access to the store behind its physical address. The far address is made
 * linear, regionOf picks the region, and subtracting the region's base gives the offset within it.
 * Words are made of two byte accesses, so each half is routed on its own.
 */
#include "pc/memory.h"

namespace pc {

namespace {

constexpr std::uint32_t kProgramDataBase = static_cast<std::uint32_t>(segment::kLegacyImage) << 4;
constexpr std::uint32_t kMonochromeBase = static_cast<std::uint32_t>(segment::kMonochrome) << 4;
constexpr std::uint32_t kColourBase = static_cast<std::uint32_t>(segment::kColourText) << 4;
constexpr std::uint32_t kRomBase = static_cast<std::uint32_t>(segment::kRom) << 4;

enum class Region { LowRam, ProgramData, Colour, Rom, None };

Region regionOf(std::uint32_t linear) {
    if (linear < 0x10000) return Region::LowRam;
    if (linear >= kProgramDataBase && linear < kProgramDataBase + 0x10000)
        return Region::ProgramData;
    if (linear >= kMonochromeBase && linear < kColourBase) return Region::None;
    if (linear >= kColourBase && linear < kColourBase + 0x8000) return Region::Colour;
    // No upper bound is needed: linear() never exceeds 0xFFFFF, so the offset into ROM fits in 16
    // bits.
    if (linear >= kRomBase) return Region::Rom;
    return Region::None;
}

std::uint16_t low16(std::uint32_t v) {
    return static_cast<std::uint16_t>(v & 0xFFFF);
}

}  // namespace

Memory::Memory(Store64k& programData, Cga& cga) : programData_(programData), cga_(cga) {
    rom_.clear();
}

std::uint8_t Memory::readByte(FarAddress a) const {
    const std::uint32_t linear = a.linear();
    switch (regionOf(linear)) {
        case Region::LowRam:
            return lowRam_.byte(low16(linear));
        case Region::ProgramData:
            return programData_.byte(low16(linear - kProgramDataBase));
        case Region::Colour:
            // B800:0010 is linear 0xB8010, which gives offset 0x10; offsets passed on reach
            // 0x7FFF.
            return cga_.memoryByte(linear - kColourBase);
        case Region::Rom:
            return rom_.byte(low16(linear - kRomBase));
        case Region::None:
            break;
    }
    return 0xFF;
}

void Memory::writeByte(FarAddress a, std::uint8_t value) {
    const std::uint32_t linear = a.linear();
    switch (regionOf(linear)) {
        case Region::LowRam:
            lowRam_.setByte(low16(linear), value);
            break;
        case Region::ProgramData:
            programData_.setByte(low16(linear - kProgramDataBase), value);
            break;
        case Region::Colour:
            cga_.setMemoryByte(linear - kColourBase, value);
            break;
        // Writes to ROM are dropped here; its contents are changed through rom().
        case Region::Rom:
        case Region::None:
            break;
    }
}

std::uint16_t Memory::readWord(FarAddress a) const {
    // The cast wraps the offset: a word at offset 0xFFFF takes its high byte from offset 0x0000 of
    // the same segment, not from the next physical address.
    const FarAddress high{a.segment, static_cast<std::uint16_t>(a.offset + 1)};
    return static_cast<std::uint16_t>(readByte(a) | readByte(high) << 8);
}

void Memory::writeWord(FarAddress a, std::uint16_t value) {
    writeByte(a, static_cast<std::uint8_t>(value));
    writeByte({a.segment, static_cast<std::uint16_t>(a.offset + 1)},
              static_cast<std::uint8_t>(value >> 8));
}

}  // namespace pc
