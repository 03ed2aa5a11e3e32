#pragma once

#include <cstdint>

namespace pc {

// The I/O ports this PC decodes; every other port reads 0xFF and ignores writes.
enum class Port : std::uint16_t {
    PicCommand = 0x20,   // interrupt controller: 20h here is the end-of-interrupt command
    PitChannel2 = 0x42,  // speaker tone divisor, low byte then high byte
    PitControl = 0x43,
    KeyboardData = 0x60,
    SystemControl =
        0x61,  // bit 0 gates PIT channel 2, bit 1 drives the speaker, bit 7 acks the keyboard
    CrtcIndex = 0x3D4,
    CrtcData = 0x3D5,
    ModeControl = 0x3D8,
    ColourSelect = 0x3D9,
    Status = 0x3DA,
};

constexpr std::uint16_t portNumber(Port p) {
    return static_cast<std::uint16_t>(p);
}

namespace system_control {
inline constexpr std::uint8_t kTimerGate = 0x01;
inline constexpr std::uint8_t kSpeakerData = 0x02;
inline constexpr std::uint8_t kKeyboardAck = 0x80;
}  // namespace system_control

inline constexpr std::uint8_t kEndOfInterrupt = 0x20;

}  // namespace pc
