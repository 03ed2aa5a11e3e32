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

BeamTiming BeamTiming::from(const CrtcRegisters& r) {
    const std::uint32_t linesPerRow = crtc::linesPerRow(r);
    BeamTiming t{};
    t.lineTicks = crtc::charClocksPerLine(r) * kTicksPerCharClock;
    t.activeTicks = std::min<Ticks>(crtc::displayedColumns(r) * kTicksPerCharClock, t.lineTicks);
    t.frameLines = crtc::rowsPerFrame(r) * linesPerRow + crtc::adjustLines(r);
    t.activeLines = std::min<std::uint32_t>(crtc::displayedRows(r) * linesPerRow, t.frameLines);
    t.vsyncStart = crtc::verticalSyncRow(r) * linesPerRow;
    t.vsyncLines = 16;
    return t;
}

Cga::Cga() {
    state_.crtc = powerOnCrtc();
    state_.modeControl = mode_control::kText;
    timing_ = BeamTiming::from(state_.crtc);
}

void Cga::writeData(std::uint8_t value) {
    if (index_ >= kCrtcRegisters) return;
    state_.crtc[index_] = value;
    timing_ = BeamTiming::from(state_.crtc);
}

std::uint8_t Cga::readData() const {
    // Only the cursor address and the light pen registers can be read back on the 6845.
    if (index_ >= static_cast<std::uint8_t>(CrtcRegister::CursorAddressHigh) &&
        index_ < kCrtcRegisters)
        return state_.crtc[index_];
    return 0;
}

std::uint8_t Cga::status(Ticks now) const {
    const Ticks frame = timing_.frameTicks();
    const Ticks inFrame = now % frame;
    const auto line = static_cast<std::uint32_t>(inFrame / timing_.lineTicks);
    const Ticks inLine = inFrame % timing_.lineTicks;
    std::uint8_t value = 0;
    if (line >= timing_.activeLines || inLine >= timing_.activeTicks)
        value |= status::kDisplayInactive;
    if (line >= timing_.vsyncStart && line < timing_.vsyncStart + timing_.vsyncLines)
        value |= status::kVerticalSync;
    return value;
}

Ticks Cga::nextStatusChange(Ticks now, std::uint8_t mask) const {
    const std::uint8_t before = status(now) & mask;
    const Ticks frame = timing_.frameTicks();
    // The bits can only change at the start of a line or at the end of its displayed part.
    Ticks lineStart = now - now % timing_.lineTicks;
    for (Ticks scanned = 0; scanned <= 2 * frame; scanned += timing_.lineTicks) {
        for (Ticks edge : {lineStart + timing_.activeTicks, lineStart + timing_.lineTicks}) {
            if (edge > now && (status(edge) & mask) != before) return edge;
        }
        lineStart += timing_.lineTicks;
    }
    return now + frame;
}

Ticks Cga::nextVerticalSync(Ticks now) const {
    const Ticks frame = timing_.frameTicks();
    const Ticks offset =
        std::min<Ticks>(static_cast<Ticks>(timing_.vsyncStart) * timing_.lineTicks, frame - 1);
    Ticks candidate = now - now % frame + offset;
    if (candidate <= now) candidate += frame;
    return candidate;
}

}  // namespace pc
