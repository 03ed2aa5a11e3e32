/*
 * Builds a 16-bit divisor from byte-wide writes: the control word picks which half comes next, and
 * each data write replaces that half and keeps the other.
 */
#include "pc/pit_channel2.h"

namespace pc {

bool PitChannel2::writeControl(std::uint8_t value) {
    if ((value >> 6) != 2) return false;
    const std::uint8_t access = (value >> 4) & 3;
    if (access == 0) return false;  // counter latch: nothing to change
    access_ = access;
    highNext_ = access == 2;
    return false;
}

bool PitChannel2::writeData(std::uint8_t value) {
    if (!highNext_) {
        divisor_ = static_cast<std::uint16_t>((divisor_ & 0xFF00) | value);
        if (access_ == 3) {
            highNext_ = true;
            return false;
        }
        return true;
    }
    divisor_ = static_cast<std::uint16_t>((divisor_ & 0x00FF) | value << 8);
    // Low-then-high access goes back to expecting a low byte; high-only access stays on high.
    highNext_ = access_ == 2;
    return true;
}

}  // namespace pc
