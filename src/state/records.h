#pragma once

#include <cstdint>

#include "state/image_variables.h"
#include "state/legacy_image.h"

namespace vortane {

// Typed views over the record tables of the image. A view names the record at table offset +
// index × size; the index is a byte and every offset is taken modulo 65536, so a view made from
// any value reads and writes inside the image.

// The 10-byte enemy record: column, row, previous column, previous row, signed column step,
// signed row step, animation frame, colour.
class EnemyRecord {
  public:
    static constexpr std::uint16_t kBytes = 10;
    static constexpr std::uint16_t kCapacity = 100;

    EnemyRecord(LegacyImage& image, std::uint8_t index)
        : image_(image), at_(static_cast<std::uint16_t>(var::enemies.offset + kBytes * index)) {}

    std::uint8_t x() const { return image_.imageByte(at_); }
    std::uint8_t y() const { return image_.imageByte(field(1)); }
    std::uint8_t prevX() const { return image_.imageByte(field(2)); }
    std::uint8_t prevY() const { return image_.imageByte(field(3)); }
    std::int16_t dx() const { return static_cast<std::int16_t>(image_.imageWord(field(4))); }
    std::int16_t dy() const { return static_cast<std::int16_t>(image_.imageWord(field(6))); }
    std::uint8_t frame() const { return image_.imageByte(field(8)); }
    std::uint8_t colour() const { return image_.imageByte(field(9)); }

    void setX(std::uint8_t v) { image_.setImageByte(at_, v); }
    void setY(std::uint8_t v) { image_.setImageByte(field(1), v); }
    void setPrevX(std::uint8_t v) { image_.setImageByte(field(2), v); }
    void setPrevY(std::uint8_t v) { image_.setImageByte(field(3), v); }
    void setDx(std::int16_t v) { image_.setImageWord(field(4), static_cast<std::uint16_t>(v)); }
    void setDy(std::int16_t v) { image_.setImageWord(field(6), static_cast<std::uint16_t>(v)); }
    void setFrame(std::uint8_t v) { image_.setImageByte(field(8), v); }
    void setColour(std::uint8_t v) { image_.setImageByte(field(9), v); }

  private:
    std::uint16_t field(std::uint16_t n) const { return static_cast<std::uint16_t>(at_ + n); }

    LegacyImage& image_;
    std::uint16_t at_;
};

// The 7-byte moving-object record of the debris and enemy-shot queues: column, row, signed
// column step, signed row step, colour.
struct MovingObject {
    static constexpr std::uint16_t kBytes = 7;

    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::int16_t dx = 0;
    std::int16_t dy = 0;
    std::uint8_t colour = 0;
};

// Record `index` of the moving-object table at image offset `table`.
MovingObject readMovingObject(const LegacyImage& image, std::uint16_t table, std::uint8_t index);
void writeMovingObject(LegacyImage& image, std::uint16_t table, std::uint8_t index,
                       const MovingObject& object);

// The dense-table removal: the record at index `last` is copied, all `recordBytes` of it, over
// the record at index `gap` (also when they are the same record). The caller lowers its count.
void moveLastRecordInto(LegacyImage& image, std::uint16_t table, std::uint16_t recordBytes,
                        std::uint8_t last, std::uint8_t gap);

}  // namespace vortane
