#include "pc/cga.h"

#include <algorithm>

namespace pc {

namespace {

// The adapter starts in 80 × 25 text, as the BIOS leaves it.
constexpr CrtcRegisters powerOnCrtc() {
    CrtcRegisters r{};
    std::copy(kTextCrtc.begin(), kTextCrtc.end(), r.begin());
    return r;
}

}  // namespace

Cga::Cga() : beam_(BeamTiming::from(powerOnCrtc())) {
    state_.crtc = powerOnCrtc();
    state_.modeControl = mode_control::kText;
}

void Cga::writeData(std::uint8_t value) {
    if (index_ >= kCrtcRegisters) return;
    state_.crtc[index_] = value;
    beam_.retime(BeamTiming::from(state_.crtc));
}

std::uint8_t Cga::readData() const {
    // Only the cursor address and the light pen registers can be read back on the 6845.
    if (index_ >= static_cast<std::uint8_t>(CrtcRegister::CursorAddressHigh) &&
        index_ < kCrtcRegisters)
        return state_.crtc[index_];
    return 0;
}

Ticks Cga::nextVerticalSync(Ticks now) const {
    const Ticks frame = timing().frameTicks();
    const Ticks offset =
        std::min<Ticks>(static_cast<Ticks>(timing().vsyncStart) * timing().lineTicks, frame - 1);
    Ticks candidate = now - now % frame + offset;
    if (candidate <= now) candidate += frame;
    return candidate;
}

}  // namespace pc
