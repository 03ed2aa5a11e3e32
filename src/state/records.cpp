/*
 * Turns 7-byte records of the image into MovingObject values and back, and closes gaps in record
 * tables; each call finds its record afresh from table, size and index.
 */
#include "state/records.h"

namespace vortane {

namespace {

std::uint16_t recordAt(std::uint16_t table, std::uint16_t recordBytes, std::uint8_t index) {
    // The sum is formed in int and then cut to 16 bits: index 3 of the 7-byte table at 1608 gives
    // 1629.
    return static_cast<std::uint16_t>(table + recordBytes * index);
}

}  // namespace

MovingObject readMovingObject(const LegacyImage& image, std::uint16_t table, std::uint8_t index) {
    const std::uint16_t at = recordAt(table, MovingObject::kBytes, index);
    const auto byteAt = [&](int n) { return image.imageByte(static_cast<std::uint16_t>(at + n)); };
    const auto wordAt = [&](int n) {
        // The cast restores the sign, so a stored 0xFFFF is a step of -1.
        return static_cast<std::int16_t>(image.imageWord(static_cast<std::uint16_t>(at + n)));
    };
    // The values must follow MovingObject's member order.
    return {byteAt(0), byteAt(1), wordAt(2), wordAt(4), byteAt(6)};
}

void writeMovingObject(LegacyImage& image, std::uint16_t table, std::uint8_t index,
                       const MovingObject& object) {
    const std::uint16_t at = recordAt(table, MovingObject::kBytes, index);
    const auto offset = [&](int n) { return static_cast<std::uint16_t>(at + n); };
    image.setImageByte(offset(0), object.x);
    image.setImageByte(offset(1), object.y);
    image.setImageWord(offset(2), static_cast<std::uint16_t>(object.dx));
    image.setImageWord(offset(4), static_cast<std::uint16_t>(object.dy));
    image.setImageByte(offset(6), object.colour);
}

// Removing index 2 of five records takes last 4 and gap 2; table order changes, and the old bytes
// stay at index 4.
void moveLastRecordInto(LegacyImage& image, std::uint16_t table, std::uint16_t recordBytes,
                        std::uint8_t last, std::uint8_t gap) {
    const std::uint16_t from = recordAt(table, recordBytes, last);
    const std::uint16_t to = recordAt(table, recordBytes, gap);
    for (std::uint16_t n = 0; n < recordBytes; ++n)
        image.setImageByte(static_cast<std::uint16_t>(to + n),
                           image.imageByte(static_cast<std::uint16_t>(from + n)));
}

}  // namespace vortane
