#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/cga_registers.h"
#include "pc/ticks.h"

namespace pc {

// The beam's timing follows from the CRTC registers.
struct BeamTiming {
    Ticks lineTicks;            // (R0 + 1) character clocks
    Ticks activeTicks;          // R1 character clocks of each displayed line
    std::uint32_t frameLines;   // (R4 + 1) × (R9 + 1) + R5
    std::uint32_t activeLines;  // R6 × (R9 + 1)
    std::uint32_t vsyncStart;   // R7 × (R9 + 1)
    std::uint32_t vsyncLines;   // the 6845 on the CGA has a fixed 16-line vertical sync

    static BeamTiming from(const CrtcRegisters& crtc);
    Ticks frameTicks() const { return lineTicks * frameLines; }
    bool operator==(const BeamTiming&) const = default;
};

// The beam's path through one frame, so that the status port is answered without arithmetic on
// every read: the frame as the stretches between the edges at which the status bits can change
// (the end of a line's displayed part, the end of the line), each with its status value and, for
// each set of bits a program can wait on, where the next change of those bits falls. The path
// keeps its place at the last moment asked about, so the reads and waits of a polling loop, which
// move forward a stretch at a time, find their stretch in a step or two.
class BeamPath {
  public:
    explicit BeamPath(const BeamTiming& timing) : timing_(timing) {}

    const BeamTiming& timing() const { return timing_; }
    // Follows the beam of new timing; the path is built again when next needed.
    void retime(const BeamTiming& timing);

    std::uint8_t status(Ticks now) { return locate(now).status; }
    // The first moment after `now` at which any of the `mask` bits of the status differs from its
    // value at `now`; a frame later if none ever changes.
    Ticks nextChange(Ticks now, std::uint8_t mask) {
        const Ticks next = locate(now).nextChange[maskIndex(mask)];
        return next == kNever ? now + timing_.frameTicks() : frameStart_ + next;
    }

    // Where a loop polling for the `mask` bits to read `value` goes next from `now`: nowhere
    // (`now` itself) when they already do, else to the next change of those bits.
    Ticks nextPoll(Ticks now, std::uint8_t mask, std::uint8_t value) {
        const Stretch& s = locate(now);
        if ((s.status & mask) == value) return now;
        const Ticks next = s.nextChange[maskIndex(mask)];
        return next == kNever ? now + timing_.frameTicks() : frameStart_ + next;
    }

    // Where a loop goes from `now` that first lets any retrace in progress end and then polls for
    // the next to begin: the start of the next stretch with the display inactive that follows one
    // with it active; kNever when the display never turns on or off.
    Ticks nextRetraceStart(Ticks now) {
        const Stretch& s = locate(now);
        return s.retraceAt == kNever ? kNever : frameStart_ + s.retraceAt;
    }
    // Moves the path's place to the retrace start it was last asked for, where the wait lands.
    void moveToRetraceStart() {
        const Stretch& s = stretches_[at_];
        frameStart_ += s.retraceFrame;
        at_ = s.retraceStretch;
        place();
    }

    // Whether any of the `mask` bits changes within a frame; known once the path is built (by the
    // first question about the status).
    bool changes(std::uint8_t mask) const { return (changingBits_ & mask) != 0; }

  private:
    // The status has two bits, display inactive and vertical sync, so there are four masks.
    static constexpr std::size_t kMasks = 4;
    // The bits of `mask` that the status can hold, as an index of 0 to 3.
    static constexpr std::size_t maskIndex(std::uint8_t mask) {
        return static_cast<std::size_t>((mask & status::kDisplayInactive) |
                                        ((mask & status::kVerticalSync) >> 2));
    }

    struct Stretch {
        Ticks start;  // from the start of the frame
        Ticks end;
        std::uint8_t status;
        Ticks afterLength;  // how long the stretch after this one lasts
        // From the start of the frame (beyond its end when the change comes in the next one), or
        // kNever, for each mask.
        std::array<Ticks, kMasks> nextChange;
        // nextRetraceStart's landing from the start of the frame, or kNever; the start of the
        // frame it lands in, from this one's; the stretch it lands in.
        Ticks retraceAt;
        Ticks retraceFrame;
        std::size_t retraceStretch;
    };

    // After the next changes are known.
    void findRetraceStarts();

    void build();
    // The stretch that holds `now`, and its frame's start in frameStart_.
    const Stretch& locate(Ticks now) {
        const Ticks into = now - placeStart_;
        if (into < placeLength_) return stretches_[at_];
        // The stretch after the place, where a wait for the next change most often ends.
        if (into - placeLength_ < nextLength_) {
            if (++at_ == count_) {
                at_ = 0;
                frameStart_ += timing_.frameTicks();
            }
            return place();
        }
        return seek(now);
    }
    const Stretch& seek(Ticks now);
    // Takes stretch at_ of the frame at frameStart_ as the place.
    const Stretch& place() {
        const Stretch& s = stretches_[at_];
        placeStart_ = frameStart_ + s.start;
        placeLength_ = s.end - s.start;
        nextLength_ = s.afterLength;
        return s;
    }

    BeamTiming timing_;
    std::vector<Stretch> stretches_;  // empty until first needed
    std::size_t count_ = 0;           // stretches_.size(), without a division on every step
    std::uint8_t changingBits_ = 0;   // the status bits that change within a frame
    std::size_t at_ = 0;              // the stretch that holds the last moment asked about
    Ticks frameStart_ = 0;            // the start of that moment's frame
    Ticks placeStart_ = 0;            // where that stretch starts in time
    Ticks placeLength_ = 0;           // and how long it lasts; 0 while there is no path
    Ticks nextLength_ = 0;            // how long the stretch after it lasts; 0 while no path
};

}  // namespace pc
