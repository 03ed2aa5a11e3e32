#pragma once

#include <cstdint>

#include "pc/cga.h"
#include "pc/far_address.h"
#include "pc/store64k.h"

namespace pc {

// The PC's address space. Every far address is resolved here and nowhere else:
//   0000:0000-0FFF:FFFF  low RAM: interrupt vectors, BIOS data area
//   1000:0000-1FFF:FFFF  the program's data area (the legacy image)
//   B000:0000-B7FF:FFFF  no monochrome adapter: reads 0xFF
//   B800:0000-BFFF:FFFF  CGA memory, 16 KiB mirrored
//   F000:0000-FFFF:FFFF  ROM (the 8 × 8 font at F000:FA6E)
// Anything else is open bus: reads 0xFF, writes are lost.
class Memory {
  public:
    Memory(Store64k& programData, Cga& cga);

    std::uint8_t readByte(FarAddress a) const;
    void writeByte(FarAddress a, std::uint8_t value);
    // The word's high byte is at offset + 1 of the same segment, as the 8086 forms it.
    std::uint16_t readWord(FarAddress a) const;
    void writeWord(FarAddress a, std::uint16_t value);

    Store64k& lowRam() { return lowRam_; }
    const Store64k& lowRam() const { return lowRam_; }
    Store64k& rom() { return rom_; }
    const Store64k& rom() const { return rom_; }
    const Store64k& programData() const { return programData_; }

  private:
    Store64k lowRam_;
    Store64k& programData_;
    Cga& cga_;
    Store64k rom_;
};

}  // namespace pc
