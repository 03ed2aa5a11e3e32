#pragma once

#include <array>
#include <cstdint>

#include "pc/ticks.h"

namespace pc {

// Mode control register (3D8h) bits.
namespace mode_control {
inline constexpr std::uint8_t kHighResText = 0x01;  // 80 columns
inline constexpr std::uint8_t kGraphics = 0x02;
inline constexpr std::uint8_t kMonochrome = 0x04;
inline constexpr std::uint8_t kVideoEnable = 0x08;
inline constexpr std::uint8_t kHighResGraphics = 0x10;
inline constexpr std::uint8_t kBlinkEnable = 0x20;
}  // namespace mode_control

// Status register (3DAh) bits.
namespace status {
inline constexpr std::uint8_t kDisplayInactive = 0x01;  // horizontal or vertical retrace
inline constexpr std::uint8_t kVerticalSync = 0x08;
}  // namespace status

inline constexpr std::size_t kVideoMemoryBytes = 16384;
inline constexpr int kCrtcRegisters = 18;

// What one picture is made of: the adapter's memory and registers at one moment.
struct VideoState {
    std::array<std::uint8_t, kVideoMemoryBytes> memory{};
    // 6845 CRT controller:
    //  R0 horizontal total (chars - 1)    R1 horizontal displayed   R2 hsync position  R3 sync
    //  widths R4 vertical total (rows - 1)       R5 vertical total adjust (lines) R6 vertical
    //  displayed (rows)       R7 vsync position (rows)  R8 interlace mode R9 maximum scan line
    //  (lines per row - 1)   R10, R11 cursor start and end line R12, R13 start address (words) R14,
    //  R15 cursor address (words)   R16, R17 light pen
    std::array<std::uint8_t, kCrtcRegisters> crtc{};
    std::uint8_t modeControl = 0;
    std::uint8_t colourSelect = 0;
};

// The beam's timing follows from the CRTC registers.
struct BeamTiming {
    Ticks lineTicks;            // (R0 + 1) character clocks
    Ticks activeTicks;          // R1 character clocks of each displayed line
    std::uint32_t frameLines;   // (R4 + 1) × (R9 + 1) + R5
    std::uint32_t activeLines;  // R6 × (R9 + 1)
    std::uint32_t vsyncStart;   // R7 × (R9 + 1)
    std::uint32_t vsyncLines;   // the 6845 on the CGA has a fixed 16-line vertical sync

    static BeamTiming from(const std::array<std::uint8_t, kCrtcRegisters>& crtc);
    Ticks frameTicks() const { return lineTicks * frameLines; }
};

class Cga {
  public:
    Cga();

    std::uint8_t memoryByte(std::uint32_t address) const {
        return state_.memory[address % kVideoMemoryBytes];
    }
    void setMemoryByte(std::uint32_t address, std::uint8_t value) {
        state_.memory[address % kVideoMemoryBytes] = value;
    }

    void writeIndex(std::uint8_t value) { index_ = value; }
    void writeData(std::uint8_t value);
    std::uint8_t readData() const;
    void writeModeControl(std::uint8_t value) { state_.modeControl = value; }
    void writeColourSelect(std::uint8_t value) { state_.colourSelect = value; }

    std::uint8_t status(Ticks now) const;
    // The first moment after `now` at which any of the `mask` bits of the status port differs
    // from its value at `now`; a frame later if none ever changes.
    Ticks nextStatusChange(Ticks now, std::uint8_t mask) const;
    // Start of the next vertical sync after `now`.
    Ticks nextVerticalSync(Ticks now) const;

    const VideoState& state() const { return state_; }
    const BeamTiming& timing() const { return timing_; }

  private:
    VideoState state_;
    BeamTiming timing_;
    std::uint8_t index_ = 0;
};

}  // namespace pc
