/*
 * Maps a game controller's buttons and left stick to PC make codes. Two constant tables hold the
 * pairs, the lookups search them by SDL number, and stickDirection() turns an axis value into a
 * direction that depends on the one before.
 */
#include "host/input/gamepad_map.h"

#include <SDL_gamecontroller.h>

#include <algorithm>

namespace host {

namespace {

constexpr std::uint8_t kEsc = 1, kEnter = 28, kSpace = 57, kF1 = 59, kF2 = 60;
constexpr std::uint8_t kUp = 72, kLeft = 75, kRight = 77, kDown = 80;

constexpr ButtonKey kButtonKeys[] = {
    {SDL_CONTROLLER_BUTTON_A, kF1},
    {SDL_CONTROLLER_BUTTON_B, kF2},
    {SDL_CONTROLLER_BUTTON_X, kSpace},
    {SDL_CONTROLLER_BUTTON_BACK, kEsc},
    {SDL_CONTROLLER_BUTTON_START, kEnter},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kRight},
};

// The left stick is a second directional pad (an axis is positive to the right and down).
constexpr AxisKeys kAxisKeys[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, kLeft, kRight},
    {SDL_CONTROLLER_AXIS_LEFTY, kUp, kDown},
};
static_assert(std::size(kAxisKeys) == kStickAxes);

}  // namespace

std::span<const ButtonKey> buttonKeys() {
    return kButtonKeys;
}
std::span<const AxisKeys> axisKeys() {
    return kAxisKeys;
}

std::optional<std::uint8_t> makeCodeForButton(int button) {
    const auto found = std::ranges::find(kButtonKeys, button, &ButtonKey::button);
    if (found == std::end(kButtonKeys)) return std::nullopt;
    return found->makeCode;
}

// The result points into the table itself: InputMapping takes its distance from axisKeys().data()
// as the stick's index.
const AxisKeys* keysForAxis(int axis) {
    const auto found = std::ranges::find(kAxisKeys, axis, &AxisKeys::axis);
    return found == std::end(kAxisKeys) ? nullptr : &*found;
}

int stickDirection(int previous, int axisValue) {
    if (axisValue >= kStickPushed) return 1;
    if (axisValue <= -kStickPushed) return -1;
    // Between the two thresholds the earlier direction stands: 10000 gives 0 after 0 but 1 after
    // 1, and 8192 gives 0 after either.
    if (previous > 0 && axisValue > kStickReleased) return 1;
    if (previous < 0 && axisValue < -kStickReleased) return -1;
    return 0;
}

}  // namespace host
