#pragma once

#include <array>
#include <cstdint>

#include "pc/beam.h"
#include "pc/cga_registers.h"
#include "pc/ticks.h"

namespace pc {

inline constexpr std::size_t kVideoMemoryBytes = 16384;

// What one picture is made of: the adapter's memory and registers at one moment.
struct VideoState {
    std::array<std::uint8_t, kVideoMemoryBytes> memory{};
    CrtcRegisters crtc{};  // indexed by CrtcRegister
    std::uint8_t modeControl = 0;
    std::uint8_t colourSelect = 0;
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

    std::uint8_t status(Ticks now) const { return beam_.status(now); }
    // The first moment after `now` at which any of the `mask` bits of the status port differs
    // from its value at `now`; a frame later if none ever changes.
    Ticks nextStatusChange(Ticks now, std::uint8_t mask) const {
        return beam_.nextChange(now, mask);
    }
    Ticks nextStatusPoll(Ticks now, std::uint8_t mask, std::uint8_t value) const {
        return beam_.nextPoll(now, mask, value);
    }
    // The start of the next retrace after any in progress has ended (see BeamPath), or kNever.
    Ticks nextRetraceStart(Ticks now) const { return beam_.nextRetraceStart(now); }
    // The beam's path takes its place there, as the wait goes to it.
    void moveToRetraceStart() const { beam_.moveToRetraceStart(); }
    // Whether any of the `mask` bits ever changes; known once the status has been asked for.
    bool statusChanges(std::uint8_t mask) const { return beam_.changes(mask); }
    // Start of the next vertical sync after `now`.
    Ticks nextVerticalSync(Ticks now) const;

    const VideoState& state() const { return state_; }
    const BeamTiming& timing() const { return beam_.timing(); }

  private:
    VideoState state_;
    // Where the beam is follows from the registers and the time alone; the path only remembers
    // where it was last asked about, so reading the status is still a question that changes
    // nothing.
    mutable BeamPath beam_;
    std::uint8_t index_ = 0;
};

}  // namespace pc
