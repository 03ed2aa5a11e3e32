#pragma once

#include <cstdint>

#include "pc/ticks.h"

namespace pc {

// One change of what the speaker does: a new divisor of PIT channel 2, or a change of the gate
// and data bits of port 61h. The speaker sounds 1193182 / divisor Hz while both bits are set.
struct SpeakerEvent {
    Ticks at = 0;
    std::uint32_t divisor = 65536;  // a programmed 0 counts 65536
    bool timerGate = false;         // port 61h bit 0
    bool speakerData = false;       // port 61h bit 1

    bool sounding() const { return timerGate && speakerData; }
    friend bool operator==(const SpeakerEvent&, const SpeakerEvent&) = default;
};

}  // namespace pc
