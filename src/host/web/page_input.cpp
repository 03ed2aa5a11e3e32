/*
 * Converts an input to and from the one word the page queues; numbers keep their low nine bits, 0
 * to 511.
 */
#include "host/web/page_input.h"

namespace host {

std::optional<PageInput> unpackPageInput(std::int32_t word) {
    // All bits set would mean kind 7, which Kind does not name, so no named input packs to this
    // word.
    if (word == -1) return std::nullopt;  // the empty queue
    const auto bits = static_cast<std::uint32_t>(word);
    PageInput input;
    input.kind = static_cast<PageInput::Kind>((bits >> 13) & 7u);
    input.number = static_cast<int>(bits & 0x1FFu);
    input.alt = (bits >> 9) & 1u;
    input.down = (bits >> 10) & 1u;
    input.ctrl = (bits >> 11) & 1u;
    input.repeat = (bits >> 12) & 1u;
    // Going through 16 signed bits restores the sign: 0xFFFF becomes -1.
    input.axisValue = static_cast<std::int16_t>(static_cast<std::uint16_t>(bits >> 16));
    return input;
}

std::int32_t packPageInput(const PageInput& input) {
    // A press of key 4 gives 4 + 1024 = 1028.
    const std::uint32_t bits =
        (static_cast<std::uint32_t>(input.number) & 0x1FFu) | std::uint32_t{input.alt} << 9 |
        std::uint32_t{input.down} << 10 | std::uint32_t{input.ctrl} << 11 |
        std::uint32_t{input.repeat} << 12 | static_cast<std::uint32_t>(input.kind) << 13 |
        static_cast<std::uint32_t>(static_cast<std::uint16_t>(input.axisValue)) << 16;
    return static_cast<std::int32_t>(bits);
}

}  // namespace host
