#pragma once

#include <cstdint>

namespace pc {

// Channel 2 of the 8253 timer, the speaker's tone generator. Control word (port 43h):
//   bits 7-6 channel (10 = channel 2)   bits 5-4 access (01 low, 10 high, 11 low then high)
//   bits 3-1 mode (3 = square wave)      bit 0 BCD
// Only writes that concern channel 2 are modelled; the others are ignored.
class PitChannel2 {
  public:
    // Returns true when the write completed a new divisor.
    bool writeControl(std::uint8_t value);
    bool writeData(std::uint8_t value);

    std::uint32_t divisor() const { return divisor_ == 0 ? 65536u : divisor_; }
    // The rest of the channel's state, for a host that compares two machines.
    std::uint16_t programmedDivisor() const { return divisor_; }  // 0 for 65536
    std::uint8_t access() const { return access_; }
    bool highByteNext() const { return highNext_; }

  private:
    std::uint16_t divisor_ = 0;
    std::uint8_t access_ = 3;
    bool highNext_ = false;
};

}  // namespace pc
