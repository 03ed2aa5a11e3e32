/*
 * Keeps queued scan codes in time order and latches them one by one.
 */
#include "pc/keyboard_controller.h"

#include <algorithm>

namespace pc {

void KeyboardController::queue(Ticks at, std::uint8_t code) {
    queued_.push_back({std::max(at, lastQueuedAt()), code});
}

std::uint8_t KeyboardController::deliver(Ticks now) {
    // The queue must not be empty here.
    data_ = queued_.front().code;
    queued_.pop_front();
    inService_ = true;
    earliestNext_ = now + kByteTransferTicks;
    return data_;
}

}  // namespace pc
