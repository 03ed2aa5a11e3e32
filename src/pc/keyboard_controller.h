#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>

#include "pc/ticks.h"

namespace pc {

// The keyboard's serial line and the 8042's output buffer: the host queues set-1 scan-code bytes
// at the moments they happen; one byte at a time is latched in port 60h with IRQ 1, and the next
// one only after the interrupt controller has had its end of interrupt, and no sooner than a
// byte's transfer time after the previous one (a keyboard cannot send two bytes at once).
class KeyboardController {
  public:
    static constexpr Ticks kByteTransferTicks = 14318;  // about 1 ms

    void queue(Ticks at, std::uint8_t code);
    bool hasQueued() const { return !queued_.empty(); }
    Ticks lastQueuedAt() const { return queued_.empty() ? 0 : queued_.back().at; }

    // When the next byte can raise IRQ 1, or kNever.
    Ticks nextDeliveryAt() const {
        if (queued_.empty() || inService_) return kNever;
        return std::max(queued_.front().at, earliestNext_);
    }
    // Latches the next byte into port 60h; the caller raises IRQ 1.
    std::uint8_t deliver(Ticks now);
    void endOfInterrupt() { inService_ = false; }

    std::uint8_t data() const { return data_; }

  private:
    struct QueuedByte {
        Ticks at;
        std::uint8_t code;
    };
    std::deque<QueuedByte> queued_;
    std::uint8_t data_ = 0;
    bool inService_ = false;
    Ticks earliestNext_ = 0;
};

}  // namespace pc
