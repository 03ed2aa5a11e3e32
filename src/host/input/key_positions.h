#pragma once

#include <span>

namespace host {

// A key of the page's keyboard: the browser's name for its position and SDL's scan code for it.
struct KeyPosition {
    const char* code;  // KeyboardEvent.code
    int scancode;
};

std::span<const KeyPosition> keyPositions();

// SDL's controller button for a button of the browser's standard controller layout (the
// Gamepad API's `buttons` index); -1 for one SDL has not got. The standard layout's axes 0 and 1
// are the left stick, as SDL's are.
int buttonForStandardIndex(int index);
inline constexpr int kStandardButtonCount = 17;

}  // namespace host
