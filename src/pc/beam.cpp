#include "pc/beam.h"

#include <algorithm>

namespace pc {

namespace {

constexpr std::array<std::uint8_t, 4> kMaskOfIndex = {
    0, status::kDisplayInactive, status::kVerticalSync,
    status::kDisplayInactive | status::kVerticalSync};

std::uint8_t lineStatus(const BeamTiming& t, std::uint32_t line, bool displayedPart) {
    std::uint8_t value = 0;
    if (line >= t.activeLines || !displayedPart) value |= status::kDisplayInactive;
    if (line >= t.vsyncStart && line < t.vsyncStart + t.vsyncLines) value |= status::kVerticalSync;
    return value;
}

// How far ahead of its place a moment may be for the path to step to it rather than search.
constexpr int kSteps = 4;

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

void BeamPath::retime(const BeamTiming& timing) {
    if (timing == timing_) return;
    timing_ = timing;
    stretches_.clear();
    count_ = 0;
    placeLength_ = 0;
    nextLength_ = 0;
}

void BeamPath::build() {
    const BeamTiming& t = timing_;
    stretches_.reserve(2 * static_cast<std::size_t>(t.frameLines));
    for (std::uint32_t line = 0; line < t.frameLines; ++line) {
        const Ticks lineStart = line * t.lineTicks;
        const Ticks displayEnd = lineStart + t.activeTicks;
        const Ticks lineEnd = lineStart + t.lineTicks;
        // A part of no length is never where the beam is.
        if (displayEnd > lineStart)
            stretches_.push_back(
                {lineStart, displayEnd, lineStatus(t, line, true), 0, {}, kNever, 0, 0});
        if (lineEnd > displayEnd)
            stretches_.push_back(
                {displayEnd, lineEnd, lineStatus(t, line, false), 0, {}, kNever, 0, 0});
    }
    count_ = stretches_.size();
    changingBits_ = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const Stretch& after = stretches_[i + 1 == count_ ? 0 : i + 1];
        stretches_[i].afterLength = after.end - after.start;
        changingBits_ |= static_cast<std::uint8_t>(stretches_[i].status ^ after.status);
    }
    // Backwards over two laps of the frame: the next change after a stretch is the start of the
    // one after it if that one's bits differ, else the next change after that one. Two laps reach
    // every change there is from any stretch of the first.
    const Ticks frame = t.frameTicks();
    const std::size_t n = stretches_.size();
    for (std::size_t m = 0; m < kMasks; ++m) {
        const std::uint8_t mask = kMaskOfIndex[m];
        Ticks next = kNever;
        for (std::size_t i = 2 * n - 1; i-- > 0;) {
            const std::size_t j = i + 1;
            const Stretch& after = stretches_[j % n];
            if (((stretches_[i % n].status ^ after.status) & mask) != 0)
                next = (j / n) * frame + after.start;
            if (i < n) stretches_[i].nextChange[m] = next;
        }
    }
    findRetraceStarts();
    at_ = 0;
    frameStart_ = 0;
}

void BeamPath::findRetraceStarts() {
    const Ticks frame = timing_.frameTicks();
    constexpr std::size_t kInactive = maskIndex(status::kDisplayInactive);
    // The stretch that starts at `at` (from the start of some frame): every change falls on one.
    auto stretchAt = [&](Ticks at) {
        const Ticks inFrame = at % frame;
        const auto found = std::lower_bound(stretches_.begin(), stretches_.end(), inFrame,
                                            [](const Stretch& s, Ticks t) { return s.start < t; });
        return static_cast<std::size_t>(found - stretches_.begin());
    };
    for (Stretch& s : stretches_) {
        // A retrace in progress ends first, where the display turns on.
        Ticks from = s.start;
        if ((s.status & status::kDisplayInactive) != 0) from = s.nextChange[kInactive];
        if (from == kNever) continue;
        const Stretch& on = stretches_[stretchAt(from)];
        if (on.nextChange[kInactive] == kNever) continue;
        s.retraceAt = from - from % frame + on.nextChange[kInactive];
        s.retraceFrame = s.retraceAt - s.retraceAt % frame;
        s.retraceStretch = stretchAt(s.retraceAt);
    }
}

const BeamPath::Stretch& BeamPath::seek(Ticks now) {
    if (stretches_.empty()) build();
    // A moment a little ahead, as polling loops ask, is reached by stepping along the path.
    if (now >= frameStart_ + stretches_[at_].start) {
        for (int step = 0; step < kSteps; ++step) {
            if (now < frameStart_ + stretches_[at_].end) return place();
            if (++at_ == count_) {
                at_ = 0;
                frameStart_ += timing_.frameTicks();
            }
        }
    }
    // Every frame starts with a stretch that starts at 0, so one is found.
    frameStart_ = now - now % timing_.frameTicks();
    const Ticks inFrame = now - frameStart_;
    const auto found = std::upper_bound(stretches_.begin(), stretches_.end(), inFrame,
                                        [](Ticks t, const Stretch& s) { return t < s.start; });
    at_ = static_cast<std::size_t>(found - stretches_.begin()) - 1;
    return place();
}

}  // namespace pc
