#pragma once

#include <functional>

#include "pc/pc.h"

namespace vortane {

// Timer and keyboard handlers for a test program that tell `note` of each tick ("tick ", its
// moment) and each byte read ("read ", the byte), acknowledging each as the game's handlers do.
inline void installLoggingInterrupts(pc::Pc& pc,
                                     const std::function<void(const char*, pc::Ticks)>& note) {
    constexpr pc::FarAddress kTimer{0xF000, 0x1000}, kKeyboard{0xF000, 0x1004};
    pc.registerHandler(kTimer, [&pc, note] {
        note("tick ", pc.now());
        pc.out(pc::Port::PicCommand, pc::kEndOfInterrupt);
    });
    pc.registerHandler(kKeyboard, [&pc, note] {
        note("read ", pc.in(pc::Port::KeyboardData));
        pc.out(pc::Port::PicCommand, pc::kEndOfInterrupt);
    });
    pc.setVector(pc::vector::kTimer, kTimer);
    pc.setVector(pc::vector::kKeyboard, kKeyboard);
}

}  // namespace vortane
