/*
 * Matches bytes the PC takes to the events that queued them, by counting down the front entry, so
 * both must keep the same order.
 */
#include "host/run/key_delivery.h"

#include <vector>

#include "host/keys/key_names.h"
#include "host/recording/record_writer.h"
#include "pc/pc.h"

namespace host {

void KeyDelivery::queue(pc::Pc& pc, const KeyEvent& event) {
    const std::vector<std::uint8_t> bytes = bytesForKeyEvent(event.code, event.down);
    if (bytes.empty()) return;
    for (std::uint8_t b : bytes) pc.keyboard().queue(event.at, b);
    delivering_.push_back({event, bytes.size(), bytes.size()});
}

void KeyDelivery::onByteDelivered(pc::Ticks at) {
    if (delivering_.empty()) return;
    Delivering& next = delivering_.front();
    // Nothing is counted off yet, so this is the event's first byte; `at` replaces the time asked
    // for.
    if (next.left == next.bytes) record_.write(KeyEvent{at, next.event.code, next.event.down});
    if (--next.left == 0) delivering_.pop_front();
}

}  // namespace host
