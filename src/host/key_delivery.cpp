/*
 * Queues key events as keyboard bytes and records each event at the time its first byte is
 * delivered, not the time it was queued for. The bytes carry no mark of their event, so
 * onByteDelivered must be called once for each queued byte, in order.
 */
#include "host/key_delivery.h"

#include <vector>

#include "host/key_names.h"
#include "pc/pc.h"

namespace host {

KeyDelivery::KeyDelivery() = default;
KeyDelivery::~KeyDelivery() = default;

bool KeyDelivery::recordTo(const std::string& path) {
    recorder_ = std::make_unique<KeyRecorder>(path);
    return recorder_->good();
}

void KeyDelivery::closeRecord() {
    if (recorder_) recorder_->close();
}

void KeyDelivery::queue(pc::Pc& pc, const KeyEvent& event) {
    const std::vector<std::uint8_t> bytes = bytesForKeyEvent(event.code, event.down);
    if (bytes.empty()) return;
    for (std::uint8_t b : bytes) pc.keyboard().queue(event.at, b);
    delivering_.push_back({event, bytes.size(), bytes.size()});
}

void KeyDelivery::onByteDelivered(pc::Ticks at) {
    if (delivering_.empty()) return;
    Delivering& next = delivering_.front();
    // Only an event's first byte finds the two counts equal, so the six bytes of Pause make one
    // record.
    if (recorder_ && next.left == next.bytes)
        recorder_->record({at, next.event.code, next.event.down});
    if (--next.left == 0) delivering_.pop_front();
}

}  // namespace host
