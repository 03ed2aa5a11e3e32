#include "host/run/key_delivery.h"

#include <vector>

#include "host/input/key_names.h"
#include "pc/pc.h"

namespace host {

KeyDelivery::KeyDelivery() = default;
KeyDelivery::~KeyDelivery() = default;

bool KeyDelivery::recordTo(const std::string& path, const RecordedGame& game) {
    if (!record_.open(path)) return false;
    writeLine(formatRecordedGame(game));
    return true;
}

void KeyDelivery::recordCheck(const StateCheck& check) {
    if (record_.isOpen()) writeLine(formatStateCheck(check));
}

void KeyDelivery::writeLine(const std::string& line) {
    record_.write(line + '\n');
    record_.flush();
}

void KeyDelivery::closeRecord() {
    record_.close();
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
    if (record_.isOpen() && next.left == next.bytes) {
        writeLine(formatKeyEvent({at, next.event.code, next.event.down}));
    }
    if (--next.left == 0) delivering_.pop_front();
}

}  // namespace host
