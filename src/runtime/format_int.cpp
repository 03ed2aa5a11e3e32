/*
 * Formats in two stages: the number becomes digit text in a local buffer, then padding and digits
 * are copied into the image behind a length byte.
 */
#include "runtime/format_int.h"

#include <array>

#include "state/legacy_image.h"

namespace vortane {

namespace {

// The digit text of the value: an optional minus sign, then the digits without leading zeros.
struct DigitText {
    // Six characters hold the longest text, that of -32768.
    std::array<std::uint8_t, 6> chars{};
    std::uint8_t length = 0;
    void append(std::uint8_t c) { chars[length++] = c; }
};

DigitText digitText(std::int16_t value) {
    DigitText t;
    std::uint16_t v = static_cast<std::uint16_t>(value);
    if (value < 0) {
        t.append('-');
        // Negated in 32 bits, so that -32768 becomes 32768, which the unsigned v can hold.
        v = static_cast<std::uint16_t>(-static_cast<std::int32_t>(value));
    }
    bool started = false;
    static constexpr std::uint16_t kDivisors[] = {10000, 1000, 100, 10};
    for (const std::uint16_t divisor : kDivisors) {
        const auto d = static_cast<std::uint8_t>(v / divisor);
        v = static_cast<std::uint16_t>(v % divisor);
        // Once a digit is out, later zeros count: 1005 keeps both of its own.
        if (d != 0 || started) {
            t.append(static_cast<std::uint8_t>('0' + d));
            started = true;
        }
    }
    // The units digit is written unconditionally, so 0 gives one digit.
    t.append(static_cast<std::uint8_t>('0' + v));
    return t;
}

}  // namespace

void formatInt(LegacyImage& image, std::int16_t value, std::uint16_t width,
               std::uint16_t destination, std::uint8_t capacity) {
    const DigitText t = digitText(value);
    std::uint8_t count = 0;
    auto put = [&](std::uint8_t c) {
        ++count;
        image.setImageByte(static_cast<std::uint16_t>(destination + count), c);
        return count == capacity;
    };
    bool full = false;
    // The width only pads and never cuts. With -42, width 5 and capacity 4, two spaces and "-4"
    // are stored: the capacity cuts from the right.
    for (std::uint32_t i = t.length; i < width && !full; ++i) full = put(' ');
    for (std::uint8_t i = 0; i < t.length && !full; ++i) full = put(t.chars[i]);
    image.setImageByte(destination, count);
}

}  // namespace vortane
