#pragma once

#include <cstdint>
#include <optional>

namespace host {

// One input of the page as it is packed into a 32-bit word by web/page/page.js:
//   bits 0..8    the key's SDL scan code (its position), a controller button or a stick axis
//   bit  9       Alt was held (a key)
//   bit  10      pressed (else released)
//   bit  11      Ctrl was held (a key)
//   bit  12      the browser's repeat of a held key
//   bits 13..15  the kind
//   bits 16..31  a stick axis's value, -32768..32767
struct PageInput {
    // Screen asks for the screen's text picture, written to the page as a dump is; Action is a
    // button of the page's own that does what a host key does (`number` indexes hostActionKeys()).
    enum class Kind { Key = 0, Button = 1, FocusLost = 2, Axis = 3, Screen = 4, Action = 5 };
    Kind kind = Kind::Key;
    int number = 0;
    bool down = false;
    bool ctrl = false;
    bool alt = false;
    bool repeat = false;
    int axisValue = 0;

    bool operator==(const PageInput&) const = default;
};

std::optional<PageInput> unpackPageInput(std::int32_t word);
std::int32_t packPageInput(const PageInput& input);

}  // namespace host
