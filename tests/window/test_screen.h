#pragma once

#include <cstdint>

#include "pc/pc.h"

// Every character cell a different character and colour pair, in a blue border, no cursor: a
// picture in which a dot out of place shows.
inline void showTestScreen(pc::Pc& pc) {
    pc.bios().setVideoMode(3);
    for (std::uint32_t cell = 0; cell < 80 * 25; ++cell) {
        pc.cga().setMemoryByte(cell * 2, static_cast<std::uint8_t>('!' + cell % 90));
        const std::uint8_t background = (cell / 80) % 8;  // no blink bit
        pc.cga().setMemoryByte(cell * 2 + 1,
                               static_cast<std::uint8_t>(background << 4 | (cell % 15 + 1)));
    }
    pc.out(std::uint16_t{0x3D9}, std::uint8_t{0x01});
    pc.out(std::uint16_t{0x3D4}, std::uint8_t{10});
    pc.out(std::uint16_t{0x3D5}, std::uint8_t{0x20});  // cursor start line with the "off" bit
}
